#pragma once
// Showing the main window in the middle of the screen, frame included.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kavro {

// The top-left corner of a window of `outer` size (frame included)
// centred on `screen`: half the room left over on each side, halves
// rounded down, and never left of or above the screen's edge.
QPoint CentredOn(const QRect& screen, const QSize& outer);

// Shows the top-level `window` centred on the primary screen. The frame's
// size is known only once the window manager has framed the window, so the
// place is put right again when the window is first exposed.
void ShowCentred(QWidget& window);

}  // namespace kavro
