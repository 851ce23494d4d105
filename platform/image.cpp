/*
 * Keeps a picture and draws it unscaled at the control's top-left corner, resizing the control to
 * the picture when auto-size is on.
 */
#include "platform/image.h"

#include <QPainter>

namespace platform {

Image::Image(Form* owner, const QString& name, const QRect& bounds)
    : GraphicControl(owner, name, bounds) {}

void Image::setPicture(const QImage& picture) {
    picture_ = picture;
    adjustSize();
    invalidate();
}

void Image::setAutoSize(bool on) {
    // Turning auto-size off keeps the current size.
    if (on == autoSize_) return;
    autoSize_ = on;
    adjustSize();
}

void Image::adjustSize() {
    if (!autoSize_ || picture_.isNull()) return;
    setBoundsRect(QRect(boundsRect().topLeft(), picture_.size()));
}

void Image::paint(QPainter& painter) const {
    if (picture_.isNull()) return;
    painter.drawImage(boundsRect().topLeft(), picture_);
}

}  // namespace platform
