#pragma once
// Colour values as the window stores them: red in the lowest byte, green in
// the next, blue in the third. Signed, so that any draw below 0x7FFFFFFF fits.

#include <cstdint>

namespace kavro {

using Colour = std::int32_t;

// Fill of the poles and bases: white while a game runs, silver otherwise.
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clSilver = 0xC0C0C0;

}  // namespace kavro
