/*
 * Holds the nine pieces, disks A to F and three bases, in one fixed array whose order indexOf
 * follows, and lays out the disks for a level. layOut positions, shows and links them in one pass.
 * find returns null for an unknown letter, while at throws.
 */
#include "puzzle/board.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kavro {

namespace {

constexpr std::int32_t kColumnStep = 8;  // half the width step between disks

// Index into the piece array, or -1.
constexpr int indexOf(char letter) {
    switch (letter) {
        case 'A':
            return 0;
        case 'B':
            return 1;
        case 'C':
            return 2;
        case 'D':
            return 3;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'L':
            return 6;
        case 'M':
            return 7;
        case 'R':
            return 8;
        default:
            return -1;
    }
}

Piece disk(char letter, std::int32_t left, std::int32_t top) {
    return {letter, left, top, Board::widthOf(letter), Board::kPieceHeight, true, false, {}};
}

Piece base(char letter) {
    const Rect r = Board::baseRect(letter);
    return {letter, r.left, r.top, r.width, r.height, true, false, {}};
}

}  // namespace

Board::Board()
    : pieces_{{
          disk('A', 64, 83),
          disk('B', 56, 107),
          disk('C', 48, 131),
          disk('D', 40, 155),
          disk('E', 32, 179),
          disk('F', 24, 203),
          base('L'),
          base('M'),
          base('R'),
      }} {}

Piece* Board::find(char letter) {
    const int i = indexOf(letter);
    return i < 0 ? nullptr : &pieces_[static_cast<std::size_t>(i)];
}

const Piece* Board::find(char letter) const {
    return const_cast<Board*>(this)->find(letter);
}

Piece& Board::at(char letter) {
    Piece* p = find(letter);
    if (!p) throw std::out_of_range(std::string("no piece '") + letter + "'");
    return *p;
}

const Piece& Board::at(char letter) const {
    return const_cast<Board*>(this)->at(letter);
}

void Board::Initialise_Hints() {
    // Entries follow the array order. For each disk the first letter is the next piece in the
    // array and the second the previous one; for example, C gets "DB".
    static constexpr std::array<const char*, 9> kTower{"BX", "CA", "DB", "EC", "FD",
                                                       "LE", "XF", "XX", "XX"};
    for (std::size_t i = 0; i < pieces_.size(); ++i) pieces_[i].link = kTower[i];
}

void Board::layOut(std::uint8_t n) {
    n = std::clamp(n, kMinLevel, kMaxLevel);
    const Piece& base = at('L');

    Piece* a = &at('A');
    a->left = base.left + (base.width - a->width) / 2;
    // Each later disk starts kColumnStep further left than the one before, counted from A's
    // centred edge: B at A.left - 8, C at A.left - 16.
    for (std::size_t i = 1; i < 6; ++i) pieces_[i].left = pieces_[i - 1].left - kColumnStep;

    // Links are reset before the bottom disk's and base L's are overwritten below. The other order
    // would lose those two.
    Initialise_Hints();

    a->top = base.top - kLayoutStep * n;
    for (std::size_t i = 0; i < 6; ++i) pieces_[i].visible = i < n;
    Piece& bottom = pieces_[n - 1u];
    bottom.link = std::string{'L', pieces_[n - 2u].letter};
    at('L').link = std::string{kNone, bottom.letter};
    disqueBas_ = bottom.letter;

    // Tops go downward from A, kLayoutStep apart, so the nth disk sits one step above L's top.
    // With n 3, A is at L.top - 3 steps and C at L.top - 1 step, and hidden D to F are still
    // placed below C.
    for (std::size_t i = 1; i < 6; ++i) pieces_[i].top = pieces_[i - 1].top + kLayoutStep;
}

}  // namespace kavro
