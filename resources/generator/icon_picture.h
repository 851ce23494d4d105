#pragma once
// The program's icon: six outlined bars stacked into a centred pyramid.

#include <QImage>

namespace kavro::resgen {

// The icon drawn for a square of `size` pixels. At 32 it is the main icon
// itself; every other size is drawn anew from the same bars, so that each
// bar keeps whole-pixel edges instead of the smear of a scaled picture.
QImage iconPicture(int size);

}  // namespace kavro::resgen
