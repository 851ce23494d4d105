/*
 * Places the game's board rectangles in the view by moving them up kGameRowAtTop rows, and stacks
 * disks on them by level. flight() lays the lift, the carry and the set-down end to end as one
 * length and walks an eased share of it, so each part takes time in proportion to its pixels.
 */
#include "companion/board_places.h"

#include <algorithm>
#include <cmath>

#include "companion/towers.h"
#include "puzzle/board.h"

namespace companion {

namespace {

using kavro::Board;

// A rectangle of the game's window where the view shows it.
QRect inView(const kavro::Rect& r) {
    // A game row of 32 lands on the view's row 0.
    return QRect(r.left, r.top - BoardPlaces::kGameRowAtTop, r.width, r.height);
}

}  // namespace

QRect BoardPlaces::base(int peg) {
    return inView(Board::baseRect(baseLetter(peg)));
}

QRect BoardPlaces::pole(int peg) {
    return inView(Board::poleRect(baseLetter(peg)));
}

QRect BoardPlaces::slot(int disk, int peg, int level) {
    const char letter = diskLetter(disk);
    kavro::Rect r =
        kavro::placeOn(Board::baseRect(baseLetter(peg)), Board::widthOf(letter), Board::kPieceHeight);
    r.top -= Board::kLayoutStep * level;
    return inView(r);
}

int BoardPlaces::carryTop() {
    return pole(kLeft).top() - kClearance - Board::kPieceHeight;
}

QRect BoardPlaces::flight(const Move& move, int fromLevel, int toLevel, double progress) {
    const QRect from = slot(move.disk, move.from, fromLevel);
    const QRect to = slot(move.disk, move.to, toLevel);
    const double t = std::clamp(progress, 0.0, 1.0);
    // Smoothstep easing: progress 0.5 stays 0.5, and progress 0.25 becomes 0.15625.
    const double eased = t * t * (3.0 - 2.0 * t);

    const double up = from.top() - carryTop();
    const double across = std::abs(to.left() - from.left());
    const double down = to.top() - carryTop();
    // For example, with up 40, across 200 and down 60, an eased 0.5 gives 150 travelled, which is
    // past the 40 of the lift, so the disk is 110 pixels along the carry.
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
    r.moveTop(std::min(to.top(), carryTop() + static_cast<int>(std::lround(travelled))));
    return r;
}

}  // namespace companion
