#pragma once
// The application's hints: one manager per application, watching every
// event of the program. The window relies on:
// - the hint control under the pointer: the windowed control there (a
//   disabled one takes no mouse and is passed over for what lies beneath
//   it) or else the topmost visible graphic control there, enabled or not,
//   or else the form; then that control or the first of its parents whose
//   ShowHint is effectively true (ParentShowHint follows the parent; a
//   form's own is false);
// - the text: the control's Hint, or the first parent's that has one, cut
//   before a first "|"; an empty text shows nothing;
// - a hint shows kHintPause ms after the pointer came onto its control,
//   however it came there: moved onto it, or entered over it without a
//   move (a window above it closed, it came back at the pixel it left); just
//   below the pointer; and hides after kHintHidePause ms, when the pointer
//   moves onto a place without a hint or leaves the program's windows, and
//   at any key press, mouse click or wheel turn;
// - once a hint has shown, moving straight onto another control with a hint
//   shows that hint at once; crossing a place without one, or a key, click
//   or wheel, brings the pause back;
// - no hint while a drag runs or a mouse button is held.

#include <QBasicTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace platform {

class HintWindow;

class HintManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kHintPause = 500;
    static constexpr int kHintHidePause = 2500;
    // How far below the pointer's hot spot the hint's top edge lies: under
    // the arrow pointer rather than over it.
    static constexpr int kHintOffsetY = 20;

    // Starts watching the application's events. Make one, after the
    // QApplication and before the windows are shown.
    explicit HintManager(QObject* parent = nullptr);
    ~HintManager() override;

    // The one manager of the application, or nullptr.
    static HintManager* instance();

    // The hint control under `globalPos` inside the top-level `window`, and
    // its text; control is nullptr when no hint would show there.
    struct Target {
        QObject* control = nullptr;
        QString text;
    };
    static Target hintTargetAt(QWidget* window, const QPoint& globalPos);

    // What shows now; for tests and for the window's own checks.
    bool hintVisible() const;
    QString hintText() const;  // empty while hidden
    QPoint hintPos() const;    // global top left of the hint window
    QObject* hintControl() const { return control_; }

    // Hides the hint and forgets its control, as a key press does.
    void cancelHint();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void pointerCameIn(QObject* receiver, const QPoint& globalPos);
    void pointerAt(QWidget* window, const QPoint& globalPos);
    void pointerOutside();
    void moveOnto(const Target& target);
    void showNow();
    void hideWindow();

    QPointer<QObject> control_;  // the hint control under the pointer, if any
    QString text_;
    QPoint pointer_;            // the pointer's last global position
    QPointer<QWidget> window_;  // the top-level window of control_
    // A hint has shown since the pointer last crossed a place without one.
    bool reshow_ = false;
    QBasicTimer showTimer_;
    QBasicTimer hideTimer_;
    std::unique_ptr<HintWindow> hint_;
};

}  // namespace platform
