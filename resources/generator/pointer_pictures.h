#pragma once
// The two drag pointers, 32 x 32, in black, white and transparent only.

#include <QImage>

namespace kavro::resgen {

// An arrow pointing up and left, its tip at the hot spot, over a small blank box.
QImage dragPointer();
// A ring crossed by a bar from its upper right to its lower left.
QImage noDropPointer();

}  // namespace kavro::resgen
