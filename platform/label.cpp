/*
 * Keeps a caption, a font choice and a laid-out one-line copy of the caption. Each change that can
 * alter the measured size calls adjustSize, which resizes from the top-left corner only while
 * auto-size is on, and then invalidates for repainting.
 */
#include "platform/label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/colors.h"
#include "platform/form.h"

namespace platform {

Label::Label(Form* owner, const QString& name, const QRect& bounds)
    : GraphicControl(owner, name, bounds) {
    layout_.setTextFormat(Qt::PlainText);
    adjustSize();
}

void Label::setCaption(const QString& caption) {
    // An equal caption returns at once, so nothing is laid out or repainted again.
    if (caption == caption_) return;
    caption_ = caption;
    // One line, as the caption is measured: a line break draws as a blank.
    QString line = caption;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    layout_.setText(line);
    adjustSize();
    invalidate();
}

QFont Label::Font() const {
    return parentFont_ ? form()->font() : font_;
}

void Label::setFont(const QFont& font) {
    font_ = font;
    parentFont_ = false;
    adjustSize();
    invalidate();
}

void Label::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    adjustSize();
}

void Label::formFontChanged() {
    // A label with its own font ignores the form's font change.
    if (!parentFont_) return;
    adjustSize();
    invalidate();
}

QSize Label::measure(const QString& caption, const QFont& font) {
    // An empty caption is measured as one blank, so an auto-sized empty label keeps a blank's
    // width instead of none.
    const QString text = caption.isEmpty() ? QStringLiteral(" ") : caption;
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    return QSize(width, QFontMetrics(font).lineSpacing() + 1);
}

void Label::adjustSize() {
    if (!autoSize_) return;
    const QRect r = boundsRect();
    setBoundsRect(QRect(r.topLeft(), measure(caption_, Font())));
}

void Label::paint(QPainter& painter) const {
    const QRect r = boundsRect();
    painter.fillRect(r, toQColor(form()->Color()));
    // The background is filled even with no caption, so an empty label still covers its rectangle.
    if (caption_.isEmpty()) return;
    painter.setFont(Font());
    painter.setPen(form()->textColor());
    // Laid out again only when the font differs from the last drawing's.
    painter.drawStaticText(r.topLeft(), layout_);
}

}  // namespace platform
