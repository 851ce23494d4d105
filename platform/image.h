#pragma once
// A picture on the form, drawn from its rectangle's top-left corner. An
// image without a picture paints nothing, so the form shows through; its
// rectangle can still mark a place (a block copy's destination).

#include <QImage>

#include "platform/graphic_control.h"

namespace platform {

class Image : public GraphicControl {
    Q_OBJECT
public:
    Image(Form* owner, const QString& name, const QRect& bounds);

    // The picture, for showing and as the source of a block copy.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // When on, the size follows the picture (an empty picture changes
    // nothing), the left and top edges staying put.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    void paint(QPainter& painter) const override;

private:
    void adjustSize();

    QImage picture_;
    bool autoSize_ = false;
};

}  // namespace platform
