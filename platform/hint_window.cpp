/*
 * Sizes a frameless tool-tip window to one line of text plus a margin and a one-pixel frame on
 * each side, puts its corner at a screen point pulled back inside that screen's available area,
 * then paints the background, frame and text.
 */
#include "platform/hint_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/colors.h"

namespace platform {

namespace {
constexpr int kMarginX = 3;  // between the frame and the text
constexpr int kMarginY = 1;
}  // namespace

HintWindow::HintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

HintWindow::~HintWindow() = default;

QSize HintWindow::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, text_);
    // Each side adds the margin and one frame pixel, so a 40 × 15 text gives a 48 × 19 window.
    return {text.width() + 2 * (kMarginX + 1), text.height() + 2 * (kMarginY + 1)};
}

void HintWindow::showHint(const QString& text, const QPoint& globalPos, const QFont& font) {
    text_ = text;
    setFont(font);
    const QSize size = sizeHint();
    QRect r(globalPos, size);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are pulled in first, so a hint larger than the area still ends with its
        // top-left corner inside it; with no screen at the point, the position stays as given.
        if (r.right() > area.right()) r.moveRight(area.right());
        if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
        if (r.left() < area.left()) r.moveLeft(area.left());
        if (r.top() < area.top()) r.moveTop(area.top());
    }
    setGeometry(r);
    show();
    update();
}

void HintWindow::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    p.fillRect(rect(), clInfoBk());
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().adjusted(kMarginX + 1, kMarginY + 1, -(kMarginX + 1), -(kMarginY + 1)),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace platform
