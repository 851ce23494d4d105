#pragma once
// Colour values as the window library stores them: red in the lowest byte,
// green in the next, blue in the third. Values with a high byte set are
// shown by their low three bytes.

#include <QColor>
#include <cstdint>

namespace platform {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBtnFace = 0xF0F0F0;

inline QColor toQColor(TColor c) {
    const auto v = static_cast<std::uint32_t>(c);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// System colours, taken from the palette when drawing.
QColor clBtnShadow();
QColor clBtnHighlight();
QColor clWindowText();

// How well one colour stands out from another, as WCAG 2 measures it: the
// ratio (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter
// over the darker, from 1 (the same) to 21 (black and white).
double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);
// The least contrast at which text of any size reads well (WCAG 2, AA).
inline constexpr double kReadableContrast = 4.5;
// Text drawn on one of the game's own colours: `preferred` (the desktop's
// text colour) where it reads on `ground`, else black or white, whichever
// stands out more. A dark desktop theme gives light text, which cannot be
// read on the pale window.
QColor readableTextOn(const QColor& ground, const QColor& preferred);

}  // namespace platform
