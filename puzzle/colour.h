#pragma once
// Colour values as the window stores them: red in the lowest byte, green in
// the next, blue in the third. Signed, so that any draw below 0x7FFFFFFF fits.

#include <cstdint>

namespace kavro {

using Colour = std::int32_t;

// Fill of the poles and bases: white while a game runs, silver otherwise.
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clSilver = 0xC0C0C0;

// The rest of the board's look, beside the disks' fills (disk_look.h): the
// outline of the poles and the bases, the outline of the disks, and the
// ground they stand on, the window's pale lavender, RGB(223, 223, 255).
inline constexpr Colour clOlive = 0x008080;
inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour kWindowColour = 0xFFDFDF;

}  // namespace kavro
