#pragma once
// The application's hints, shown by QToolTip. One manager per application
// watches every event of the program and keeps the hints' timing:
// - the hint control under the pointer is the windowed control there whose
//   ShowHint is set and whose Hint is not empty; a disabled one takes no
//   mouse and shows none;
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

class QWidget;

namespace platform {

class HintManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kHintPause = 500;
    static constexpr int kHintHidePause = 2500;

    // Starts watching the application's events. Make one, after the
    // QApplication and before the windows are shown.
    explicit HintManager(QObject* parent = nullptr);
    ~HintManager() override;

    // The one manager of the application, or nullptr.
    static HintManager* instance();

    // The hint control under `globalPos` inside the top-level `window`, and
    // its text; control is nullptr when no hint would show there.
    struct Target {
        QWidget* control = nullptr;
        QString text;
    };
    static Target hintTargetAt(QWidget* window, const QPoint& globalPos);

    // The control under the pointer whose hint shows or is due, if any.
    QWidget* hintControl() const { return control_; }

    // Hides the hint and forgets its control, as a key press does.
    void cancelHint();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void pointerCameIn(QObject* receiver, const QPoint& globalPos);
    void pointerAt(QWidget* window, const QPoint& globalPos);
    void moveOnto(const Target& target);
    void showNow();

    QPointer<QWidget> control_;  // the hint control under the pointer, if any
    QString text_;
    QPoint pointer_;            // the pointer's last global position
    QPointer<QWidget> window_;  // the top-level window of control_
    // A hint has shown since the pointer last crossed a place without one.
    bool reshow_ = false;
    QBasicTimer showTimer_;
};

}  // namespace platform
