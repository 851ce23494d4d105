#pragma once
// Helpers of the puzzle tests: readable piece dumps, moves that check they
// are legal, the board's invariants as a GoogleTest assertion, and a game
// wired to a fake window. The stacks, the solver and the invariants
// themselves are the tests' shared ones (tests/support/board.h).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "fake_view.h"
#include "puzzle/board.h"
#include "puzzle/game.h"
#include "tests/support/board.h"

namespace kavro::test {

// What the window draws of a piece: "A 64,156 shown drag" (size left out).
std::string onScreen(const Piece& piece);
// Everything about a piece, link included: "A 64,156 33x25 shown drag BX".
std::string describe(const Piece& piece);
std::vector<std::string> describe(const std::array<Piece, 9>& pieces);

// The letters of the draggable pieces, in board order: "AC".
std::string draggables(const std::array<Piece, 9>& pieces);

// A board holding these pieces, to read a copy taken earlier.
Board boardOf(const std::array<Piece, 9>& pieces);

// Drags `disk` onto `target` as the window would: only a draggable disk, and
// only onto a piece whose acceptance test says yes.
::testing::AssertionResult drop(Game& game, char disk, char target);
// Drops `disk` onto whatever is on top of the stack of `base`.
::testing::AssertionResult dropOnStack(Game& game, char disk, char base);
// Plays a sequence like "AR BM AB": disk letter, then target piece letter.
::testing::AssertionResult play(Game& game, const std::string& moves);

// The invariants of the board for the game's state (boardFaults), with the
// board dumped when one is broken.
::testing::AssertionResult keepsInvariants(const Game& game);

// The game keeps its board to itself; the board object is not const, so a
// test may reach it to build states that play cannot reach.
inline Board& tamper(Game& game) {
    return const_cast<Board&>(game.board());
}

// A game wired to its fake window, as the window's creation leaves it.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        view.attach(game);
        game.FormCreate();
        view.clearCalls();
    }

    // Chooses the level as the player does between games, with the selector.
    void chooseLevel(int n) { view.playerSetsSelector(std::to_string(n)); }
    std::vector<std::string> boardNow() const { return describe(game.board().pieces()); }

    FakeView view;
    Game game{view};
};

}  // namespace kavro::test
