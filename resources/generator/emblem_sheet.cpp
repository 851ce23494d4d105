#include "emblem_sheet.h"

#include "pixel_canvas.h"

#include <array>

namespace kavro::resgen {

namespace {

enum Ink { Silver, Black, White, Red, Yellow, Lime, Blue };

const QList<QRgb> kPalette = {qRgb(192, 192, 192), qRgb(0, 0, 0),     qRgb(255, 255, 255),
                              qRgb(255, 0, 0),     qRgb(255, 255, 0), qRgb(0, 255, 0),
                              qRgb(0, 0, 255)};

constexpr int kFrame = 40;
constexpr int kColumns = 6;
constexpr int kRows = 2;
constexpr int kFrames = kColumns * kRows;

// One outlined box of a frame, in frame coordinates, both ends included.
// Sides without an outline are closed by whatever the box stands on.
struct Element {
    int left, top, right, bottom;
    Ink inside;
    bool topLine, leftLine, rightLine, bottomLine;
};

constexpr Element kBase = {3, 30, 34, 35, White, true, true, true, true};
constexpr Element kPole = {16, 5, 22, 29, White, true, true, true, false};
// From the bottom up: each rests on the top row of the one below it, the
// bottom one on the base's top edge.
constexpr std::array<Element, 4> kDisks = {{
    {6, 25, 32, 29, Red, true, true, true, false},
    {8, 20, 30, 24, Yellow, true, true, true, false},
    {10, 15, 28, 19, Lime, true, true, true, false},
    {12, 10, 26, 14, Blue, true, true, true, false},
}};

// Disks shown by each frame: the full tower, taken down, built up again,
// and standing a while before it starts over.
constexpr std::array<int, kFrames> kDiskCounts = {4, 3, 2, 1, 0, 1, 2, 3, 4, 4, 4, 4};

void draw(PixelCanvas& canvas, int frameLeft, int frameTop, const Element& e) {
    canvas.fill(frameLeft + e.left, frameTop + e.top, frameLeft + e.right, frameTop + e.bottom,
                e.inside);
    canvas.outline(frameLeft + e.left, frameTop + e.top, frameLeft + e.right, frameTop + e.bottom,
                   Black, e.topLine, e.leftLine, e.rightLine, e.bottomLine);
}

}  // namespace

QImage emblemSheet() {
    PixelCanvas canvas(kColumns * kFrame + 1, kRows * kFrame + 1, kPalette, Silver);
    for (int k = 0; k < kFrames; ++k) {
        const int left = kFrame * (k % kColumns);
        const int top = kFrame * (k / kColumns);
        // The disks are drawn last, so each covers the pole behind it.
        draw(canvas, left, top, kBase);
        draw(canvas, left, top, kPole);
        for (int d = 0; d < kDiskCounts[k]; ++d) draw(canvas, left, top, kDisks[d]);
    }
    QImage sheet = canvas.image();
    // Qt stores a palette of up to 16 colours as a 4-bit bitmap; the sheet is
    // an 8-bit one, so its palette is filled up to the full 256 entries.
    QList<QRgb> table = sheet.colorTable();
    while (table.size() < 256) table.append(qRgb(0, 0, 0));
    sheet.setColorTable(table);
    return sheet;
}

}  // namespace kavro::resgen
