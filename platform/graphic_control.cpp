/*
 * Keeps a windowless control's rectangle, visibility and enabled state, asking its form to repaint
 * the covered area on each change.
 */
#include "platform/graphic_control.h"

#include "platform/form.h"

namespace platform {

GraphicControl::GraphicControl(Form* owner, const QString& name, const QRect& bounds)
    : QObject(owner), form_(owner), bounds_(bounds) {
    setObjectName(name);
    form_->registerControl(this);
}

GraphicControl::~GraphicControl() {
    form_->unregisterControl(this);
}

void GraphicControl::setBoundsRect(const QRect& r) {
    if (r == bounds_) return;
    // Invalidating before and after the move repaints both the vacated and the new area.
    invalidate();
    bounds_ = r;
    invalidate();
}

void GraphicControl::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidate();
}

void GraphicControl::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    invalidate();
}

void GraphicControl::invalidate() {
    form_->update(boundsRect());
}

}  // namespace platform
