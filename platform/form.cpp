#include "platform/form.h"

#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/drag_controller.h"
#include "platform/guarded.h"

namespace platform {

namespace {

// The part of the window that an expose event brings back on the screen.
// Qt would have a widget handle paint events instead, but it serves an
// uncovered part from the backing store without any: the event's region is
// the only word of which part that is.
const QRegion& exposedRegion(const QExposeEvent& e) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return e.region();
    QT_WARNING_POP
}

}  // namespace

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

QColor Form::textColor() const {
    return textGround_ ? readableTextOn(toQColor(*textGround_), clWindowText()) : clWindowText();
}

void Form::setTextGround(TColor c) {
    if (c == textGround_) return;
    textGround_ = c;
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

QObject* Form::FindComponent(const QString& name) const {
    for (GraphicControl* c : controls_)
        if (c->objectName() == name) return c;
    return findChild<QWidget*>(name);
}

// QWidget::repaint() paints into the backing store and flushes it to the
// window system before returning: on xcb the picture is on the X server's
// screen with no event handled afterwards (tst_form_screen checks this).
void Form::repaintNow() {
    if (!frozen_.empty() && !windowedControlsFrozen()) thawWindowedControls();
    if (frozen_.empty()) freezeWindowedControls();
    repaint();
}

bool Form::windowedControlsFrozen() const {
    return !frozen_.empty() &&
           std::all_of(frozen_.begin(), frozen_.end(), [](const Frozen& f) { return f.current(); });
}

Form::Look Form::lookOf(const QWidget& w) {
    return Look{w.isEnabled(),
                w.isVisible(),
                w.hasFocus(),
                w.property("down").toBool(),
                w.geometry(),
                w.property("text").toString()};
}

void Form::freezeWindowedControls() {
    // A picture of each control alone, on a clear ground: painted over the
    // form's new colour it gives what the control would paint there.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(this) || w->size().isEmpty()) continue;
        const qreal ratio = devicePixelRatioF();
        QImage picture((QSizeF(w->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QWidget::RenderFlags flags;
        if (w->testAttribute(Qt::WA_OpaquePaintEvent) || w->autoFillBackground())
            flags |= QWidget::DrawWindowBackground;
        w->render(&picture, QPoint(), QRegion(), flags);
        w->installEventFilter(this);
        frozen_.push_back(Frozen{w, std::move(picture), lookOf(*w)});
    }
    if (frozen_.empty()) return;
    // Dropped once the event loop runs again: events may change the controls.
    QTimer::singleShot(0, this, [this] { thawWindowedControls(); });
}

void Form::thawWindowedControls() {
    const std::vector<Frozen> frozen = std::move(frozen_);
    frozen_.clear();
    for (const Frozen& f : frozen) {
        if (!f.widget) continue;
        f.widget->removeEventFilter(this);
        // Whatever changed meanwhile is painted by the control itself.
        f.widget->update();
    }
}

void Form::CanvasCopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect) {
    if (!isVisible()) return;
    // Only the part of sourceRect inside the picture is copied, each pixel
    // to the place it would have had, and nothing outside dest or the window.
    const QRect from = sourceRect & source.rect();
    const QPoint shift = dest.topLeft() - sourceRect.topLeft();
    const QRect to = from.translated(shift) & dest & rect();
    if (to.isEmpty()) return;
    // The windowed controls are drawn into the same window: keep off them.
    QRegion visible(to);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && w->isVisible()) visible -= w->geometry();
    }
    if (x11Copy_.copy(*this, source, to.translated(-shift), to.topLeft(), visible)) {
        copied_ += to;
        return;
    }
    // An opaque picture: the copy replaces the pixels, whatever the source's alpha.
    if (source.cacheKey() != copySourceKey_ || copySource_.isNull()) {
        copySource_ = source.convertToFormat(QImage::Format_RGB32);
        copySourceKey_ = source.cacheKey();
    }
    blit_ = Blit{to, copySource_.copy(to.translated(-shift))};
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

bool Form::CloseQuery() {
    if (closing_) return false;
    const QScopedValueRollback<bool> asking(closing_, true);
    bool canClose = true;
    if (OnCloseQuery && !Guarded([this, &canClose] { OnCloseQuery(this, canClose); }))
        canClose = false;
    return canClose;
}

void Form::closeEvent(QCloseEvent* e) {
    // A close event arrives accepted: an error in either handler must turn
    // it down, not let the window close half-handled.
    if (closing_ || !CloseQuery()) {
        e->ignore();
        return;
    }
    const QScopedValueRollback<bool> handling(closing_, true);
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
    watchWindow();
    QWidget::showEvent(e);
}

void Form::watchWindow() {
    QWindow* window = windowHandle();
    if (!window || window == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    window->installEventFilter(this);
    watchedWindow_ = window;
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Paint && !frozen_.empty()) {
        for (const Frozen& f : frozen_) {
            if (f.widget != watched) continue;
            if (!f.current()) {  // changed since its picture: it paints itself
                thawWindowedControls();
                break;
            }
            QPainter painter(f.widget);
            painter.setClipRegion(static_cast<QPaintEvent*>(e)->region());
            painter.drawImage(0, 0, f.picture);
            return true;
        }
    }
    if (watched == windowHandle()) {
        if (e->type() == QEvent::Expose && !copied_.isEmpty()) {
            // Only the part of a copy that was uncovered is lost: a dialog
            // that closes over another part of the window leaves the copy
            // drawn.
            const QRegion lost = copied_ & exposedRegion(*static_cast<QExposeEvent*>(e));
            if (!lost.isEmpty()) update(lost);
        }
        // A close request that reaches the platform window while the
        // question is open: the window manager's, or QWindow::close() by
        // any road, which Qt lets through to a window that the question
        // blocks once a close of the same window has begun. Qt would accept
        // it without asking, since the window is already closing, and
        // destroy the platform window under the open question.
        if (e->type() == QEvent::Close && closing_) {
            e->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace platform
