/*
 * Draws bevel outlines as one-pixel lines in the system's button shadow and highlight colours;
 * each function saves and restores the painter, so its pen, brush and hints come back as they
 * were.
 */
#include "companion/bevel_painter.h"

#include <QPainter>

#include "platform/colors.h"

namespace companion {

void paintBevelBox(QPainter& painter, const QRect& r, bool raised) {
    const QColor topLeft = raised ? platform::clBtnHighlight() : platform::clBtnShadow();
    const QColor bottomRight = raised ? platform::clBtnShadow() : platform::clBtnHighlight();
    painter.save();
    // Without antialiasing each line covers whole pixels, one pixel wide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

void paintBevelFrame(QPainter& painter, const QRect& r) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(platform::clBtnShadow());
    // Both rectangles are the same size, with the highlight shifted a pixel right and down: for r
    // from (0,0) to (99,49), the shadow spans (0,0)-(97,47) and the highlight spans (1,1)-(98,48).
    painter.drawRect(r.adjusted(0, 0, -2, -2));
    painter.setPen(platform::clBtnHighlight());
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.restore();
}

}  // namespace companion
