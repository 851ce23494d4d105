#include "platform/drag_controller.h"

#include "platform/form.h"

namespace platform {

namespace {
DragController* active = nullptr;
}

DragController::DragController(Form* form) : QObject(form), form_(form) {}

DragController::~DragController() {
    if (active == this) active = nullptr;
}

void DragController::begin(GraphicControl* control, const QPoint& /*pos*/) {
    source_ = control;
    active = this;
}

void DragController::cancel() {
    source_ = nullptr;
    if (active == this) active = nullptr;
}

void CancelDrag() {
    if (active) active->cancel();
}

}  // namespace platform
