#include "companion/solver.h"

namespace companion {

namespace {

// Carries the `count` smallest disks from `from` to `to` over `spare`.
void carry(int count, int from, int to, int spare, std::vector<Move>& moves) {
    if (count == 0) return;
    carry(count - 1, from, spare, to, moves);
    moves.push_back(Move{count - 1, from, to});
    carry(count - 1, spare, to, from, moves);
}

}  // namespace

std::vector<Move> solveTowers(int disks) {
    std::vector<Move> moves;
    if (disks <= 0 || disks > kMaxSolvableDisks) return moves;
    moves.reserve((std::size_t{1} << disks) - 1);
    carry(disks, kLeft, kRight, kMiddle, moves);
    return moves;
}

}  // namespace companion
