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

class Bevel : public GraphicControl {
    Q_OBJECT
public:
    Bevel(Form* owner, const QString& name, const QRect& bounds);

    TBevelShape Shape() const { return shape_; }
    void setShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void setStyle(TBevelStyle s);

    void paint(QPainter& painter) const override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

}  // namespace platform
