#pragma once
// Grabbing a widget and reading its pixels.

#include <QColor>
#include <QImage>
#include <QPoint>

#include "platform/colors.h"

class QWidget;

namespace kavro::test {

// What a widget paints, rendered afresh into an image (a repaint of its own).
QImage renderForm(QWidget& widget);
// What the window system shows of a window right now, without painting
// anything (on the offscreen platform, its copy of the window's backing store).
QImage screenOf(QWidget& window);
// A pixel's colour without alpha; an invalid colour outside the image.
QColor at(const QImage& image, int x, int y);
inline QColor at(const QImage& image, QPoint p) {
    return at(image, p.x(), p.y());
}
// A colour of the game as Qt's.
inline QColor rgb(platform::TColor c) {
    return platform::toQColor(c);
}

}  // namespace kavro::test
