#pragma once
// The emblem's picture sheet: twelve 40 x 40 frames of a four-disk tower,
// taken down one disk at a time and built up again.

#include <QImage>

namespace kavro::resgen {

// 241 x 81, palette picture: six columns and two rows of frames, plus one
// spare column on the right and one spare row at the bottom.
QImage emblemSheet();

}  // namespace kavro::resgen
