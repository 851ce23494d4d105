/*
 * Image helpers for form tests: one repaints the form into an RGB32 image, one copies what the
 * window system holds for its window, and one reads a pixel as opaque RGB.
 */
#include "support_form.h"

#include <QPixmap>
#include <QScreen>

#include "platform/form.h"

namespace support {

QImage renderForm(platform::Form& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage screenOf(platform::Form& form) {
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

}  // namespace support
