/*
 * Grabs a widget by repainting it, or a window from the window system's copy, converting both to
 * RGB32 so pixels read back opaque; at gives an invalid colour outside the image.
 */
#include "pixels.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace kavro::test {

QImage renderForm(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage screenOf(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& image, int x, int y) {
    if (!image.valid(x, y)) return QColor();
    return QColor(image.pixel(x, y)).toRgb();
}

}  // namespace kavro::test
