#pragma once
// A filled shape with a one-pixel outline: a plain rectangle (the poles) or a
// rectangle with rounded corners (the disks and bases).

#include <vector>

#include "platform/colors.h"
#include "platform/graphic_control.h"

namespace platform {

enum class TShapeType { stRectangle, stRoundRect };

// Paints a shape on `r` as a shape control paints itself, pixel for pixel:
// the outline on the border pixels of `r` in `pen`, one pixel wide, the
// inside filled with `brush`; a rounded rectangle leaves its corners to what
// lies beneath. Only whole pixels are filled: antialiasing changes nothing.
void paintShape(QPainter& painter, const QRect& r, TShapeType type, TColor brush, TColor pen);

class Shape : public GraphicControl {
    Q_OBJECT
public:
    Shape(Form* owner, const QString& name, const QRect& bounds);

    TShapeType ShapeType() const { return shapeType_; }
    void setShapeType(TShapeType t);
    // Fill colour (the brush) and outline colour (the pen, one pixel wide).
    TColor BrushColor() const { return brushColor_; }
    void setBrushColor(TColor c);
    TColor PenColor() const { return penColor_; }
    void setPenColor(TColor c);

    // paintShape() on the control's rectangle.
    void paint(QPainter& painter) const override;

    // Size of the corner ellipse of a rounded rectangle of the given size:
    // min(width, height) div 4 pixels, wide and high.
    static int cornerSize(int width, int height);
    // For each pixel row of a corner ellipse ex × ey pixels, counted from the
    // rectangle's edge, how many pixels the curve leaves out of the row;
    // (ey + 1) div 2 rows. A 6 × 6 corner gives {2, 1, 0}.
    static std::vector<int> cornerInsets(int ex, int ey);

private:
    TShapeType shapeType_ = TShapeType::stRectangle;
    TColor brushColor_ = clWhite;
    TColor penColor_ = clBlack;
};

}  // namespace platform
