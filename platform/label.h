#pragma once
// A line of text on the form: it fills its rectangle with the form's colour
// (following it, also while it changes) and draws its caption in the form's
// text colour from its top-left corner.

#include <QFont>
#include <QSize>
#include <QStaticText>

#include "platform/graphic_control.h"

namespace platform {

class Label : public GraphicControl {
    Q_OBJECT
public:
    // With AutoSize on (the default) the size given is replaced at once by
    // the caption's measure.
    Label(Form* owner, const QString& name, const QRect& bounds);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The label's font: its own once set, else the form's.
    QFont Font() const;
    void setFont(const QFont& font);
    bool ParentFont() const { return parentFont_; }

    // When on, the size follows the caption, the left and top edges staying put.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The size of a caption in a font: its advance rounded up, and the font's
    // line spacing plus one pixel, which gives the text cell that Arial has
    // on the system the window was laid out on. An empty caption measures as
    // one blank: 4 × 16 in Arial at 13 pixels.
    static QSize measure(const QString& caption, const QFont& font);

    void paint(QPainter& painter) const override;
    void formFontChanged() override;

private:
    void adjustSize();

    QString caption_;
    // The caption laid out once for the font it is drawn in: the window is
    // painted anew at each step of the celebration flash, and shaping the
    // text each time was a good part of that.
    mutable QStaticText layout_;
    QFont font_;
    bool parentFont_ = true;
    bool autoSize_ = true;
};

}  // namespace platform
