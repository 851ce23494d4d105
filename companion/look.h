#pragma once
// The game's look, shared by every window of the companion: the font
// (Arial, 13 pixels, drawn with the metric-compatible Liberation Sans) and
// the colours of the window, the poles, the bases and the disks.

#include <QColor>
#include <QFont>
#include <QPalette>

#include "platform/colors.h"

namespace companion {

// The window's pale lavender, RGB(223, 223, 255).
inline constexpr platform::TColor kWindowColour = 0xFFDFDF;

// The windows' palette: the desktop's, with the lavender as the window's
// colour and a text colour that reads on it (the desktop's own where it
// does: a dark theme's light text does not).
QPalette lavenderPalette(const QPalette& desktop);

// Disk colours from the smallest: purple, fuchsia, blue, lime, yellow, red.
QColor diskColour(int disk);

// Makes "Arial" resolve to Liberation Sans and sets the application's font.
// Call once the application object exists.
void applyGameFont();

// Arial at `pixels` pixels, bold or not: the header's bigger captions.
QFont gameFont(int pixels, bool bold);

}  // namespace companion
