#pragma once
// The speeds the player can choose, slowest first: how long one move takes,
// lifting, carrying and setting down the disk, with a short rest after it.

#include <array>

namespace companion {

struct Speed {
    const char* name;  // French, shown beside the speed control
    int msPerMove;
};

inline constexpr std::array<Speed, 5> kSpeeds = {{
    {"Très lente", 2400},
    {"Lente", 1400},
    {"Moyenne", 800},
    {"Rapide", 400},
    {"Très rapide", 160},
}};

inline constexpr int kDefaultSpeed = 2;  // "Moyenne"

}  // namespace companion
