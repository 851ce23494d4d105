#pragma once
// Small services of the system: the program's one random generator, a
// pause that handles no events, and the time of day for the seed.

#include <cstdint>

namespace platform {

// Seeds the generator; the same seed always gives the same numbers.
// Before the first call it runs as if seeded with 0.
void Randomize(std::uint32_t seed);

// A number drawn evenly from [0, bound), for bound from 1 to 0x7FFFFFFF;
// 0 when bound is 0 or less.
std::int32_t Random(std::int32_t bound);

// Blocks the calling thread for ms milliseconds without handling any event
// (nothing for 0 or less).
void Sleep(int ms);

// The time of day in UTC, in milliseconds since midnight: 0 to 86 399 999.
std::uint32_t MillisecondsSinceMidnightUtc();

}  // namespace platform
