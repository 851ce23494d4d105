#pragma once
// Modal message dialogs on QMessageBox: a kind (title and icon), a text and
// a button set, answered by one of the buttons or closed. The standard error
// report and the start-up error box are the same dialog under a title of
// their own. The look is Qt's; the texts, the buttons and their order, the
// default and cancel buttons and the place on the screen are ours.

#include <QMessageBox>
#include <QString>
#include <functional>

namespace platform {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
// "OK", or "&Oui" and "&Non".
enum TMsgDlgButtons { mbOK, mbYesNo };
// What a dialog answers: the button pressed, or mrCancel when it was closed
// by its close box, its system menu or Alt+F4.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a dialog of the kind, titled "Information", "Avertissement",
// "Confirmation" or, for errors, with the application's title; returns when
// it has been answered. Ends any drag in progress first.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
// The same under a title of one's own (the error boxes).
TModalResult TitledMessageDlg(const QString& title, const QString& text, TMsgDlgType type,
                              TMsgDlgButtons buttons);

// The buttons stand left to right in the order of the set, of one width and
// centred; the first is the default button and has the focus at first (Enter
// and Space answer it); the last answers Escape; a button's underlined
// letter presses it, with or without Alt.
class MessageDialog : public QMessageBox {
    Q_OBJECT
public:
    MessageDialog(const QString& title, const QString& text, TMsgDlgType type,
                  TMsgDlgButtons buttons);
    ~MessageDialog() override;

    // Shows the dialog centred on the screen, modal to the whole
    // application, and runs its own event loop (timers go on) until it is
    // answered. Ends any drag in progress first.
    TModalResult run();

    TMsgDlgType type() const { return type_; }
    // What it has answered so far: the button pressed, else mrCancel.
    TModalResult answer() const { return answer_; }

    // The title of a kind; errors take the application's title.
    static QString titleOf(TMsgDlgType type);

    // Called with every message dialog once it is on the screen and its own
    // event loop runs, so that tests can read and answer it (press keys,
    // click, close). An empty hook removes it.
    using ShownHook = std::function<void(MessageDialog&)>;
    static void setShownHook(ShownHook hook);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void centreOnScreen();

    TMsgDlgType type_;
    TModalResult answer_ = mrCancel;
};

}  // namespace platform
