#pragma once
// Drag and drop between controls of a form. At most one drag runs at a time.
//
// A left press on a graphic control whose dragMode() is dmAutomatic starts a
// drag at once. While it runs the drag holds the mouse capture and sees every
// mouse and key event of the program first, so nothing else reaches a control.
// At the start and at every pointer movement it searches the target under the
// pointer and asks it through OnDragOver (leave the old one, enter the new
// one, then move); only graphic controls take drops: a windowed control, the
// form or a graphic control without the handler answers no. The pointer
// shows crDrag() for a yes and crNoDrop() for a no. Releasing the left
// button, or releasing the right button, ends it as a release; Escape,
// another window taking the capture or the activation, the form being hidden
// or blocked by a modal window, and CancelDrag() end it as a cancel. At the
// end, in this order: the capture is given up, the target is asked once more
// (leave), the pointer is put back, the drag state is cleared, and only
// then, for a release whose last answer was yes, the target's OnDragDrop
// runs, so that whatever the drop opens finds no drag running. An error
// thrown by OnDragOver or OnDragDrop is shown by the standard error report
// (guarded.h), which cancels the drag; it never leaves the controller.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "platform/graphic_control.h"

namespace platform {

class Form;

class DragController : public QObject {
    Q_OBJECT
public:
    explicit DragController(Form* form);
    ~DragController() override;

    bool dragging() const { return active_; }
    // The dragged control while a drag runs, else nullptr.
    GraphicControl* source() const { return active_ ? source_.data() : nullptr; }
    // The control found under the pointer at the last movement: a graphic
    // control, a windowed control (child widget of a form) or a form; nullptr
    // when there is none (outside the program's windows) or no drag runs.
    QObject* target() const { return active_ ? target_.data() : nullptr; }
    // The target's last answer, which the pointer shows: true while the drag
    // pointer is up, false while the no-drop pointer is.
    bool showsDropAllowed() const { return active_ && accepted_; }

    // The drag running in the program, or nullptr.
    static DragController* current();

    // Starts a drag of `control` with the pointer at `pos` (form coordinates).
    // Does nothing while a drag of this form runs.
    void begin(GraphicControl* control, const QPoint& pos);
    // Ends a running drag without a drop.
    void cancel();

    // The drop target at a point of the screen: the window of the program
    // under it (a disabled windowed control passes the point to its parent);
    // in a form, the windowed control under it or else the topmost visible and
    // enabled graphic control whose rectangle holds it, or else the form
    // itself. nullptr outside the program's windows.
    static QObject* findTarget(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(const QPoint& globalPos);
    void end(bool release);
    void clearState();
    // Calls the target's drag-over handler with the last position; a target
    // without one (anything but a graphic control that has one) answers no
    // without any call.
    bool ask(QObject* target, DragState state);
    void setAnswer(bool accepted);
    QPoint localPosition(QObject* target) const;

    Form* form_;
    bool active_ = false;
    bool ending_ = false;
    bool accepted_ = false;
    QPointer<GraphicControl> source_;
    QPointer<QObject> target_;
    QPoint position_;  // screen coordinates of the last movement
};

// Ends any drag in progress without a drop (a message dialog opening does).
void CancelDrag();

}  // namespace platform
