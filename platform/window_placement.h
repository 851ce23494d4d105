#pragma once
// Where a window goes beside the window it serves, its owner: wholly inside
// the screen's available area, frame included, hiding as little of the
// owner as it can.
//
// In this order:
// 1. beside the owner at its preferred size, on the right, else on the left,
//    its top level with the owner's where the screen allows;
// 2. beside the owner, right, left, below or above, smaller but no smaller
//    than its least size: the largest of those that fit;
// 3. over the owner, at its least width, against the screen's edge on the
//    side with more room, from the top of the screen down. Where the owner
//    has a row of controls along its bottom edge, the window ends above it
//    if that leaves its least height; otherwise it takes its full height.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace platform {

struct Placement {
    QRect area;       // the screen's available area
    QRect owner;      // the owner's window, frame included
    QMargins frame;   // the frame that the placed window has, or is expected to get
    QSize preferred;  // inside the frame
    QSize least;      // inside the frame: smaller, the window is of little use
    // The top, in screen coordinates, of the owner's row of controls along
    // its bottom edge, if it has one.
    std::optional<int> controlsTop;
    // Space kept between the placed window and the owner's, beside it.
    int gap = 12;
};

// The placed window's rectangle inside its frame, in screen coordinates.
QRect placedBeside(const Placement& p);

// The top of the controls in the lower half of `owner`, in screen
// coordinates: the row of buttons along its bottom edge. None when it has
// no such control.
std::optional<int> bottomControlsTop(const QWidget& owner);

}  // namespace platform
