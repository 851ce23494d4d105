#include "platform/shape.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

namespace platform {

Shape::Shape(Form* owner, const QString& name, const QRect& bounds)
    : GraphicControl(owner, name, bounds) {}

void Shape::setShapeType(TShapeType t) {
    if (t == shapeType_) return;
    shapeType_ = t;
    invalidate();
}

void Shape::setBrushColor(TColor c) {
    if (c == brushColor_) return;
    brushColor_ = c;
    invalidate();
}

void Shape::setPenColor(TColor c) {
    if (c == penColor_) return;
    penColor_ = c;
    invalidate();
}

int Shape::cornerSize(int width, int height) {
    return std::min(width, height) / 4;
}

// Qt's rounded rectangles are not symmetric pixel for pixel at these small
// sizes, so the corners are rasterised here: a pixel belongs to the corner
// ellipse when its centre lies inside an ellipse a quarter pixel smaller than
// the corner box on each side, which draws small circles the familiar way.
std::vector<int> Shape::cornerInsets(int ex, int ey) {
    std::vector<int> insets;
    if (ex < 2 || ey < 2) return insets;
    const double cx = (ex - 1) / 2.0, cy = (ey - 1) / 2.0;
    const double rx = ex / 2.0 - 0.25, ry = ey / 2.0 - 0.25;
    for (int row = 0; row < (ey + 1) / 2; ++row) {
        const double dy = (row - cy) / ry;
        int x = 0;
        while (x < (ex + 1) / 2) {
            const double dx = (x - cx) / rx;
            if (dx * dx + dy * dy <= 1.0) break;
            ++x;
        }
        insets.push_back(x);
    }
    return insets;
}

void paintShape(QPainter& painter, const QRect& r, TShapeType type, TColor brush, TColor pen) {
    const int w = r.width(), h = r.height();
    if (w <= 0 || h <= 0) return;

    std::vector<int> corner;
    if (type == TShapeType::stRoundRect) {
        const int e = Shape::cornerSize(w, h);
        corner = Shape::cornerInsets(e, e);
    }
    const int rows = static_cast<int>(corner.size());
    // Blank pixels at each end of row y; -1 for the rows beyond the shape.
    auto inset = [&](int y) {
        if (y < 0 || y >= h) return -1;
        if (y < rows) return corner[y];
        if (h - 1 - y < rows) return corner[h - 1 - y];
        return 0;
    };

    const QColor penColour = toQColor(pen), brushColour = toQColor(brush);
    // Rows laid out alike (every row between the corners) are filled as one
    // band: a pole is five rectangles rather than three per row, which keeps
    // a whole-window repaint, and so the celebration flash, quick.
    // A row's layout: the blank pixels at each end and the outline pixels at
    // each end (0: the whole row is outline); a blank row has none.
    using RowLayout = std::optional<std::pair<int, int>>;
    auto layoutOf = [&](int y) -> RowLayout {
        const int left = inset(y);
        const int span = w - 2 * left;
        if (span <= 0) return std::nullopt;
        const int above = inset(y - 1), below = inset(y + 1);
        if (above < 0 || below < 0) return std::pair(left, 0);  // top and bottom rows
        // A pixel is outline where the row above or below no longer covers it.
        return std::pair(left, std::min(std::max({1, above - left, below - left}), (span + 1) / 2));
    };
    for (int y = 0; y < h;) {
        const RowLayout row = layoutOf(y);
        int band = 1;
        while (y + band < h && layoutOf(y + band) == row) ++band;
        if (row) {
            const auto [left, edge] = *row;
            const int top = r.top() + y;
            const int span = w - 2 * left;
            if (edge == 0) {
                painter.fillRect(r.left() + left, top, span, band, penColour);
            } else {
                painter.fillRect(r.left() + left, top, edge, band, penColour);
                painter.fillRect(r.left() + w - left - edge, top, edge, band, penColour);
                if (span > 2 * edge)
                    painter.fillRect(r.left() + left + edge, top, span - 2 * edge, band,
                                     brushColour);
            }
        }
        y += band;
    }
}

void Shape::paint(QPainter& painter) const {
    paintShape(painter, boundsRect(), shapeType_, brushColor_, penColor_);
}

}  // namespace platform
