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

}  // namespace kavro
