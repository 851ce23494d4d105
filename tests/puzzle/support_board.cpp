/*
 * Implements the puzzle tests' helpers: text renderings of pieces, moves made through the game's
 * own drag handlers, and the board invariants as a GoogleTest result. drop mirrors the window: it
 * refuses an undraggable disk, asks CDragOver, and calls CDragDrop only once the target accepts;
 * dropOnStack and play are built on drop. keepsInvariants asks boardFaults with the game's play
 * state and level and appends a dump of the whole board on failure.
 */
#include "support_board.h"

#include <sstream>

namespace kavro::test {

namespace {

// One indented line per piece, in board order, for failure messages.
std::string dump(const Board& board) {
    std::string text = "board:";
    for (const auto& piece : board.pieces()) text += "\n  " + describe(piece);
    return text;
}

}  // namespace

std::string onScreen(const Piece& piece) {
    std::ostringstream out;
    // Only what the window draws, no size and no link, so a fake screen piece and a board piece
    // compare equal.
    out << piece.letter << ' ' << piece.left << ',' << piece.top << ' '
        << (piece.visible ? "shown" : "hidden") << (piece.draggable ? " drag" : "");
    return out.str();
}

std::string describe(const Piece& piece) {
    std::ostringstream out;
    // " drag " or a single space keeps the link apart from the flags either way.
    out << piece.letter << ' ' << piece.left << ',' << piece.top << ' ' << piece.width << 'x'
        << piece.height << ' ' << (piece.visible ? "shown" : "hidden")
        << (piece.draggable ? " drag " : " ") << piece.link;
    return out.str();
}

std::vector<std::string> describe(const std::array<Piece, 9>& pieces) {
    std::vector<std::string> rows;
    for (const auto& piece : pieces) rows.push_back(describe(piece));
    return rows;
}

std::string draggables(const std::array<Piece, 9>& pieces) {
    std::string letters;
    for (const auto& piece : pieces)
        if (piece.draggable) letters += piece.letter;
    return letters;
}

Board boardOf(const std::array<Piece, 9>& pieces) {
    Board board;
    // Each piece lands at its own letter, so the array's order does not matter; a repeated letter
    // keeps the later piece.
    for (const auto& p : pieces) board.at(p.letter) = p;
    return board;
}

::testing::AssertionResult drop(Game& game, char disk, char target) {
    // Checked first, as the window starts no drag from an undraggable disk, so CDragOver never
    // sees one.
    if (!game.board().at(disk).draggable)
        return ::testing::AssertionFailure() << disk << " is not draggable";
    bool accept = false;
    // The drop position is 0,0; only the acceptance flag is used.
    game.CDragOver(target, disk, 0, 0, DragState::Move, accept);
    if (!accept) return ::testing::AssertionFailure() << target << " refuses " << disk;
    game.CDragDrop(target, disk, 0, 0);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult dropOnStack(Game& game, char disk, char base) {
    return drop(game, disk, topOf(game.board(), base));
}

::testing::AssertionResult play(Game& game, const std::string& moves) {
    std::istringstream in(moves);
    std::string move;
    while (in >> move) {
        // A token of other than two characters fails before anything is played.
        if (move.size() != 2) return ::testing::AssertionFailure() << "bad move " << move;
        // Stops at the first refused move; moves before it stay played.
        auto result = drop(game, move[0], move[1]);
        if (!result) return result << " (move " << move << ")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult keepsInvariants(const Game& game) {
    // The faults depend on whether a game is on and on the level.
    const std::vector<std::string> faults = boardFaults(game.board(), game.En_Jeu(), game.Niveau());
    if (faults.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults) failure << fault << "\n";
    // The faults come first, one a line, then the whole board.
    return failure << dump(game.board());
}

}  // namespace kavro::test
