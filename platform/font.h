#pragma once
// The font the windows are laid out for. Every size and place of their texts
// was measured in Arial; where a machine has no Arial, Liberation Sans, made
// to Arial's metrics, is drawn instead, so that each text measures the same.

#include <QFont>

namespace platform {

// A window's own font: 13 pixels of character height.
inline constexpr int kWindowFontPixels = 13;

// Arial at `pixels` pixels of character height, bold or not, with Arial
// resolving to Liberation Sans. Needs the application object.
QFont windowFont(int pixels = kWindowFontPixels, bool bold = false);

}  // namespace platform
