/*
 * Wraps an 8-bit indexed QImage whose colour table is the caller's palette, drawn only through
 * palette indices. Every drawing call ends in set, which checks both the position and the index.
 * One stray pixel ends the whole generator with exit code 1, so no picture with an error in its
 * tables is written. fill, outline and paint are built from set alone.
 */
#include "pixel_canvas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kavro::resgen {

PixelCanvas::PixelCanvas(int width, int height, const QList<QRgb>& palette, int ground)
    : image_(width, height, QImage::Format_Indexed8) {
    // The colour table is set before the fill, so the ground index refers to the given palette.
    image_.setColorTable(palette);
    image_.fill(uint(ground));
}

void PixelCanvas::set(int x, int y, int index) {
    // A picture that draws outside itself is a mistake in its tables; say so
    // rather than ship a silently clipped picture.
    if (!contains(x, y) || index < 0 || index >= image_.colorCount()) {
        std::fprintf(stderr, "kavro_resgen: pixel (%d, %d) index %d outside the picture\n", x, y,
                     index);
        std::exit(1);
    }
    image_.setPixel(x, y, uint(index));
}

// Both ends included: fill(0, 0, 2, 1) sets three columns by two rows, six pixels. A right edge
// left of the left edge, or a bottom above the top, sets nothing.
void PixelCanvas::fill(int left, int top, int right, int bottom, int index) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) set(x, y, index);
    }
}

// Corners shared by two chosen sides are written twice with the same index, which changes nothing.
void PixelCanvas::outline(int left, int top, int right, int bottom, int index, bool topSide,
                          bool leftSide, bool rightSide, bool bottomSide) {
    if (topSide) fill(left, top, right, top, index);
    if (bottomSide) fill(left, bottom, right, bottom, index);
    if (leftSide) fill(left, top, left, bottom, index);
    if (rightSide) fill(right, top, right, bottom, index);
}

// Rows may differ in length, and an empty string leaves its row untouched while still counting as
// a row. A letter listed twice in the legend ends with the later entry's index.
void PixelCanvas::paint(int left, int top, std::span<const char* const> rows, Legend legend) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const char* line = rows[row];
        for (std::size_t col = 0; col < std::strlen(line); ++col) {
            for (const auto& [letter, index] : legend) {
                if (line[col] == letter) set(left + int(col), top + int(row), index);
            }
        }
    }
}

}  // namespace kavro::resgen
