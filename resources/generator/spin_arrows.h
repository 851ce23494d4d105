#pragma once
// The arrows of the level selector: small black triangles, 9 x 6.

#include <QImage>

namespace kavro::resgen {

QImage spinUpArrow();
QImage spinDownArrow();

}  // namespace kavro::resgen
