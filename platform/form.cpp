#include "platform/form.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/drag_controller.h"
#include "platform/guarded.h"

namespace platform {

Form::Form(QWidget* parent) : QWidget(parent), drag_(new DragController(this)) {
    // The background is painted in full by paintEvent; letting Qt clear it
    // first would only cost time in the celebration flash.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Form::~Form() {
    drag_->cancel();
    // Controls made on the heap are our QObject children and would otherwise
    // be deleted by ~QObject, after controls_ is gone, and unregister from a
    // dead form. Deleting them here keeps their unregistering safe.
    const std::vector<GraphicControl*> remaining = controls_;
    for (GraphicControl* c : remaining) delete c;
}

void Form::setColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    update();
}

void Form::registerControl(GraphicControl* c) {
    controls_.push_back(c);
}

void Form::unregisterControl(GraphicControl* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

GraphicControl* Form::controlAt(const QPoint& p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->boundsRect().contains(p)) return *it;
    return nullptr;
}

GraphicControl* Form::controlAtAnyState(const QPoint& p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Visible() && (*it)->boundsRect().contains(p)) return *it;
    return nullptr;
}

QObject* Form::FindComponent(const QString& name) const {
    for (GraphicControl* c : controls_)
        if (c->objectName() == name) return c;
    return findChild<QWidget*>(name);
}

// QWidget::repaint() paints into the backing store and flushes it to the
// window system before returning: on xcb the picture is on the X server's
// screen with no event handled afterwards (tst_form_screen checks this).
void Form::repaintNow() {
    repaint();
}

void Form::CanvasCopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
    if (!isVisible()) return;
    // Only the part of sourceRect inside the picture is copied, each pixel
    // to the place it would have had, and nothing outside dest or the window.
    const QRect from = sourceRect & source.rect();
    const QPoint shift = dest.topLeft() - sourceRect.topLeft();
    const QRect to = from.translated(shift) & dest & rect();
    if (to.isEmpty()) return;
    // An opaque picture: the copy replaces the pixels, whatever the source's alpha.
    blit_ = Blit{to, source.copy(to.translated(-shift)).convertToFormat(QImage::Format_RGB32)};
    repaint(to);
    blit_.reset();
}

void Form::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(e->rect(), toQColor(color_));
    for (GraphicControl* c : controls_) {
        if (!c->Visible() || !c->boundsRect().intersects(e->rect())) continue;
        painter.save();
        painter.setClipRect(c->boundsRect() & e->rect());
        c->paint(painter);
        painter.restore();
    }
    copied_ -= e->region();
    if (blit_) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(blit_->dest.topLeft(), blit_->picture);
        copied_ += blit_->dest;
    }
}

void Form::startDragAt(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    GraphicControl* c = controlAt(pos);
    if (!c || c->dragMode() != DragMode::dmAutomatic) return;
    e->accept();
    drag_->begin(c, pos);
}

void Form::mousePressEvent(QMouseEvent* e) {
    e->ignore();
    startDragAt(e);
    if (!e->isAccepted()) QWidget::mousePressEvent(e);
}

// Qt delivers the second press of a double click as a press followed by a
// double-click event; a drag begun by that press swallows the latter. Where
// a platform sends the double-click alone, it starts the drag itself.
void Form::mouseDoubleClickEvent(QMouseEvent* e) {
    e->ignore();
    if (!drag_->dragging()) startDragAt(e);
    if (!e->isAccepted()) QWidget::mouseDoubleClickEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // A close event arrives accepted: an error in either handler must turn
    // it down, not let the window close half-handled.
    bool canClose = true;
    if (OnCloseQuery && !Guarded([this, &canClose] { OnCloseQuery(this, canClose); }))
        canClose = false;
    if (!canClose) {
        e->ignore();
        return;
    }
    CloseAction action = CloseAction::caHide;
    if (OnClose && !Guarded([this, &action] { OnClose(this, action); }))
        action = CloseAction::caNone;
    if (action == CloseAction::caNone) {
        e->ignore();
        return;
    }
    e->accept();
}

void Form::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        for (GraphicControl* c : controls_) c->formFontChanged();
    QWidget::changeEvent(e);
}

void Form::showEvent(QShowEvent* e) {
    // Uncovering the window is served from the backing store without a
    // paint; a block copy must still be wiped then, as by any repaint.
    if (!watchingWindow_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        watchingWindow_ = true;
    }
    QWidget::showEvent(e);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose && watched == windowHandle() && !copied_.isEmpty())
        update(copied_);
    return QWidget::eventFilter(watched, e);
}

}  // namespace platform
