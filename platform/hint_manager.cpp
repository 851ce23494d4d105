#include "platform/hint_manager.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/graphic_control.h"
#include "platform/hint_window.h"
#include "platform/windowed_control.h"

namespace platform {

namespace {

HintManager* theManager = nullptr;

QString shownPart(const QString& hint) {
    return hint.section(u'|', 0, 0);
}

// The top-level widget that an event's receiver belongs to. Qt hands the
// pointer's moves first to the native window, and to a widget only when it
// tracks the mouse, so both are looked at.
QWidget* topLevelOf(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) return w;
    }
    return nullptr;
}

bool isTopLevelReceiver(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->isWindow();
    return qobject_cast<QWindow*>(receiver) != nullptr;
}

}  // namespace

HintManager::HintManager(QObject* parent) : QObject(parent) {
    theManager = this;
    QCoreApplication::instance()->installEventFilter(this);
}

HintManager::~HintManager() {
    if (theManager == this) theManager = nullptr;
}

HintManager* HintManager::instance() {
    return theManager;
}

HintManager::Target HintManager::hintTargetAt(QWidget* window, const QPoint& globalPos) {
    if (!window) return {};
    const QPoint local = window->mapFromGlobal(globalPos);
    if (!window->rect().contains(local)) return {};

    // A disabled windowed control takes no mouse: what lies beneath counts.
    QWidget* w = window->childAt(local);
    while (w && w != window && !w->isEnabled()) w = w->parentWidget();

    if (!w || w == window) {
        auto* form = qobject_cast<Form*>(window);
        GraphicControl* g = form ? form->controlAtAnyState(local) : nullptr;
        // A graphic control's parent is the form, which shows no hint.
        if (!g || !g->hintShown()) return {};
        const QString text = shownPart(g->Hint);
        if (text.isEmpty()) return {};
        return {g, text};
    }

    for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        if (!effectiveShowHint(c)) continue;
        for (QWidget* h = c; h && !h->isWindow(); h = h->parentWidget()) {
            const WindowedControl* wc = asWindowedControl(h);
            if (wc && !wc->Hint.isEmpty()) {
                const QString text = shownPart(wc->Hint);
                if (text.isEmpty()) return {};
                return {c, text};
            }
        }
        return {};
    }
    return {};
}

bool HintManager::hintVisible() const {
    return hint_ && hint_->isVisible();
}

QString HintManager::hintText() const {
    return hintVisible() ? hint_->text() : QString();
}

QPoint HintManager::hintPos() const {
    return hint_ ? hint_->pos() : QPoint();
}

void HintManager::cancelHint() {
    showTimer_.stop();
    hideTimer_.stop();
    hideWindow();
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
            QWidget* window = topLevelOf(watched);
            if (window && window != hint_.get()) pointerAt(window, me->globalPosition().toPoint());
            break;
        }
        case QEvent::Enter: {
            // The pointer came onto a window or a control without moving
            // over it, which brings no move: a window above it closed, or it
            // left and came back at the same pixel.
            pointerCameIn(watched, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
            break;
        }
        case QEvent::Leave:
            if (isTopLevelReceiver(watched) && topLevelOf(watched) != hint_.get()) pointerOutside();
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
    if (!window || window == hint_.get()) return;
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
    auto* form = qobject_cast<Form*>(window);
    if (form && form->drag().dragging()) {
        cancelHint();
        return;
    }
    window_ = window;
    moveOnto(hintTargetAt(window, globalPos));
}

void HintManager::pointerOutside() {
    moveOnto({});
}

void HintManager::moveOnto(const Target& target) {
    if (target.control == control_) {
        if (!control_) reshow_ = false;  // still on a place without a hint
        return;
    }
    showTimer_.stop();
    hideTimer_.stop();
    hideWindow();
    control_ = target.control;
    text_ = target.text;
    if (!control_) {
        reshow_ = false;
        return;
    }
    if (reshow_)
        showNow();
    else
        showTimer_.start(kHintPause, this);
}

void HintManager::showNow() {
    showTimer_.stop();
    if (!control_ || !window_) return;
    if (!hint_) hint_ = std::make_unique<HintWindow>();
    hint_->showHint(text_, pointer_ + QPoint(0, kHintOffsetY), window_->font());
    reshow_ = true;
    hideTimer_.start(kHintHidePause, this);
}

void HintManager::hideWindow() {
    if (hint_) hint_->hide();
}

void HintManager::timerEvent(QTimerEvent* e) {
    if (e->timerId() == showTimer_.timerId()) {
        showTimer_.stop();
        // The control may have changed under a resting pointer (disabled by
        // the game, say) or a drag may have begun: look again.
        auto* form = qobject_cast<Form*>(window_.data());
        if (form && form->drag().dragging()) {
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
    } else if (e->timerId() == hideTimer_.timerId()) {
        hideTimer_.stop();
        hideWindow();  // the control stays: no new hint until the pointer moves on
    } else {
        QObject::timerEvent(e);
    }
}

}  // namespace platform
