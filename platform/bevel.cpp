#include "platform/bevel.h"

#include <QPainter>

#include "platform/colors.h"

namespace platform {

namespace {

// The four sides of a rectangle given by its corner pixels, both included.
void drawRectLines(QPainter& painter, const QRect& r, const QColor& color) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, color);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
    painter.fillRect(r.left(), r.top(), 1, r.height(), color);
    painter.fillRect(r.right(), r.top(), 1, r.height(), color);
}

}  // namespace

Bevel::Bevel(Form* owner, const QString& name, const QRect& bounds)
    : GraphicControl(owner, name, bounds) {}

void Bevel::setShape(TBevelShape s) {
    if (s == shape_) return;
    shape_ = s;
    invalidate();
}

void Bevel::setStyle(TBevelStyle s) {
    if (s == style_) return;
    style_ = s;
    invalidate();
}

void paintBevel(QPainter& painter, const QRect& r, TBevelShape shape, TBevelStyle style) {
    if (r.width() < 2 || r.height() < 2) return;
    const bool lowered = style == TBevelStyle::bsLowered;
    const QColor topLeft = lowered ? clBtnShadow() : clBtnHighlight();
    const QColor bottomRight = lowered ? clBtnHighlight() : clBtnShadow();

    if (shape == TBevelShape::bsFrame) {
        drawRectLines(painter, r.adjusted(0, 0, -1, -1), topLeft);
        drawRectLines(painter, r.adjusted(1, 1, 0, 0), bottomRight);
        return;
    }
    // The bottom and right lines run the full length, so the two corners
    // where the colours meet, top right and bottom left, take their colour.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

void Bevel::paint(QPainter& painter) const {
    paintBevel(painter, boundsRect(), shape_, style_);
}

}  // namespace platform
