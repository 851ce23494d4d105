#pragma once
// Which disk stands where: three stacks, bottom first, disk 0 the smallest.
// The window draws from it and the player applies the solution's moves to
// it, under the game's own rule; a move that breaks it is refused and
// changes nothing.

#include <vector>

#include "companion/solver.h"

namespace companion {

// The game's letter for a disk, 'A' for disk 0 to 'F' for disk 5, and for a
// base, 'L', 'M' or 'R' from the left; 'X' for any other number.
char diskLetter(int disk);
char baseLetter(int peg);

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

    // Whether `move` may be made now: its disk is one of the game's and the
    // top of `from`, and may rest on what is on top of `to`, by the game's
    // rule of the sizes.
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
