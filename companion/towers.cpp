#include "companion/towers.h"

namespace companion {

namespace {

bool isPeg(int peg) {
    return peg >= 0 && peg < kPegCount;
}

}  // namespace

Towers::Towers(int disks) : disks_(disks < 0 ? 0 : disks) {
    for (int disk = disks_ - 1; disk >= 0; --disk) stacks_[kLeft].push_back(disk);
}

int Towers::top(int peg) const {
    const auto& s = stack(peg);
    return s.empty() ? -1 : s.back();
}

bool Towers::allows(const Move& move) const {
    if (!isPeg(move.from) || !isPeg(move.to) || move.from == move.to) return false;
    if (top(move.from) != move.disk || move.disk < 0) return false;
    const int below = top(move.to);
    return below == -1 || below > move.disk;
}

bool Towers::apply(const Move& move) {
    if (!allows(move)) return false;
    stacks_[static_cast<std::size_t>(move.from)].pop_back();
    stacks_[static_cast<std::size_t>(move.to)].push_back(move.disk);
    return true;
}

bool Towers::solved() const {
    return static_cast<int>(stacks_[kRight].size()) == disks_;
}

}  // namespace companion
