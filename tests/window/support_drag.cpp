/*
 * Drives the main window through its QWindow with synthetic mouse and key events, and reads back
 * what the drag tests compare: piece lines, the override pointer and paint counts. Player keeps
 * the last pointer position itself. press moves there first only when the point differs, glideTo
 * interpolates from it, and release happens at it; click and dragAndDrop are built from these.
 * SetUpWindowTests installs a message filter that passes every other message on to the handler it
 * replaced. PaintCounter filters paint events on the form and on its children.
 */
#include "support_drag.h"

#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/cursors.h"
#include "platform/graphic_control.h"
#include "window/unit1.h"

namespace kavro::test {

namespace {

// The handler that was in place before ours. A non-null value also marks the install as done.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform has no pointer to grab and says so at every grab;
// Qt Test warns of every event it sends beyond a window's size, which is
// what the tests that leave the window mean to do.
void hushExpectedMessages(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    // Only these two expected texts are dropped; every other message goes on to the earlier
    // handler unchanged.
    if (message.contains(QLatin1String("does not support grabbing the mouse")) ||
        message.contains(QLatin1String("occurs outside target window")))
        return;
    previousHandler(type, context, message);
}

}  // namespace

void SetUpWindowTests() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    // The guard matters. A second install would return hushExpectedMessages as the previous
    // handler, so every message it passes on would call itself without end.
    if (!previousHandler) previousHandler = qInstallMessageHandler(hushExpectedMessages);
}

// windowHandle() exists only once the widget has its native window, as after show(). The fixture
// builds the Player after the window is active.
Player::Player(QWidget& window) : window_(window.windowHandle()) {
    Q_ASSERT(window_);
}

void Player::press(const QPoint& at, Qt::MouseButton button) {
    // A fresh Player stands at (0,0), so a first press there sends no move.
    if (at != position_) moveTo(at);
    QTest::mousePress(window_, button, {}, at);
}

void Player::moveTo(const QPoint& to) {
    position_ = to;
    QTest::mouseMove(window_, to);
}

// Example: from (0,0) to (60,30) in 6 steps, f=1/6 gives (10,5) and f=1 gives exactly (60,30).
// With steps of 0 or less, no movement is sent.
void Player::glideTo(const QPoint& to, int steps) {
    const QPoint from = position_;
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        moveTo(QPoint(int(std::lround(from.x() + f * (to.x() - from.x()))),
                      int(std::lround(from.y() + f * (to.y() - from.y())))));
    }
}

// The release takes no point: it lands wherever the last press or move left the pointer.
void Player::release(Qt::MouseButton button) {
    QTest::mouseRelease(window_, button, {}, position_);
}

void Player::click(const QPoint& at) {
    press(at);
    release();
}

void Player::dragAndDrop(const QPoint& from, const QPoint& to) {
    press(from);
    glideTo(to);
    release();
}

void Player::key(Qt::Key key) {
    QTest::keyClick(window_, key);
}

QPoint MiddleOf(const platform::GraphicControl& control) {
    return control.boundsRect().center();
}

QPoint MiddleOf(const QWidget& child) {
    return child.geometry().center();
}

// One line per piece, in the board's own order. Hidden pieces still show their link and their drag
// mark.
QStringList Pieces(const kavro::TForm1& form) {
    QStringList out;
    for (const kavro::Piece& p : form.game().board().pieces()) {
        QString line = QString("%1 ").arg(QChar(p.letter));
        line += p.visible ? QString("%1,%2").arg(p.left).arg(p.top) : QString("hidden");
        line += QString(" %1").arg(QString::fromStdString(p.link));
        if (p.draggable) line += QStringLiteral(" drag");
        out << line;
    }
    return out;
}

// Only the two known pointers are told apart; any other override cursor reads "other".
QString PointerShown() {
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (!shown) return QStringLiteral("none");
    if (platform::sameCursor(*shown, platform::crDrag())) return QStringLiteral("drag");
    if (platform::sameCursor(*shown, platform::crNoDrop())) return QStringLiteral("no-drop");
    return QStringLiteral("other");
}

// Only the children present at construction are watched; widgets created later are not counted.
PaintCounter::PaintCounter(kavro::TForm1& form) : form_(form) {
    watched_.push_back(&form);
    for (QWidget* child : form.findChildren<QWidget*>()) watched_.push_back(child);
    for (QObject* o : watched_) o->installEventFilter(this);
}

PaintCounter::~PaintCounter() {
    for (QObject* o : watched_) o->removeEventFilter(this);
}

// Returning false lets every paint go ahead. The colour is recorded only when the form itself
// paints, not its children.
bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++count;
        if (watched == &form_) formColours.push_back(form_.Color());
    }
    return false;
}

}  // namespace kavro::test
