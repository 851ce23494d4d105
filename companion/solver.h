#pragma once
// The shortest solution of the tower: every move that carries a tower of n
// disks from the left base to the right one, 2^n - 1 of them. Standard
// library only, so that the tests and the fuzz targets need no Qt.

#include <vector>

namespace companion {

// The three bases, from left to right.
enum Peg { kLeft = 0, kMiddle = 1, kRight = 2 };
inline constexpr int kPegCount = 3;

// One move: disk 0 is the smallest.
struct Move {
    int disk = 0;
    int from = kLeft;
    int to = kRight;

    friend bool operator==(const Move&, const Move&) = default;
};

// The most disks the solver accepts; the program itself shows 3 to 6, and
// this keeps the list (2^n - 1 moves) within reason.
inline constexpr int kMaxSolvableDisks = 20;

// The optimal move list for `disks` disks stacked on the left base, ending
// with all of them on the right base. Empty for 0 disks or outside
// 0..kMaxSolvableDisks.
std::vector<Move> solveTowers(int disks);

}  // namespace companion
