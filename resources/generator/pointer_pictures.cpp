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

QImage dragPointer() {
    PixelCanvas canvas(kSize, kSize, kPalette, Clear);
    canvas.paint(res::kDragHotX, res::kDragHotY, kArrow, {{'B', Black}, {'W', White}});
    return canvas.image();
}

QImage noDropPointer() {
    // The white body is worked out from distances to the ring's centre and to
    // the bar's middle line; the black outline is then every pixel that
    // touches the body, so it is closed and one pixel wide everywhere.
    constexpr double centre = 10.5;  // pixel centres lie at .5
    constexpr double outer = 9.45;
    constexpr double inner = 6.5;
    constexpr double barHalfWidth = 1.1;
    auto body = [&](int x, int y) {
        const double dx = x + 0.5 - centre;
        const double dy = y + 0.5 - centre;
        const double r = std::hypot(dx, dy);
        // The bar runs along dx = -dy: from the upper right to the lower left.
        const bool onBar = std::abs(dx + dy) / std::sqrt(2.0) <= barHalfWidth && r <= inner + 0.5;
        return (r >= inner && r <= outer) || onBar;
    };

    PixelCanvas canvas(kSize, kSize, kPalette, Clear);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (body(x, y)) {
                canvas.set(x, y, White);
                continue;
            }
            bool touches = false;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) touches = touches || body(nx, ny);
            }
            if (touches) canvas.set(x, y, Black);
        }
    }
    return canvas.image();
}

}  // namespace kavro::resgen
