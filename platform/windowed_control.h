#pragma once
// What every windowed control of a form (push button, picture button, level
// selector) carries besides its Qt widget: the hint settings the hint
// manager reads and the tab position the keyboard handler orders by.
//
// A windowed control derives from its Qt widget class and from this mixin;
// the hint manager and the keyboard handler find it with dynamic_cast.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

namespace platform {

class WindowedControl {
public:
    explicit WindowedControl(QWidget* self) : self_(self) {}
    virtual ~WindowedControl() = default;
    WindowedControl(const WindowedControl&) = delete;
    WindowedControl& operator=(const WindowedControl&) = delete;

    QWidget* widget() const { return self_; }

    bool Enabled() const { return self_->isEnabled(); }

    int Tag = 0;
    // The hint manager shows Hint while ShowHint is set.
    QString Hint;
    bool ShowHint = false;
    // Position in the form's keyboard order, lowest first.
    int TabOrder = 0;
    // False: Tab passes the control by (it can still take the focus otherwise).
    bool TabStop = true;

private:
    QWidget* self_;
};

// The windowed control that `w` is, or nullptr.
inline WindowedControl* asWindowedControl(QWidget* w) {
    return dynamic_cast<WindowedControl*>(w);
}
inline const WindowedControl* asWindowedControl(const QWidget* w) {
    return dynamic_cast<const WindowedControl*>(w);
}

namespace detail {
inline std::function<void()>& beepSink() {
    static std::function<void()> sink;
    return sink;
}
}  // namespace detail

// Sounds the system beep; refused input calls it. Tests divert it with
// setBeepSink to count beeps; an empty sink gives the system beep back.
inline void setBeepSink(std::function<void()> sink) {
    detail::beepSink() = std::move(sink);
}
inline void Beep() {
    if (detail::beepSink())
        detail::beepSink()();
    else
        QApplication::beep();
}

}  // namespace platform
