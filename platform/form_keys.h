#pragma once
// The keyboard of one form: focus order and accelerators. The window relies on:
// - the tab stops are the form's windowed controls (WindowedControl with
//   TabStop) in the order of TabOrder; Tab and Shift+Tab move through those
//   that can take the focus (enabled and shown), round the end: Qt's own
//   focus chain, set to that order each time the form is shown or activated,
//   so that the focus leaving a control that gets disabled moves on in that
//   order too;
// - when the form becomes active and no control has the focus, the first
//   control in that order that can take it gets it;
// - Alt with a button's accelerator letter presses that button while it is
//   enabled and shown; so does the letter alone, in either case, unless the
//   control with the focus takes typed characters (the level selector),
//   which then gets the letter;
// - Escape and F1 press nothing; Enter and Space are the focused button's.

#include <QObject>
#include <QPointer>
#include <vector>

class QKeyEvent;
class QWidget;

namespace platform {

class Button;
class WindowedControl;

class FormKeys : public QObject {
    Q_OBJECT
public:
    // Becomes a child of `form` and watches the application's events for it.
    explicit FormKeys(QWidget* form);
    ~FormKeys() override;

    // The form's tab stops in keyboard order (TabOrder, then creation order).
    std::vector<WindowedControl*> tabStops() const;
    // The first tab stop that can take the focus now, or nullptr.
    QWidget* firstFocusable() const;
    // The enabled, shown button of the form whose accelerator is `letter`
    // (any case), first in keyboard order; nullptr when none.
    Button* buttonFor(QChar letter) const;
    // Sets Qt's focus chain of the form to the keyboard order, Tab passing
    // by a control without TabStop; done again each time the form is shown
    // or activated.
    void applyTabOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool canFocus(const QWidget* w) const;
    // The button that this key press would press, or nullptr.
    Button* acceleratedButton(const QKeyEvent* e) const;

    QPointer<QWidget> form_;
};

}  // namespace platform
