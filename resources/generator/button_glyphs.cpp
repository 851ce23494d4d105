#include "button_glyphs.h"

#include "pixel_canvas.h"

#include <span>

namespace kavro::resgen {

namespace {

// Olive marks the ground: the button shows its face through it.
enum Ink { Key, Black, Navy, Purple, Cyan, White, Lime, Green, Yellow, Teal, Grey };

const QList<QRgb> kPalette = {qRgb(128, 128, 0), qRgb(0, 0, 0),      qRgb(0, 0, 128),
                              qRgb(128, 0, 128), qRgb(0, 255, 255),  qRgb(255, 255, 255),
                              qRgb(0, 255, 0),   qRgb(0, 128, 0),    qRgb(255, 255, 0),
                              qRgb(0, 128, 128), qRgb(128, 128, 128)};

constexpr int kGlyph = 18;

// Letters of the pictures below; '.' is the ground.
// clang-format off
constexpr Legend kLetters = {{'K', Black}, {'N', Navy}, {'P', Purple}, {'C', Cyan}, {'W', White},
                             {'L', Lime}, {'g', Green}, {'Y', Yellow}, {'T', Teal}};
// clang-format on

// The leaf swings out towards the viewer on the left, so its outer edge is
// taller than the doorway; the light of the outside fills the doorway.
// clang-format off
const char* const kDoor[] = {
    ".........gggggg...",
    ".........gLLLLg...",
    "..KK.....gggggg...",
    "..KPKK.NNNNNNNNNN.",
    "..KPPPKNCCCCCCCCN.",
    "..KPPPPNCCCCCCCCN.",
    "..KPPPPNCCCCCCWCN.",
    "..KPPPPNCCCCCWWWN.",
    "..KPPPPNCCCCCCWCN.",
    "..KYPPPNCCCCCCCCN.",
    "..KYPPPNCCCCCCCCN.",
    "..KPPPPNWWCCCCCCN.",
    "..KPPPPNWWWWWCCCN.",
    "..KPPPPNWWWWWWWWN.",
    "..KPPPPNWWWWWWWWN.",
    "..KPPPKNWWWWWWWWN.",
    "..KPKK.NNNNNNNNNN.",
    "..KK..............",
};
// clang-format on

// Drawn without its shadow, which is added on the enabled picture only.
// clang-format off
const char* const kQuestion[] = {
    "..................",
    ".....TTTTTTT......",
    "....TTTTTTTTT.....",
    "...TTTT...TTTT....",
    "...TTT.....TTT....",
    "...TTT.....TTT....",
    "...........TTT....",
    "..........TTTT....",
    ".........TTTT.....",
    "........TTTT......",
    ".......TTTT.......",
    ".......TTT........",
    ".......TTT........",
    "..................",
    ".......TTT........",
    ".......TTT........",
    ".......TTT........",
    "..................",
};
// clang-format on

// Ink that keeps its stroke when greyed: navy, purple, teal, the dark green
// and black, but not the light colours (cyan, white, lime, yellow).
bool isDark(QRgb colour) {
    return qGray(colour) < 112;
}

// The disabled look of the window library's buttons: the dark strokes of
// the picture in shadow grey over a white copy one pixel down and right, as
// if pressed into the face; light areas vanish into the ground.
void drawGreyed(PixelCanvas& canvas) {
    for (int y = 0; y < kGlyph; ++y) {
        for (int x = 0; x < kGlyph; ++x) {
            const int index = canvas.at(x, y);
            if (index == Key || !isDark(kPalette[index])) continue;
            canvas.set(kGlyph + x, y, Grey);
        }
    }
    for (int y = 0; y + 1 < kGlyph; ++y) {
        for (int x = 0; x + 1 < kGlyph; ++x) {
            if (canvas.at(kGlyph + x, y) == Grey && canvas.at(kGlyph + x + 1, y + 1) == Key) {
                canvas.set(kGlyph + x + 1, y + 1, White);
            }
        }
    }
}

// A black copy one pixel down and right, behind the picture, lifts it off
// the button face.
void drawShadow(PixelCanvas& canvas) {
    for (int y = kGlyph - 2; y >= 0; --y) {
        for (int x = kGlyph - 2; x >= 0; --x) {
            if (canvas.at(x, y) != Key && canvas.at(x, y) != Black &&
                canvas.at(x + 1, y + 1) == Key) {
                canvas.set(x + 1, y + 1, Black);
            }
        }
    }
}

enum class Shadow { None, Drop };

QImage glyph(std::span<const char* const> picture, Shadow shadow) {
    PixelCanvas canvas(2 * kGlyph, kGlyph, kPalette, Key);
    canvas.paint(0, 0, picture, kLetters);
    // The greyed copy is taken first: a shadow would only thicken it.
    drawGreyed(canvas);
    if (shadow == Shadow::Drop) drawShadow(canvas);
    return canvas.image();
}

}  // namespace

QImage closeGlyph() {
    return glyph(kDoor, Shadow::None);
}

QImage helpGlyph() {
    return glyph(kQuestion, Shadow::Drop);
}

}  // namespace kavro::resgen
