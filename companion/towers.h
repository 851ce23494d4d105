#pragma once
// Which disk stands where: three stacks, bottom first, disk 0 the smallest.
// The window draws from it and the player applies the solution's moves to
// it; a move that breaks the rules is refused and changes nothing.

#include <vector>

#include "companion/solver.h"

namespace companion {

class Towers {
public:
    // A tower of `disks` disks on the left base.
    explicit Towers(int disks);

    int disks() const { return disks_; }
    // The disks on a base, bottom first.
    const std::vector<int>& stack(int peg) const {
        return stacks_.at(static_cast<std::size_t>(peg));
    }
    // The top disk of a base, or -1 when it is bare.
    int top(int peg) const;

    // Whether `move` may be made now: its disk is the top of `from`, and
    // `to` is bare or has a larger disk on top.
    bool allows(const Move& move) const;
    // Makes the move if allowed; returns whether it did.
    bool apply(const Move& move);

    // Every disk on the right base.
    bool solved() const;

private:
    int disks_;
    std::vector<std::vector<int>> stacks_ = std::vector<std::vector<int>>(kPegCount);
};

}  // namespace companion
