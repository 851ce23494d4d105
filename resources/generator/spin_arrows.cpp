#include "spin_arrows.h"

#include "pixel_canvas.h"

namespace kavro::resgen {

namespace {

enum Ink { Clear, Black };

const QList<QRgb> kPalette = {qRgba(0, 0, 0, 0), qRgb(0, 0, 0)};

// Five rows with 45-degree sides fill the nine columns; the sixth row stays
// empty on the side of the base, so that the two arrows, each centred in its
// half of the selector's button, stand a little apart from the middle.
// clang-format off
const char* const kUp[] = {
    "    X    ",
    "   XXX   ",
    "  XXXXX  ",
    " XXXXXXX ",
    "XXXXXXXXX",
    "         ",
};
// clang-format on

}  // namespace

QImage spinUpArrow() {
    PixelCanvas canvas(9, 6, kPalette, Clear);
    canvas.paint(0, 0, kUp, {{'X', Black}});
    return canvas.image();
}

QImage spinDownArrow() {
    return spinUpArrow().mirrored(false, true);
}

}  // namespace kavro::resgen
