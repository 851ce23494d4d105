#pragma once
// The sentence under the board that tells, in French, which move is shown.

#include <string>

#include "companion/solver.h"

namespace companion {

// "Le disque violet passe de gauche à droite." Disks are named by their
// colour, as the game names them (puzzle/disk_look.h).
std::string describeMove(const Move& move);

}  // namespace companion
