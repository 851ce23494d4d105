#pragma once
// The form: a top-level window whose own surface holds the graphic controls
// and whose child widgets are the windowed controls (buttons, selector),
// which lie above every graphic control.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/colors.h"
#include "platform/graphic_control.h"

namespace platform {

class DragController;

enum class CloseAction { caNone, caHide, caFree, caMinimize };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The form's colour as stored (a colour value, see colors.h); the
    // background, bevel insides and labels show it.
    TColor Color() const { return color_; }
    void setColor(TColor c);

    // The colour of the text drawn on the form (its labels): the desktop's
    // window text colour; once the form has named a text ground, black or
    // white instead where that colour would not read on the ground
    // (colors.h, readableTextOn).
    QColor textColor() const;
    // The colour the form's text must read on, whatever the desktop's theme:
    // the form's colour at rest. It is a colour of its own, not the form's
    // current one, so that the text keeps one colour while the form's
    // changes for a moment, as in the celebration flash.
    void setTextGround(TColor c);

    // Graphic controls in creation order (= stacking order, last on top).
    const std::vector<GraphicControl*>& graphicControls() const { return controls_; }
    // The topmost visible and enabled graphic control whose whole rectangle
    // holds the point (client coordinates), or nullptr.
    GraphicControl* controlAt(const QPoint& p) const;
    // A graphic control or child widget by its object name, or nullptr.
    QObject* FindComponent(const QString& name) const;

    // Draws the whole window with every control on the screen before it
    // returns, without handling any event.
    //
    // Repaints in a row with no event handled in between, as in the
    // celebration flash, change nothing but what the form paints itself: the
    // first takes a picture of each windowed control and the next ones draw
    // that picture instead of asking the control to paint (its style and its
    // text shaping were half of each repaint). The pictures are dropped when
    // the event loop runs again, or by thawWindowedControls(), which whoever
    // changes a windowed control between two of these repaints must call.
    void repaintNow();
    void thawWindowedControls();
    bool windowedControlsFrozen() const { return !frozen_.empty(); }

    // Copies sourceRect of source onto the window's surface with its top-left
    // corner at dest's, as it is (no scaling, no transparency), clipped to
    // dest, and puts it on the screen before returning. The copy is not part
    // of the form's painting: the next repaint of that area for any reason
    // shows what the form paints there. On X it goes straight onto the
    // window, below the windowed controls, without a paint pass: the emblem's
    // tick then costs the program one wake-up and little time.
    void CanvasCopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);

    DragController& drag() { return *drag_; }

    // The form itself as a drop target: asked when the pointer is over no
    // graphic control and no windowed control. Without a handler it answers no.
    DragOverEvent OnDragOver;
    DragDropEvent OnDragDrop;

    // Closing: every close request (close box, close(), the close button)
    // asks OnCloseQuery; on yes OnClose runs with the action caHide. An
    // error in either is reported (guarded.h) and the window stays open.
    //
    // While a close is being asked or handled, every further close request,
    // whatever its road, is turned down without asking: the question
    // already open is the one the player answers.
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
    std::function<void(QObject* Sender, CloseAction& Action)> OnClose;

    // Asks OnCloseQuery alone and returns its answer (true without a
    // handler); an error in it counts as a no. False at once, asking
    // nothing, while a close is already being asked or handled.
    bool CloseQuery();

    // Called by GraphicControl.
    void registerControl(GraphicControl* c);
    void unregisterControl(GraphicControl* c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Watches the form's platform window, made anew whenever Qt recreates it.
    void watchWindow();

    struct Blit {
        QRect dest;
        QImage picture;
    };

    struct Frozen {
        QPointer<QWidget> widget;
        QImage picture;
    };

    void startDragAt(QMouseEvent* e);
    void freezeWindowedControls();
    // Puts `block` (Format_RGB32) at `to` straight onto the form's X window,
    // clipped to what the windowed controls leave free. False where that
    // cannot be done (not on X, scaled, another pixel layout): the copy then
    // goes through a paint pass.
    bool putOnXWindow(const QRect& to, const QImage& block);

    TColor color_ = clBtnFace;
    std::optional<TColor> textGround_;
    std::vector<GraphicControl*> controls_;
    DragController* drag_;
    // A block copy waiting for its own paint pass, and what copies show now.
    std::optional<Blit> blit_;
    QRegion copied_;
    QPointer<QWindow> watchedWindow_;
    // A close query or close handler is running.
    bool closing_ = false;
    // The windowed controls drawn from their pictures (repaintNow()).
    std::vector<Frozen> frozen_;
    // The X window the direct copy was set up for, whether it takes it, and
    // the graphics context it uses.
    std::uint32_t xWindow_ = 0;
    bool xDirect_ = false;
    std::uint32_t xGc_ = 0;
    // Whether that context clips to rectangles: it does only while a
    // windowed control covers part of a copy.
    bool xClipped_ = false;
    // The last picture copied from, as the direct copy takes it, and the key
    // of the picture it was made from: the emblem copies from one picture
    // sheet once a second, and converting it anew each time is not needed.
    QImage copySource_;
    qint64 copySourceKey_ = 0;
};

}  // namespace platform
