#include "icon_picture.h"

#include "pixel_canvas.h"

#include <algorithm>
#include <array>

namespace kavro::resgen {

namespace {

enum Ink { Clear, Black, White, Blue, Green, Yellow, Red };

const QList<QRgb> kPalette = {qRgba(0, 0, 0, 0), qRgb(0, 0, 0),   qRgb(255, 255, 255),
                              qRgb(0, 0, 255),   qRgb(0, 255, 0), qRgb(255, 255, 0),
                              qRgb(255, 0, 0)};

struct Bar {
    int width32;  // width at 32 pixels, outline included
    Ink colour;
};

// From the top. The four coloured bars are the colours of the game's disks.
constexpr std::array<Bar, 6> kBars = {
    {{7, White}, {15, Blue}, {19, Green}, {23, Yellow}, {27, Red}, {32, White}}};

}  // namespace

QImage iconPicture(int size) {
    const int bars = int(kBars.size());
    // At 32: one-pixel outlines, bars five rows apart (four colour rows and a
    // shared outline row), 31 rows in all.
    const int line = std::max(1, size / 32);
    const int pitch = (size - line) / bars;
    const int height = bars * pitch + line;
    // The pyramid is centred; an odd spare row goes above it, so at 32 the
    // single spare row is the top one and the bottom bar stands on the edge.
    const int top = (size - height + 1) / 2;

    PixelCanvas canvas(size, size, kPalette, Clear);
    for (int i = 0; i < bars; ++i) {
        const int width = (kBars[i].width32 * size + 16) / 32;
        const int left = (size - width) / 2;
        const int right = left + width - 1;
        const int y = top + i * pitch;
        // Each bar's bottom outline is the next bar's top outline: drawn in
        // order, the wider bar below lays its own outline over the shared rows.
        canvas.fill(left, y, right, y + pitch + line - 1, Black);
        canvas.fill(left + line, y + line, right - line, y + pitch - 1, kBars[i].colour);
    }
    return canvas.image();
}

}  // namespace kavro::resgen
