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
#include <functional>
#include <optional>
#include <vector>

#include "platform/colors.h"
#include "platform/graphic_control.h"
#include "platform/x11_copy.h"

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
    // the event loop runs again, and as soon as a control no longer looks as
    // its picture does (enabled, visible, focused, pressed, placed or
    // captioned otherwise): whoever changes a control between two of these
    // repaints has nothing to do, the next one shows the change.
    void repaintNow();
    void thawWindowedControls();
    // Whether the controls are drawn from pictures that still show them.
    bool windowedControlsFrozen() const;

    // Copies sourceRect of source onto the window's surface with its top-left
    // corner at dest's, as it is (no scaling, no transparency), clipped to
    // dest, and puts it on the screen before returning. The copy is not part
    // of the form's painting: the next repaint of that area for any reason
    // shows what the form paints there. On X it goes straight onto the
    // window, below the windowed controls, without a paint pass, from a copy
    // of `source` kept on the X server (x11_copy.h): the emblem's tick then
    // costs the program one wake-up and one small request.
    void CanvasCopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);

    DragController& drag() { return *drag_; }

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

    // What a windowed control's picture shows of its state.
    struct Look {
        bool enabled = false;
        bool visible = false;
        bool focused = false;
        bool down = false;
        QRect geometry;
        QString text;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const QWidget& w);

    struct Frozen {
        QPointer<QWidget> widget;
        QImage picture;
        Look look;
        // The control is gone or looks as its picture does.
        bool current() const { return !widget || lookOf(*widget) == look; }
    };

    void startDragAt(QMouseEvent* e);
    void freezeWindowedControls();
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
    // On X, the copies' sheet kept on the server.
    X11Copy x11Copy_;
    // Elsewhere, the last picture copied from as a paint pass takes it, and
    // the key of the picture it was made from: the emblem copies from one
    // picture sheet once a second, and converting it anew each time is not
    // needed.
    QImage copySource_;
    qint64 copySourceKey_ = 0;
};

}  // namespace platform
