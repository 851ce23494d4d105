#pragma once
// The board as the tests see it, worked out from the links alone and kept
// apart from the game's own code: the stacks, a model of the towers, the
// one solver every test plays with, and the one checker of the board's
// invariants. No Qt: the GoogleTest tests of the puzzle use it as well.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board.h"

namespace kavro::test {

// The piece on top of the stack on a base, found by following the links
// upward: its top disk, or the base itself.
char topOf(const Board& board, char base);
// The disks of the three stacks L, M, R from the bottom up, e.g. {"CB", "", "A"}.
std::array<std::string, 3> stacks(const Board& board);

// The least number of moves for a level, as the judgement counts it (63
// for any level but 3, 4 and 5).
int leastMoves(int level);

// A model of the towers kept by the tests themselves: which disk lies on
// which base, to say where each move must leave the board.
class Towers {
public:
    static constexpr std::array<char, 3> kBases{'L', 'M', 'R'};

    // `level` disks on `base`, the widest at the bottom.
    explicit Towers(int level, char base = 'L');
    // The stacks of a board, as its links tell them.
    static Towers of(const Board& board);

    // The disks on a base, bottom first.
    const std::string& stackOf(char base) const;
    // The piece on which a disk put on `base` lands: its top disk, or the base.
    char topOf(char base) const;
    // The base whose stack holds `disk`; a base is its own; 'X' for none.
    char baseOf(char disk) const;
    // Moves the top disk `disk` onto the stack of `base`.
    void move(char disk, char base);

    // The link the board must show for a piece: the piece below, then the
    // piece above ("" for a disk on no stack).
    std::string linkOf(char piece) const;
    // The disks that can be picked up while a game runs, in letter order.
    std::string draggable() const;

private:
    std::string& stackOf(char base);

    std::array<std::string, 3> stacks_;  // bottom first
};

// The solver: the first move of the shortest way from the towers as they
// are to every disk on `to`, as the disk and the base it goes to; {0, 0}
// when every disk is there.
std::pair<char, char> nextSolvingMove(const Towers& towers, char to = 'R');
// The same from a board, as the disk and the piece it is dropped on (the
// top of the stack it goes to).
std::pair<char, char> nextSolvingMove(const Board& board);

// The shortest solution for n disks from `from` to `to`: (disk, destination
// base) pairs.
std::vector<std::pair<char, char>> shortestSolution(int n, char from = 'L', char to = 'R');

// One move of a game: a disk dropped onto a piece, both named by their letters.
struct Move {
    char disk;
    char target;
    bool operator==(const Move&) const = default;
};
// The shortest game of n disks from L to R, each move naming the piece that
// will be the target when the move is made (a bare base or a top disk).
std::vector<Move> shortestGame(int n);
// A longer game of n disks: the shortest game with A moved away to the
// middle base and back first, two moves more.
std::vector<Move> longerGame(int n);

// What breaks the board's invariants for a game at `level`, playing or
// not, one line a fault; empty when none:
// - the level is 3..6 and Disque_Bas its bottom disk; every piece keeps its
//   letter, width and height, the bases their place and visibility;
// - exactly the level's disks are visible, and no hidden piece is draggable;
// - links agree both ways; bases stand on nothing, visible disks on a
//   visible piece;
// - every visible disk lies on one stack, narrower than what carries it,
//   centred on its base, 24 or 25 pixels above what carries it;
// - while a game runs exactly the tops of the stacks that are disks are
//   draggable, otherwise no piece;
// - hidden disks keep the place and link the layout gave them.
std::vector<std::string> boardFaults(const Board& board, bool playing, int level);

// What differs from the layout of `level`: places, visibility and links of
// all nine pieces, and the bottom disk's letter. Draggable marks are not
// looked at.
std::vector<std::string> layoutFaults(const Board& board, int level);

}  // namespace kavro::test
