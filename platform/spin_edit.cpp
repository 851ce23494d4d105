#include "platform/spin_edit.h"

#include <qdrawutil.h>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <algorithm>
#include <utility>

#include "platform/colors.h"
#include "platform/guarded.h"
#include "resources/pictures.h"

namespace platform {

namespace {

constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 6;

// The triangle of an arrow button as a stencil: opaque where the picture is
// dark. Drawn here when the picture is missing: five rows with 45-degree
// sides, the sixth row left empty on the base's side.
QImage arrowStencil(bool up) {
    QImage picture = kavro::res::readPicture(
        QString::fromLatin1(up ? kavro::res::kSpinUp : kavro::res::kSpinDown));
    QImage stencil(kArrowWidth, kArrowHeight, QImage::Format_ARGB32);
    stencil.fill(Qt::transparent);
    if (!picture.isNull()) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < std::min(picture.height(), kArrowHeight); ++y)
            for (int x = 0; x < std::min(picture.width(), kArrowWidth); ++x) {
                const QRgb c = picture.pixel(x, y);
                if (qAlpha(c) >= 128 && qGray(c) < 128) stencil.setPixel(x, y, qRgb(0, 0, 0));
            }
        return stencil;
    }
    for (int row = 0; row < 5; ++row) {
        const int y = up ? row : kArrowHeight - 1 - row;
        for (int x = 4 - row; x <= 4 + row; ++x) stencil.setPixel(x, y, qRgb(0, 0, 0));
    }
    return stencil;
}

const QImage& stencilFor(bool up) {
    static const QImage upStencil = arrowStencil(true);
    static const QImage downStencil = arrowStencil(false);
    return up ? upStencil : downStencil;
}

// The stencil in one colour.
QImage tinted(const QImage& stencil, const QColor& colour) {
    QImage image = stencil;
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

bool isPrintable(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent), WindowedControl(this) {
    setObjectName(name);
    setMouseTracking(true);  // the pointer shape changes over the arrows
    setTextMargins(0, 0, kButtonWidth + 1, 0);
    setAcceptDrops(false);  // the editor is refused: no text is dropped in
}

SpinEdit::~SpinEdit() = default;

void SpinEdit::setText(const QString& text) {
    if (text == this->text()) return;
    {
        const InsideQt inside(insideQt_);
        QLineEdit::setText(text);
    }
    reportChange();
}

int SpinEdit::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : MinValue;
}

void SpinEdit::setValue(int value) {
    setText(QString::number(clamp(value)));
}

int SpinEdit::clamp(int value) const {
    if (MinValue == MaxValue) return value;
    return std::max(MinValue, std::min(MaxValue, value));
}

void SpinEdit::reportChange() {
    if (text() == reported_) return;
    reported_ = text();
    if (OnChange) OnChange(this);
}

QRect SpinEdit::arrowRect(Arrow a) const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const int frame =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) : 0;
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    // One pixel short of the inside's right and bottom edges, as the window
    // library placed them.
    const QRect both(inside.right() - kButtonWidth, inside.top(), kButtonWidth,
                     inside.height() - 1);
    const int upHeight = both.height() / 2;
    switch (a) {
        case Arrow::Up:
            return QRect(both.left(), both.top(), both.width(), upHeight);
        case Arrow::Down:
            return QRect(both.left(), both.top() + upHeight, both.width(),
                         both.height() - upHeight);
        case Arrow::None:
            break;
    }
    return {};
}

QRect SpinEdit::upButtonRect() const {
    return arrowRect(Arrow::Up);
}
QRect SpinEdit::downButtonRect() const {
    return arrowRect(Arrow::Down);
}

SpinEdit::Arrow SpinEdit::arrowAt(const QPoint& pos) const {
    if (arrowRect(Arrow::Up).contains(pos)) return Arrow::Up;
    if (arrowRect(Arrow::Down).contains(pos)) return Arrow::Down;
    return Arrow::None;
}

bool SpinEdit::event(QEvent* e) {
    if (e->type() == QEvent::Timer &&
        static_cast<QTimerEvent*>(e)->timerId() == repeat_.timerId()) {
        if (insideQt_ == 0) Guarded([this] { repeatTick(); });  // never from inside Qt's own code
        return true;
    }
    switch (e->type()) {
        case QEvent::EnabledChange:
        case QEvent::Hide:
        case QEvent::WindowBlocked:
            // The release will not come: a held arrow lets go.
            stopRepeat();
            break;
        default:
            break;
    }
    const bool handled = [&] {
        const InsideQt inside(insideQt_);
        return QLineEdit::event(e);
    }();
    // Qt sends events of its own from inside its operations (an input method
    // query from setText, say); only the outermost event reports, after Qt
    // has finished, so that an error in OnChange is met outside Qt's own
    // code: reported below, or left to the caller of setText().
    if (insideQt_ > 0) return handled;
    // A change by the player: an error in OnChange ends the event here.
    const int step = std::exchange(pendingStep_, 0);
    Guarded([this, step] {
        if (step) setValue(Value() + step);
        reportChange();
    });
    return handled;
}

void SpinEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        pendingStep_ = e->key() == Qt::Key_Up ? 1 : -1;
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine)) {
        e->accept();  // refused without a word
        return;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Return ||
        e->key() == Qt::Key_Enter || isPrintable(e)) {
        Beep();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* e) {
    if (!e->commitString().isEmpty()) Beep();
    e->accept();
}

void SpinEdit::pressArrow(Arrow a) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    pressed_ = a;
    pointerOnPressed_ = true;
    repeat_.start(kRepeatDelay, this);
    update();
}

void SpinEdit::stopRepeat() {
    repeat_.stop();
    if (pressed_ != Arrow::None) {
        pressed_ = Arrow::None;
        update();
    }
}

void SpinEdit::repeatTick() {
    repeat_.start(kRepeatInterval, this);
    if (pressed_ == Arrow::None || !pointerOnPressed_) return;
    try {
        setValue(Value() + (pressed_ == Arrow::Up ? 1 : -1));
    } catch (...) {
        // The error report opens a window of its own and takes the release:
        // stop stepping rather than repeat the error.
        stopRepeat();
        throw;
    }
}

void SpinEdit::mousePressEvent(QMouseEvent* e) {
    const Arrow a = arrowAt(e->position().toPoint());
    if (a != Arrow::None) {
        if (e->button() == Qt::LeftButton) pressArrow(a);
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton) {
        e->accept();  // no pasting of the selection
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void SpinEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    // A quick second click on an arrow is one more press of it.
    if (arrowAt(e->position().toPoint()) != Arrow::None) {
        mousePressEvent(e);
        return;
    }
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

void SpinEdit::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (pressed_ != Arrow::None) {
        const bool on = arrowRect(pressed_).contains(pos);
        if (on != pointerOnPressed_) {
            pointerOnPressed_ = on;
            update();
        }
        e->accept();
        return;
    }
    setCursor(arrowAt(pos) != Arrow::None ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(e);
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (pressed_ != Arrow::None) {
        if (e->button() == Qt::LeftButton) {
            const Arrow a = pressed_;
            const bool on = arrowRect(a).contains(e->position().toPoint());
            stopRepeat();
            if (on) pendingStep_ = a == Arrow::Up ? 1 : -1;
        }
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton) {
        e->accept();  // X11 pastes the selection on the middle button's release
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void SpinEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;  // the focus comes back, it does not come from elsewhere
        default:
            // A click in the text places the caret right after this.
            selectAll();
            break;
    }
}

void SpinEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* undoAction = menu.addAction(QStringLiteral("&Annuler"));
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setEnabled(isUndoAvailable() && !isReadOnly());
    menu.addSeparator();
    QAction* copyAction = menu.addAction(QStringLiteral("Co&pier"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelectedText() && echoMode() == QLineEdit::Normal);
    QAction* deleteAction = menu.addAction(QStringLiteral("&Supprimer"));
    deleteAction->setShortcut(QKeySequence::Delete);
    deleteAction->setEnabled(hasSelectedText() && !isReadOnly());
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(QStringLiteral("&Tout sélectionner"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!text().isEmpty());

    // The chosen entry acts after the menu has closed, so that the change it
    // makes is reported by event() like any other change by the player.
    QAction* chosen = menu.exec(e->globalPos());
    if (!chosen) return;
    if (chosen == undoAction)
        undo();
    else if (chosen == copyAction)
        copy();
    else if (chosen == deleteAction)
        del();
    else if (chosen == selectAllAction)
        selectAll();
}

void SpinEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    drawArrowButton(p, Arrow::Up);
    drawArrowButton(p, Arrow::Down);
}

void SpinEdit::drawArrowButton(QPainter& p, Arrow a) const {
    const QRect r = arrowRect(a);
    const bool sunken = pressed_ == a && pointerOnPressed_;
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&p, r, palette(), sunken, &face);

    const QImage& stencil = stencilFor(a == Arrow::Up);
    QPoint at(r.left() + (r.width() - kArrowWidth) / 2, r.top() + (r.height() - kArrowHeight) / 2);
    if (sunken) at += QPoint(1, 1);
    if (isEnabled()) {
        // Black, unless the desktop's button face is too dark for it to read.
        p.drawImage(at, tinted(stencil, readableTextOn(face.color(), Qt::black)));
    } else {
        // Greyed as the window library greys: a light copy one pixel down
        // and right under the shadow-coloured triangle.
        p.drawImage(at + QPoint(1, 1), tinted(stencil, palette().color(QPalette::Light)));
        p.drawImage(at, tinted(stencil, palette().color(QPalette::Dark)));
    }
}

}  // namespace platform
