#include "platform/drag_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/cursors.h"
#include "platform/form.h"
#include "platform/guarded.h"

namespace platform {

namespace {
DragController* running = nullptr;
}

DragController::DragController(Form* form) : QObject(form), form_(form) {}

DragController::~DragController() {
    // Normally the form cancels first; this only keeps the program's
    // pointer and event routing sound if it did not.
    if (active_) clearState();
}

DragController* DragController::current() {
    return running;
}

void DragController::begin(GraphicControl* control, const QPoint& pos) {
    if (active_ || !control) return;
    if (running) running->cancel();
    active_ = true;
    running = this;
    source_ = control;
    target_ = nullptr;
    accepted_ = false;
    QGuiApplication::setOverrideCursor(crNoDrop());
    // Installed last, the filter runs before every other application filter
    // (hints, accelerators), so while the drag runs they see no input.
    qApp->installEventFilter(this);
    form_->grabMouse();
    Guarded([this, pos] { moveTo(form_->mapToGlobal(pos)); });
}

void DragController::cancel() {
    end(false);
}

void CancelDrag() {
    if (running) running->cancel();
}

QObject* DragController::findTarget(const QPoint& globalPos) {
    QWidget* w = QApplication::widgetAt(globalPos);
    // A disabled windowed control takes no mouse: the point is its parent's.
    while (w && !w->isWindow() && !w->isEnabled()) w = w->parentWidget();
    if (!w) return nullptr;
    // Within a form the target is one of its own controls, not a part of one
    // (the editor inside a selector counts as the selector).
    QWidget* control = w;
    for (QWidget* p = w;; p = p->parentWidget()) {
        if (auto* form = qobject_cast<Form*>(p)) {
            if (p != w) return control;
            if (GraphicControl* c = form->controlAt(form->mapFromGlobal(globalPos))) return c;
            return form;
        }
        if (p->isWindow()) return p;  // a window of the program that is no form
        control = p;
    }
}

QPoint DragController::localPosition(QObject* target) const {
    if (auto* c = qobject_cast<GraphicControl*>(target))
        return c->form()->mapFromGlobal(position_) - c->boundsRect().topLeft();
    if (auto* w = qobject_cast<QWidget*>(target)) return w->mapFromGlobal(position_);
    return position_;
}

bool DragController::ask(QObject* target, DragState state) {
    auto* c = qobject_cast<GraphicControl*>(target);
    if (!c || !c->OnDragOver) return false;
    const QPoint at = localPosition(target);
    bool accept = true;
    c->OnDragOver(target, source_.data(), at.x(), at.y(), state, accept);
    return accept;
}

void DragController::setAnswer(bool accepted) {
    if (accepted == accepted_) return;
    accepted_ = accepted;
    QGuiApplication::changeOverrideCursor(accepted ? crDrag() : crNoDrop());
}

void DragController::moveTo(const QPoint& globalPos) {
    if (!source_) {  // the dragged control is gone: nothing left to drop
        end(false);
        return;
    }
    position_ = globalPos;
    QObject* found = findTarget(globalPos);
    if (found != target_) {
        if (target_) ask(target_, DragState::dsDragLeave);
        if (!active_ || ending_) return;  // a handler ended the drag
        target_ = found;
        if (target_) ask(target_, DragState::dsDragEnter);
        if (!active_ || ending_) return;
    }
    const bool answer = target_ ? ask(target_, DragState::dsDragMove) : false;
    if (!active_ || ending_) return;
    setAnswer(answer);
}

void DragController::clearState() {
    QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    active_ = false;
    ending_ = false;
    accepted_ = false;
    source_ = nullptr;
    target_ = nullptr;
    if (running == this) running = nullptr;
}

void DragController::end(bool release) {
    if (!active_ || ending_) return;
    ending_ = true;
    if (QWidget::mouseGrabber() == form_) form_->releaseMouse();

    const QPointer<QObject> target = target_;
    const QPointer<GraphicControl> source = source_;
    bool drop = false;
    QPoint at;
    bool failed = false;
    QString error;
    // Without the dragged control there is nothing to ask a target about.
    if (target && source) {
        try {
            drop = ask(target, DragState::dsDragLeave) && release;
        } catch (...) {
            failed = true;
            error = CurrentErrorMessage();
        }
        at = localPosition(target);
    }
    clearState();
    // A failed last answer ends the drag without a drop; the report finds
    // no drag running.
    if (failed) {
        ReportError(error);
        return;
    }

    if (!drop || !target || !source) return;
    auto* c = qobject_cast<GraphicControl*>(target.data());
    const DragDropEvent handler = c ? c->OnDragDrop : DragDropEvent();
    if (handler) Guarded([&] { handler(target.data(), source.data(), at.x(), at.y()); });
}

bool DragController::eventFilter(QObject* watched, QEvent* event) {
    if (!active_ || ending_) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // Each mouse event passes the window before its widget; handle it once.
            if (!watched->isWidgetType()) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            mouse->accept();
            if (QWidget::mouseGrabber() != form_) {  // another window took the capture
                end(false);
            } else if (event->type() == QEvent::MouseMove) {
                // A failed answer is reported, which cancels the drag.
                Guarded([this, mouse] { moveTo(mouse->globalPosition().toPoint()); });
            } else if (event->type() == QEvent::MouseButtonRelease &&
                       (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)) {
                end(true);
            }
            return true;
        }
        case QEvent::KeyPress:
            event->accept();
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) end(false);
            return true;
        case QEvent::ShortcutOverride:  // claimed, so that no shortcut fires meanwhile
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
            event->accept();
            return watched->isWidgetType() || event->type() == QEvent::ShortcutOverride;
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked:
        case QEvent::Hide:
            if (watched == form_) end(false);
            return false;
        default:
            return false;
    }
}

}  // namespace platform
