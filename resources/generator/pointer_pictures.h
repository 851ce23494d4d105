#pragma once
// The two drag pointers, 32 x 32 at scale 1, in black, white and transparent
// only. At scale 2, for desktops that double everything, the same pointers
// are drawn anew at 64 x 64 from the same description.

#include <QImage>

namespace kavro::resgen {

// An arrow pointing up and left, its tip at the hot spot, over a small blank box.
QImage dragPointer(int scale);
// A ring crossed by a bar from its upper right to its lower left.
QImage noDropPointer(int scale);

}  // namespace kavro::resgen
