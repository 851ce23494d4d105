#pragma once
// A bevel: lines only, in the system's shadow and highlight colours; its
// inside shows what lies beneath.

#include "platform/graphic_control.h"

namespace platform {

// bsBox: one rectangle of lines on the border, top and left in one colour,
// bottom and right in the other. bsFrame: two rectangles, each in one colour
// on all four sides, the outer one from (0, 0) to (w - 2, h - 2) in the
// top-left colour, the inner one from (1, 1) to (w - 1, h - 1) in the
// bottom-right colour (an etched groove when lowered).
enum class TBevelShape { bsBox, bsFrame };
// Lowered: shadow for top and left, highlight for bottom and right; raised
// the reverse.
enum class TBevelStyle { bsLowered, bsRaised };

// Paints the lines of a bevel on `r` as a bevel control paints itself, pixel
// for pixel; the inside is left as it is. Nothing is drawn on a rectangle
// less than two pixels wide or high.
void paintBevel(QPainter& painter, const QRect& r, TBevelShape shape, TBevelStyle style);

class Bevel : public GraphicControl {
    Q_OBJECT
public:
    Bevel(Form* owner, const QString& name, const QRect& bounds);

    TBevelShape Shape() const { return shape_; }
    void setShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void setStyle(TBevelStyle s);

    // paintBevel() on the control's rectangle.
    void paint(QPainter& painter) const override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

}  // namespace platform
