#pragma once
// The glyphs of the two picture buttons: 36 x 18, the 18 x 18 picture for
// the enabled button on the left and its greyed copy for the disabled button
// on the right. The colour of the lower-left pixel stands for transparent.

#include <QImage>

namespace kavro::resgen {

// An open door in a dark blue frame under a green exit light.
QImage closeGlyph();
// A teal question mark.
QImage helpGlyph();

}  // namespace kavro::resgen
