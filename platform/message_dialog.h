#pragma once
// Modal message dialogs: a kind (title and icon), a text and a button set,
// answered by one of the buttons or closed. The standard error report and
// the start-up error box are the same dialog under a title of their own.

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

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

class MessageDialog : public QDialog {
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
    QLabel* iconLabel() const { return icon_; }
    QLabel* textLabel() const { return text_; }
    // From left to right.
    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    // Enter presses it while no other button has the focus; it has the focus at first.
    QPushButton* defaultButton() const { return buttons_.front(); }
    // Escape presses it.
    QPushButton* escapeButton() const { return buttons_.back(); }

    // The title of a kind; errors take the application's title.
    static QString titleOf(TMsgDlgType type);

    // Called with every message dialog once it is on the screen and its own
    // event loop runs, so that tests can read and answer it (press keys,
    // click, close). An empty hook removes it.
    using ShownHook = std::function<void(MessageDialog&)>;
    static void setShownHook(ShownHook hook);

public slots:
    // The close box, Alt+F4 and close(): the answer is mrCancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void addButton(const QString& caption, TModalResult result);
    void layOut(const QString& text);
    void centreOnScreen(const QWidget* owner);

    TMsgDlgType type_;
    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

}  // namespace platform
