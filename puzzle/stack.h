#pragma once
// The stacks as the links tell them: what stands on a base, and what a disk
// put there would land on. The board keeps no list of stacks; these walk the
// links up from the base each time.

#include <string>

#include "puzzle/board.h"

namespace kavro {

// The letters of the disks standing on `base`, from the bottom up; empty for
// a bare base or a letter that names no base.
std::string disksOn(const Board& board, char base);

// The piece on top of `base`'s stack: its top disk, or the base itself when
// it is bare; kNone for a letter that names no base.
char topOf(const Board& board, char base);

// The base whose stack holds `disk`; kNone for a hidden disk, a base or a
// letter that names no disk.
char baseOf(const Board& board, char disk);

}  // namespace kavro
