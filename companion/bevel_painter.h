#pragma once
// Bevel lines as the game draws them: lines only, in the system's shadow
// and highlight colours, the inside left as it is.

#include <QRect>

class QPainter;

namespace companion {

// A box of lines on the border of `r`: raised is light on the top and left,
// lowered the reverse.
void paintBevelBox(QPainter& painter, const QRect& r, bool raised);

// An etched groove: a shadow rectangle with a highlight one a pixel inside it.
void paintBevelFrame(QPainter& painter, const QRect& r);

}  // namespace companion
