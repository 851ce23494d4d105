#include "platform/form.h"

#include <xcb/xcb.h>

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
#include <bit>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/drag_controller.h"
#include "platform/guarded.h"

namespace platform {

namespace {

// The program's X connection, or nullptr when it does not run on X.
xcb_connection_t* xConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether the X window's pixels are laid out as a Format_RGB32 picture's on
// this machine: 24-bit true colour in 32-bit little-endian words, red in the
// third byte and blue in the first, rows padded to 32 bits.
bool takesRgb32(xcb_connection_t* c, xcb_window_t window) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    const xcb_visualid_t visual = attributes ? attributes->visual : 0;
    std::free(geometry);
    std::free(attributes);
    if (depth != 24) return false;

    bool wordsOf32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            wordsOf32 = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!wordsOf32) return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xFF0000 && v.data->green_mask == 0x00FF00 &&
                           v.data->blue_mask == 0x0000FF;
    return false;
}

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
    if (xGc_)
        if (xcb_connection_t* c = xConnection()) xcb_free_gc(c, xGc_);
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
    if (frozen_.empty()) freezeWindowedControls();
    repaint();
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
        frozen_.push_back(Frozen{w, std::move(picture)});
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
    // An opaque picture: the copy replaces the pixels, whatever the source's alpha.
    if (source.cacheKey() != copySourceKey_ || copySource_.isNull()) {
        copySource_ = source.convertToFormat(QImage::Format_RGB32);
        copySourceKey_ = source.cacheKey();
    }
    QImage block = copySource_.copy(to.translated(-shift));
    if (putOnXWindow(to, block)) {
        copied_ += to;
        return;
    }
    blit_ = Blit{to, std::move(block)};
    repaint(to);
    blit_.reset();
}

bool Form::putOnXWindow(const QRect& to, const QImage& block) {
    xcb_connection_t* c = xConnection();
    if (!c || devicePixelRatio() != 1) return false;
    const auto window = static_cast<xcb_window_t>(winId());
    if (window != xWindow_) {  // the first copy, or the window was made anew
        if (xGc_) xcb_free_gc(c, xGc_);
        xGc_ = 0;
        xClipped_ = false;
        xWindow_ = window;
        xDirect_ = takesRgb32(c, window);
        if (xDirect_) {
            xGc_ = xcb_generate_id(c);
            xcb_create_gc(c, xGc_, window, 0, nullptr);
        }
    }
    constexpr std::size_t kPutImageHeader = 24;
    const std::size_t maxRequest = std::size_t{xcb_get_maximum_request_length(c)} * 4;
    if (!xDirect_ || static_cast<std::size_t>(block.sizeInBytes()) + kPutImageHeader > maxRequest)
        return false;

    // The windowed controls are drawn into the same X window: keep off them.
    QRegion free(to);
    bool covered = false;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && w->isVisible() && w->geometry().intersects(to)) {
            free -= w->geometry();
            covered = true;
        }
    }
    if (free.isEmpty()) return true;
    if (covered) {
        std::vector<xcb_rectangle_t> clip;
        for (const QRect& r : free)
            clip.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                            static_cast<std::uint16_t>(r.width()),
                            static_cast<std::uint16_t>(r.height())});
        xcb_set_clip_rectangles(c, XCB_CLIP_ORDERING_UNSORTED, xGc_, 0, 0,
                                static_cast<std::uint32_t>(clip.size()), clip.data());
        xClipped_ = true;
    } else if (xClipped_) {
        // The block is exactly `to`: with nothing over it, no clip is needed.
        const std::uint32_t none = XCB_NONE;
        xcb_change_gc(c, xGc_, XCB_GC_CLIP_MASK, &none);
        xClipped_ = false;
    }
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, xGc_,
                  static_cast<std::uint16_t>(to.width()), static_cast<std::uint16_t>(to.height()),
                  static_cast<std::int16_t>(to.x()), static_cast<std::int16_t>(to.y()), 0, 24,
                  static_cast<std::uint32_t>(block.sizeInBytes()), block.constBits());
    xcb_flush(c);
    return true;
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
