#include "pointer_pictures.h"

#include "pixel_canvas.h"
#include "resources/cursors.h"

#include <cmath>

namespace kavro::resgen {

namespace {

enum Ink { Clear, Black, White };

const QList<QRgb> kPalette = {qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)};

constexpr int kSize = 32;

// The tip is the first letter of the first row.
// clang-format off
const char* const kArrow[] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWBWWB",
    "BWB BWWB",
    "BB  BWWB",
    "B    BWWB",
    "     BWWB",
    "      BWWB",
    "      BWWB",
    "       BB",
    "",
    "     BBBBBBBBBBB",
    "     BWWWWWWWWWB",
    "     BWWWWWWWWWB",
    "     BWWWWWWWWWB",
    "     BWWWWWWWWWB",
    "     BWWWWWWWWWB",
    "     BBBBBBBBBBB",
};
// clang-format on

}  // namespace

QImage dragPointer(int scale) {
    // The table gives whole pixels: at a larger scale each one becomes a
    // square of scale x scale.
    PixelCanvas arrow(kSize, kSize, kPalette, Clear);
    arrow.paint(res::kDragHotX, res::kDragHotY, kArrow, {{'B', Black}, {'W', White}});
    PixelCanvas canvas(kSize * scale, kSize * scale, kPalette, Clear);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) canvas.set(x, y, arrow.at(x / scale, y / scale));
    }
    return canvas.image();
}

QImage noDropPointer(int scale) {
    // The white body is worked out from distances to the ring's centre and to
    // the bar's middle line, in the pixels of the picture at scale 1; the
    // black outline is then every pixel that touches the body, or lies
    // within `scale` pixels of it, so it is closed and as wide as one pixel
    // at scale 1 everywhere.
    constexpr double centre = 10.5;  // pixel centres lie at .5
    constexpr double outer = 9.45;
    constexpr double inner = 6.5;
    constexpr double barHalfWidth = 1.1;
    auto body = [&](int x, int y) {
        const double dx = (x + 0.5) / scale - centre;
        const double dy = (y + 0.5) / scale - centre;
        const double r = std::hypot(dx, dy);
        // The bar runs along dx = -dy: from the upper right to the lower left.
        const bool onBar = std::abs(dx + dy) / std::sqrt(2.0) <= barHalfWidth && r <= inner + 0.5;
        return (r >= inner && r <= outer) || onBar;
    };

    const int size = kSize * scale;
    PixelCanvas canvas(size, size, kPalette, Clear);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (body(x, y)) {
                canvas.set(x, y, White);
                continue;
            }
            bool touches = false;
            for (int ny = y - scale; ny <= y + scale; ++ny) {
                for (int nx = x - scale; nx <= x + scale; ++nx) touches = touches || body(nx, ny);
            }
            if (touches) canvas.set(x, y, Black);
        }
    }
    return canvas.image();
}

}  // namespace kavro::resgen
