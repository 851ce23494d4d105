#pragma once
// The board's rules as the random-input test checks them, worked out from
// the links alone and kept apart from the game's own code: the invariants
// of the pieces, the layout of a level, the stacks, and the next move of
// the shortest way to a finished game.

#include <QString>
#include <QStringList>
#include <array>
#include <utility>

#include "puzzle/board.h"

namespace support::random {

// What breaks the board's invariants for the game's state, one line a
// fault; empty when none. On the visible pieces: links agree both ways;
// bases stand on nothing and visible disks on a visible disk or a base;
// every visible disk belongs to one stack, widths shrink up every stack;
// every disk is centred on its base and stands 24 or 25 pixels above what
// carries it; while a game runs exactly the tops of the stacks that are
// disks are draggable, otherwise no piece.
QStringList BoardFaults(const kavro::Board& board, bool playing);

// What differs from the layout of `level`: places, visibility and links of
// all nine pieces, and the bottom disk's letter. Draggable marks are not looked at.
QStringList LayoutFaults(const kavro::Board& board, int level);

// The disks on L, M and R, bottom first ("CBA", "", ""), by the links.
std::array<QString, 3> Stacks(const kavro::Board& board);

// The piece a disk dropped on `base`'s stack lands on: its top disk or the base.
char TopOf(const kavro::Board& board, char base);

// The first move of the shortest way from the board to every disk on R,
// as the disk and the piece it is dropped on; {0, 0} when there is none.
std::pair<char, char> NextSolvingMove(const kavro::Board& board);

// 2^level - 1, the least number of moves, as the judgement counts it (63
// for any level but 3, 4 and 5).
int LeastMoves(int level);

// The width of a piece by its letter.
int WidthOf(char letter);

}  // namespace support::random
