#pragma once
// The six disks' colours and the French names the program gives them, from
// the smallest (A) to the largest (F): one table for the game's window, the
// solution program and whatever speaks of the disks to the player.

#include <array>
#include <string_view>

#include "puzzle/colour.h"

namespace kavro {

struct DiskLook {
    char letter;
    Colour colour;          // red in the lowest byte (colour.h)
    std::string_view name;  // French, as in "le disque violet"
};

inline constexpr std::array<DiskLook, 6> kDiskLooks{{
    {'A', 0x800080, "violet"},
    {'B', 0xFF00FF, "fuchsia"},
    {'C', 0xFF0000, "bleu"},
    {'D', 0x00FF00, "vert"},
    {'E', 0x00FFFF, "jaune"},
    {'F', 0x0000FF, "rouge"},
}};

// The look of disk `letter` ('A' to 'F'), or nullptr for any other letter.
constexpr const DiskLook* diskLook(char letter) {
    for (const DiskLook& d : kDiskLooks)
        if (d.letter == letter) return &d;
    return nullptr;
}

}  // namespace kavro
