/*
 * Keeps which disk sits on each base and checks every move against the game's size rule, through
 * the board's letters and widths, before touching the stacks. A refused move leaves the stacks as
 * they were.
 */
#include "companion/towers.h"

#include "puzzle/board.h"

namespace companion {

namespace {

using kavro::Board;

// The board's letters name its six disks from the smallest, then its bases
// from the left.
constexpr int kGameDisks = Board::kMaxLevel;

bool isPeg(int peg) {
    return peg >= 0 && peg < kPegCount;
}

}  // namespace

char diskLetter(int disk) {
    return disk >= 0 && disk < kGameDisks ? Board::kLetters[static_cast<std::size_t>(disk)]
                                          : kavro::kNone;
}

char baseLetter(int peg) {
    // The base letters follow the six disk letters in the board's list, so peg p reads entry
    // kGameDisks + p.
    return isPeg(peg) ? Board::kLetters[static_cast<std::size_t>(kGameDisks + peg)] : kavro::kNone;
}

// A negative count gives an empty tower; the largest disk goes in first, so 3 disks give the left
// stack {2, 1, 0}.
Towers::Towers(int disks) : disks_(disks < 0 ? 0 : disks) {
    for (int disk = disks_ - 1; disk >= 0; --disk) stacks_[kLeft].push_back(disk);
}

int Towers::top(int peg) const {
    const auto& s = stack(peg);
    return s.empty() ? -1 : s.back();
}

bool Towers::allows(const Move& move) const {
    if (!isPeg(move.from) || !isPeg(move.to) || move.from == move.to) return false;
    const char disk = diskLetter(move.disk);
    if (disk == kavro::kNone || top(move.from) != move.disk) return false;
    const int below = top(move.to);
    // On a bare base the disk is measured against the base's own width.
    const char under = below == -1 ? baseLetter(move.to) : diskLetter(below);
    return kavro::mayRestOn(Board::widthOf(disk), Board::widthOf(under));
}

bool Towers::apply(const Move& move) {
    if (!allows(move)) return false;
    stacks_[static_cast<std::size_t>(move.from)].pop_back();
    stacks_[static_cast<std::size_t>(move.to)].push_back(move.disk);
    return true;
}

bool Towers::solved() const {
    // Only the right stack's size is compared, so a tower of 0 disks counts as solved at once.
    return static_cast<int>(stacks_[kRight].size()) == disks_;
}

}  // namespace companion
