#pragma once
// Where the board view draws the game's pieces, and the path of a disk
// carried from one base to another. Sizes, places and spacings are the
// game's own (puzzle/board.h); the view only moves them, to make room above
// the poles where a disk is carried.

#include <QRect>

#include "companion/solver.h"

namespace companion {

class BoardPlaces {
public:
    // The view's size: the game's width, and its board with room above the poles.
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 238;
    // The view's first row shows this row of the game's window.
    static constexpr int kGameRowAtTop = 32;
    // The carried disk's bottom passes this far above the poles.
    static constexpr int kClearance = 8;

    static QRect base(int peg);
    static QRect pole(int peg);
    // The place of `disk` when it is the `level`-th on `peg` (0 = lowest):
    // the lowest stands on its base as a move puts it there, each one above
    // at the spacing of a laid-out tower, covering the top row of the one
    // below it.
    static QRect slot(int disk, int peg, int level);
    // The top of a disk while it is carried from one pole to another.
    static int carryTop();

    // The place of a disk in flight, `progress` 0..1 along its path: lifted
    // straight up off `fromLevel` of its base until clear of the poles,
    // carried across, then set down on `toLevel` of the target base. The
    // motion eases in and out over the whole path.
    static QRect flight(const Move& move, int fromLevel, int toLevel, double progress);
};

}  // namespace companion
