#pragma once
// The window's board held to the tests' own model of the towers
// (tests/support/board.h), kept apart from the game's links.

#include <QString>

#include "tests/support/board.h"

namespace kavro {
class TForm1;
}

namespace kavro::test {

// Compares the board of the window with the model: links of every visible
// piece, the draggable marks of the six disks (the tops of the stacks while
// a game runs, none otherwise). An empty text when they agree.
QString DifferenceFromModel(const kavro::TForm1& form, const Towers& towers, bool playing = true);

}  // namespace kavro::test
