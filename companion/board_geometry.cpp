/*
 * Computes pixel rectangles for the board: bases and poles spaced evenly from the left, each
 * disk's slot stacked upward from its base, and a disk's flight between two slots, which rises to
 * a shared carrying height above the poles, slides across and comes down.
 */
#include "companion/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace companion {

namespace {

constexpr int kFirstBaseLeft = 16;
constexpr int kBaseSpacing = 184;

}  // namespace

QRect BoardGeometry::base(int peg) {
    return QRect(kFirstBaseLeft + kBaseSpacing * peg, kBaseTop, kBaseWidth, kBaseHeight);
}

QRect BoardGeometry::pole(int peg) {
    const QRect b = base(peg);
    // The pole's last row lies under the base.
    return QRect(b.left() + (kBaseWidth - kPoleWidth) / 2, kBaseTop - kPoleHeight + 1, kPoleWidth,
                 kPoleHeight);
}

int BoardGeometry::diskWidth(int disk) {
    // Disk 0 is 33 pixels wide, and each step up in index adds 16, so disk 2 is 65 pixels wide.
    return 33 + 16 * disk;
}

QRect BoardGeometry::slot(int disk, int peg, int level) {
    const int width = diskWidth(disk);
    return QRect(base(peg).left() + (kBaseWidth - width) / 2,
                 kBaseTop - kDiskHeight - kDiskStep * level, width, kDiskHeight);
}

int BoardGeometry::carryTop() {
    return pole(kLeft).top() - kClearance - kDiskHeight;
}

QRect BoardGeometry::flight(const Move& move, int fromLevel, int toLevel, double progress) {
    const QRect from = slot(move.disk, move.from, fromLevel);
    const QRect to = slot(move.disk, move.to, toLevel);
    const double t = std::clamp(progress, 0.0, 1.0);
    // Smoothstep easing makes the flight start and end slowly; at t = 0.5 the eased value is still
    // 0.5.
    const double eased = t * t * (3.0 - 2.0 * t);

    const double up = from.top() - carryTop();
    const double across = std::abs(to.left() - from.left());
    const double down = to.top() - carryTop();
    // The eased value is spread over the whole path (rise, slide, descent), so each pixel of the
    // path takes the same share of progress.
    double travelled = eased * (up + across + down);

    QRect r = from;
    if (travelled <= up) {
        r.moveTop(from.top() - static_cast<int>(std::lround(travelled)));
        return r;
    }
    travelled -= up;
    r.moveTop(carryTop());
    if (travelled <= across) {
        const int direction = to.left() >= from.left() ? 1 : -1;
        r.moveLeft(from.left() + direction * static_cast<int>(std::lround(travelled)));
        return r;
    }
    travelled -= across;
    r.moveLeft(to.left());
    // The min keeps rounding from taking the disk past its destination slot.
    r.moveTop(std::min(to.top(), carryTop() + static_cast<int>(std::lround(travelled))));
    return r;
}

}  // namespace companion
