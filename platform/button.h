#pragma once
// A push button of a form. The window relies on:
// - Caption with an "&" before the accelerator letter, which shows underlined;
//   the form's keyboard handler (FormKeys) presses the button by that letter;
// - Enabled false: caption greyed, no clicks, no keys, no accelerator;
// - OnClick runs when the button is pressed: a left click, Space while it has
//   the focus, Enter or Return while it has the focus, or its accelerator;
// - no default or cancel role: Escape presses nothing, Enter only the
//   focused button;
// - Hint, ShowHint and TabOrder (WindowedControl).
//
// OnClick runs after Qt has finished with the event that pressed the
// button, so an error it throws leaves the button in a sound state; the
// error is shown by the standard error report right there and goes no
// further (guarded.h).

#include <QChar>
#include <QPushButton>
#include <QString>
#include <functional>

#include "platform/windowed_control.h"

namespace platform {

class Button : public QPushButton, public WindowedControl {
    Q_OBJECT
public:
    explicit Button(QWidget* parent, const QString& name = QString());
    ~Button() override;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    // The letter after the caption's "&" in upper case ("&&" is a plain
    // ampersand); a null QChar when the caption has none.
    QChar accelerator() const;

    // Presses the button: runs OnClick (a picture button's kind may do
    // otherwise), guarded: an error it throws is reported and ends the
    // press. Does not look at Enabled: callers that stand for the player
    // check it.
    virtual void Click();

    std::function<void(QObject* Sender)> OnClick;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Set while Qt handles an event that clicked the button; event() runs
    // Click() once that handling is over.
    bool clickPending_ = false;
    int eventDepth_ = 0;
};

// The accelerator letter of a caption, as Button::accelerator().
QChar acceleratorOf(const QString& caption);

}  // namespace platform
