#pragma once
// Helpers for the tests of the form and its graphic controls.

#include <QColor>
#include <QImage>

namespace platform {
class Form;
}

namespace support {

// What the form paints, rendered afresh into an image (a repaint of its own).
QImage renderForm(platform::Form& form);
// What the window system shows of the form right now, without painting
// anything: the offscreen platform's copy of the window's backing store.
QImage screenOf(platform::Form& form);
// The colour of a pixel, without alpha.
QColor at(const QImage& image, int x, int y);

}  // namespace support
