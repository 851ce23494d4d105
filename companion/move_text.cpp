#include "companion/move_text.h"

#include <array>

namespace companion {

namespace {

constexpr std::array<const char*, 6> kDiskNames = {"violet", "fuchsia", "bleu",
                                                   "vert",   "jaune",   "rouge"};
constexpr std::array<const char*, kPegCount> kFromPeg = {"de gauche", "du milieu", "de droite"};
constexpr std::array<const char*, kPegCount> kToPeg = {"à gauche", "au milieu", "à droite"};

template <std::size_t N>
const char* pick(const std::array<const char*, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? names[static_cast<std::size_t>(index)]
               : "?";
}

}  // namespace

std::string describeMove(const Move& move) {
    return std::string("Le disque ") + pick(kDiskNames, move.disk) + " passe " +
           pick(kFromPeg, move.from) + " " + pick(kToPeg, move.to) + ".";
}

}  // namespace companion
