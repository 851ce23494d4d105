#pragma once
// Where the pieces stand on the board, in the board view's own pixels. The
// sizes are the game's: bases 129 x 25 with 17-pixel poles, disks 25 high
// and 33 to 113 wide, each resting one pixel row into the one below. Above
// the poles there is room to carry a disk from one base to another.

#include <QRect>

#include "companion/solver.h"

namespace companion {

class BoardGeometry {
public:
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 238;

    static constexpr int kBaseWidth = 129;
    static constexpr int kBaseHeight = 25;
    static constexpr int kBaseTop = 196;
    static constexpr int kPoleWidth = 17;
    static constexpr int kPoleHeight = 153;
    static constexpr int kDiskHeight = 25;
    // The lowest disk rests right on its base; each disk above covers the
    // top row of the one below it.
    static constexpr int kDiskStep = 24;
    // The carried disk's bottom passes this far above the poles.
    static constexpr int kClearance = 8;

    static QRect base(int peg);
    static QRect pole(int peg);
    static int diskWidth(int disk);
    // The place of `disk` when it is the `level`-th on `peg` (0 = lowest).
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
