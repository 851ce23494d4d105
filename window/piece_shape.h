#pragma once
// The shape control of one piece. Its place, visibility and drag mode are
// read from the board, which the game keeps: the window holds no copy.

#include "platform/shape.h"
#include "puzzle/board.h"

namespace kavro {

class PieceShape : public platform::Shape {
    Q_OBJECT
public:
    PieceShape(platform::Form* owner, const Board& board, char letter);

    char letter() const { return letter_; }
    const Board& board() const { return board_; }
    const Piece& piece() const { return board_.at(letter_); }

    QRect boundsRect() const override;
    bool Visible() const override { return piece().visible; }
    platform::DragMode dragMode() const override;

private:
    const Board& board_;
    char letter_;
};

}  // namespace kavro
