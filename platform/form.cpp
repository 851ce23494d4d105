#include "platform/form.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/drag_controller.h"

namespace platform {

Form::Form(QWidget* parent) : QWidget(parent), drag_(new DragController(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Form::~Form() = default;

void Form::setColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    update();
}

void Form::registerControl(GraphicControl* c) { controls_.push_back(c); }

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

void Form::repaintNow() { repaint(); }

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
}

void Form::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        GraphicControl* c = controlAt(e->position().toPoint());
        if (c && c->dragMode() == DragMode::dmAutomatic) {
            drag_->begin(c, e->position().toPoint());
            return;
        }
    }
    QWidget::mousePressEvent(e);
}

void Form::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void Form::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) {
        e->ignore();
        return;
    }
    CloseAction action = CloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == CloseAction::caNone) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace platform
