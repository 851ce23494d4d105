/*
 * Builds the French move sentence from fixed peg phrases and the game's disk names; a peg outside
 * 0..2, or a disk with no look, gives "?" in place of the missing word.
 */
#include "companion/move_text.h"

#include <array>

#include "companion/towers.h"
#include "puzzle/disk_look.h"

namespace companion {

namespace {

constexpr std::array<const char*, kPegCount> kFromPeg = {"de gauche", "du milieu", "de droite"};
constexpr std::array<const char*, kPegCount> kToPeg = {"à gauche", "au milieu", "à droite"};

std::string_view pegName(const std::array<const char*, kPegCount>& names, int peg) {
    return peg >= 0 && peg < kPegCount ? names[static_cast<std::size_t>(peg)] : "?";
}

std::string_view diskName(int disk) {
    const kavro::DiskLook* look = kavro::diskLook(diskLetter(disk));
    return look ? look->name : "?";
}

}  // namespace

std::string describeMove(const Move& move) {
    std::string text = "Le disque ";
    text.append(diskName(move.disk));
    text.append(" passe ").append(pegName(kFromPeg, move.from));
    // A move from peg 0 to peg 2 ends "passe de gauche à droite."
    text.append(" ").append(pegName(kToPeg, move.to)).append(".");
    return text;
}

}  // namespace companion
