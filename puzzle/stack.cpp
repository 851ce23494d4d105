#include "puzzle/stack.h"

namespace kavro {

std::string disksOn(const Board& board, char base) {
    std::string disks;
    const Piece* piece = board.find(base);
    if (!piece || !piece->isBase()) return disks;
    // A board that keeps its invariants has at most six disks on a base; the
    // bound only keeps a broken link from walking round a loop.
    for (char up = piece->above(); up != kNone && disks.size() < Board::kLetters.size();) {
        const Piece* disk = board.find(up);
        if (!disk || disk->isBase()) break;
        disks.push_back(up);
        up = disk->above();
    }
    return disks;
}

char topOf(const Board& board, char base) {
    const Piece* piece = board.find(base);
    if (!piece || !piece->isBase()) return kNone;
    const std::string disks = disksOn(board, base);
    return disks.empty() ? base : disks.back();
}

char baseOf(const Board& board, char disk) {
    const Piece* piece = board.find(disk);
    if (!piece || piece->isBase() || !piece->visible) return kNone;
    for (std::size_t steps = 0; piece && steps < Board::kLetters.size(); ++steps) {
        if (piece->isBase()) return piece->letter;
        piece = board.find(piece->below());
    }
    return kNone;
}

}  // namespace kavro
