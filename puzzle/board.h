#pragma once
// The board: the nine pieces and the letter of the largest disk in play.
// The links of the pieces are the only record of which piece stands on which.

#include <array>
#include <cstdint>

#include "puzzle/piece.h"

namespace kavro {

class Board {
public:
    static constexpr std::array<char, 9> kLetters{'A', 'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'};
    static constexpr std::uint8_t kMinLevel = 3;
    static constexpr std::uint8_t kMaxLevel = 6;

    // The sizes and fixed places, the same in every game. Every piece is
    // this many pixels high.
    static constexpr std::int32_t kPieceHeight = 25;
    // A laid-out tower takes this many pixels a disk: each disk's last row
    // lies on the first row of the disk below it.
    static constexpr std::int32_t kLayoutStep = 24;
    // The width of piece `letter`: 33 for disk A and 16 more for each larger
    // disk, 129 for a base, 0 for a letter that names no piece. It is also
    // the piece's size for the rule that a disk rests only on a wider piece.
    static constexpr std::int32_t widthOf(char letter);
    // The place of base 'L', 'M' or 'R', which never moves; an empty
    // rectangle for any other letter.
    static constexpr Rect baseRect(char base);
    // The upright pole behind a base, decoration that nothing moves: centred
    // on the base, with its last row on the base's first row. An empty
    // rectangle for a letter that names no base.
    static constexpr Rect poleRect(char base);

    // The pieces as the window is built with them: the six disks stacked on
    // L, all visible, none draggable, every link empty.
    Board();

    // Lookup by letter: nullptr for a letter that names no piece ('X' among them).
    Piece* find(char letter);
    const Piece* find(char letter) const;
    // Lookup of a letter known to name a piece.
    Piece& at(char letter);
    const Piece& at(char letter) const;

    const std::array<Piece, 9>& pieces() const { return pieces_; }

    // Letter of the largest disk of the current level; 0 before the first layout.
    char Disque_Bas() const { return disqueBas_; }

    // Links of the full six-disk tower on L, in the order A to F, L, M, R.
    void Initialise_Hints();

    // Stacks the n disks of level n on L (n in 3..6): places, visibility,
    // links and Disque_Bas. Draggable marks are left alone.
    void layOut(std::uint8_t n);

private:
    std::array<Piece, 9> pieces_;
    char disqueBas_ = 0;
};

constexpr std::int32_t Board::widthOf(char letter) {
    if (letter >= 'A' && letter <= 'F') return 33 + 16 * (letter - 'A');
    return letter == 'L' || letter == 'M' || letter == 'R' ? 129 : 0;
}

constexpr Rect Board::baseRect(char base) {
    constexpr std::int32_t kFirstLeft = 16, kSpacing = 184, kTop = 228;
    const int index = base == 'L' ? 0 : base == 'M' ? 1 : base == 'R' ? 2 : -1;
    if (index < 0) return {};
    return {kFirstLeft + kSpacing * index, kTop, widthOf(base), kPieceHeight};
}

constexpr Rect Board::poleRect(char base) {
    constexpr std::int32_t kWidth = 17, kHeight = 153;
    const Rect b = baseRect(base);
    if (b.width == 0) return {};
    return {b.left + (b.width - kWidth) / 2, b.top + 1 - kHeight, kWidth, kHeight};
}

}  // namespace kavro
