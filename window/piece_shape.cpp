/*
 * Creates each piece's rounded shape control with its letter as object name, so the window finds
 * it by that letter. Its bounds and drag mode are read from the board's piece on every call.
 */
#include "window/piece_shape.h"

namespace kavro {

PieceShape::PieceShape(platform::Form* owner, const Board& board, char letter)
    : platform::Shape(owner, QString(QChar(letter)), QRect()), board_(board), letter_(letter) {
    setShapeType(platform::TShapeType::stRoundRect);
}

QRect PieceShape::boundsRect() const {
    const Piece& p = piece();
    return {p.left, p.top, p.width, p.height};
}

platform::DragMode PieceShape::dragMode() const {
    return piece().draggable ? platform::DragMode::dmAutomatic : platform::DragMode::dmManual;
}

}  // namespace kavro
