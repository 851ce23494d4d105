#include "platform/hint_manager.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/windowed_control.h"

namespace platform {

namespace {

HintManager* theManager = nullptr;

// The top-level widget that an event's receiver belongs to. Qt hands the
// pointer's moves first to the native window, and to a widget only when it
// tracks the mouse, so both are looked at. Tool tips do not count.
QWidget* topLevelOf(QObject* receiver) {
    QWidget* window = nullptr;
    if (receiver->isWidgetType()) {
        window = static_cast<QWidget*>(receiver)->window();
    } else if (auto* handle = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle) window = w;
    }
    return window && window->windowType() != Qt::ToolTip ? window : nullptr;
}

bool isTopLevelReceiver(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->isWindow();
    return qobject_cast<QWindow*>(receiver) != nullptr;
}

bool dragging(QWidget* window) {
    auto* form = qobject_cast<Form*>(window);
    return form && form->drag().dragging();
}

// QToolTip::hideText() lets the tip linger a moment; a hint goes at once.
void hideHint() {
    if (!QToolTip::isVisible()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowType() == Qt::ToolTip && w->isVisible()) {
            w->close();
            w->deleteLater();
        }
    }
}

}  // namespace

HintManager::HintManager(QObject* parent) : QObject(parent) {
    theManager = this;
    QCoreApplication::instance()->installEventFilter(this);
}

HintManager::~HintManager() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    if (theManager == this) theManager = nullptr;
}

HintManager* HintManager::instance() {
    return theManager;
}

HintManager::Target HintManager::hintTargetAt(QWidget* window, const QPoint& globalPos) {
    if (!window) return {};
    const QPoint local = window->mapFromGlobal(globalPos);
    if (!window->rect().contains(local)) return {};
    // The first windowed control up from the widget under the pointer decides.
    for (QWidget* w = window->childAt(local); w && w != window; w = w->parentWidget()) {
        const WindowedControl* c = asWindowedControl(w);
        if (!c) continue;
        if (!w->isEnabled() || !c->ShowHint || c->Hint.isEmpty()) return {};
        return {w, c->Hint};
    }
    return {};
}

void HintManager::cancelHint() {
    showTimer_.stop();
    hideHint();
    control_ = nullptr;
    text_.clear();
    reshow_ = false;
}

bool HintManager::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseMove: {
            const auto* me = static_cast<QMouseEvent*>(e);
            if (me->buttons() != Qt::NoButton) {
                cancelHint();
                break;
            }
            if (QWidget* window = topLevelOf(watched))
                pointerAt(window, me->globalPosition().toPoint());
            break;
        }
        case QEvent::Enter:
            // The pointer came onto a window or a control without moving
            // over it, which brings no move: a window above it closed, or it
            // left and came back at the same pixel.
            pointerCameIn(watched, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
            if (isTopLevelReceiver(watched) && topLevelOf(watched)) moveOnto({});
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            cancelHint();
            break;
        default:
            break;
    }
    return false;
}

void HintManager::pointerCameIn(QObject* receiver, const QPoint& globalPos) {
    QWidget* window = topLevelOf(receiver);
    if (!window) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        cancelHint();
        return;
    }
    // Only where the pointer is over that window indeed, not over another
    // window of ours in front of it.
    if (QApplication::topLevelAt(globalPos) != window) return;
    pointerAt(window, globalPos);
}

void HintManager::pointerAt(QWidget* window, const QPoint& globalPos) {
    pointer_ = globalPos;
    if (dragging(window)) {
        cancelHint();
        return;
    }
    window_ = window;
    moveOnto(hintTargetAt(window, globalPos));
}

void HintManager::moveOnto(const Target& target) {
    if (target.control == control_) {
        if (!control_) reshow_ = false;  // still on a place without a hint
        return;
    }
    showTimer_.stop();
    hideHint();
    control_ = target.control;
    text_ = target.text;
    if (!control_) {
        reshow_ = false;
        return;
    }
    // A re-show waits only for the event that brought the pointer here to be
    // done with: Qt tells the control left that the pointer has gone after
    // the move itself, and QToolTip takes that word as its cue to fade out.
    showTimer_.start(reshow_ ? 0 : kHintPause, this);
}

void HintManager::showNow() {
    showTimer_.stop();
    if (!control_) return;
    // QToolTip places it just below the pointer and hides it after its time.
    QToolTip::showText(pointer_, text_, control_, QRect(), kHintHidePause);
    reshow_ = true;
}

void HintManager::timerEvent(QTimerEvent* e) {
    if (e->timerId() != showTimer_.timerId()) {
        QObject::timerEvent(e);
        return;
    }
    showTimer_.stop();
    // The control may have changed under a resting pointer (disabled by the
    // game, say) or a drag may have begun: look again.
    if (dragging(window_)) {
        cancelHint();
        return;
    }
    const Target now = hintTargetAt(window_, pointer_);
    if (now.control != control_) {
        moveOnto(now);
        return;
    }
    text_ = now.text;
    showNow();
}

}  // namespace platform
