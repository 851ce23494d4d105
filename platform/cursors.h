#pragma once
// The two pointers of a drag between controls. Both come from the program's
// resources, at the desktop's scale: drawn at 32 x 32 pixels, or at 64 x 64
// where the desktop scales by 1.5 or more (Qt's device pixel ratio; above 2
// the larger picture is still the closer one). While the pictures are
// missing, Qt's own drag pointers stand in.

#include <QCursor>

namespace platform {

// The drag pointer, shown over a target that accepts the drop: an arrow
// whose tip, the top-left pixel, is the hot spot. Picture res::kDragCursor.
QCursor crDrag();
// The no-drop pointer, shown everywhere else during a drag; hot spot (2, 2).
// Picture res::kNoDropCursor.
QCursor crNoDrop();

// Whether two pointers look the same: same shape and, for pictures, the very
// same picture. Lets code and tests tell which pointer is on show.
bool sameCursor(const QCursor& a, const QCursor& b);

}  // namespace platform
