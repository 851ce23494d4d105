#include "platform/message_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/application.h"
#include "platform/drag_controller.h"

namespace platform {

namespace {

struct Kind {
    TMsgDlgType type;
    const char* title;  // nullptr: the application's title
    QMessageBox::Icon icon;
};

constexpr Kind kKinds[] = {
    {mtWarning, "Avertissement", QMessageBox::Warning},
    {mtError, nullptr, QMessageBox::Critical},
    {mtInformation, "Information", QMessageBox::Information},
    {mtConfirmation, "Confirmation", QMessageBox::Question},
};

const Kind& kindOf(TMsgDlgType type) {
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [type](const Kind& k) { return k.type == type; });
}

MessageDialog::ShownHook& shownHook() {
    static MessageDialog::ShownHook hook;
    return hook;
}

// A dialog frame with a title and a close box, nothing else.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                   Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The property of a button that holds what it answers.
constexpr char kAnswer[] = "answer";

// The window the dialog stands over, so that the window manager keeps it
// above that window and gives it no task-bar button of its own.
QWidget* ownerWindow() {
    if (Application* app = Application::instance())
        if (QWidget* form = app->MainForm(); form && form->isVisible()) return form;
    return QApplication::activeWindow();
}

// QMessageBox presses a button by its underlined letter typed alone; with
// Alt, Qt's shortcuts do it, but only once the dialog is the active window,
// which the window system may make it a moment after the keys came.
class AltLetters : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() != Qt::AltModifier) return false;
        for (QAbstractButton* b : static_cast<QMessageBox*>(watched)->buttons()) {
            if (b->shortcut() == QKeySequence(key->keyCombination())) {
                b->click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

MessageDialog::MessageDialog(const QString& title, const QString& text, TMsgDlgType type,
                             TMsgDlgButtons buttons)
    : QMessageBox(kindOf(type).icon, title, text, NoButton, nullptr, kFrame), type_(type) {
    // An error message may hold anything; it is shown as it stands.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    // A message box closing must never end the program, even when it is
    // the only window left (an error before the main window shows).
    setAttribute(Qt::WA_QuitOnClose, false);

    // All of one role: every platform's button order keeps them as added.
    const auto add = [this](const QString& caption, TModalResult result) {
        QPushButton* button = addButton(caption, QMessageBox::ActionRole);
        button->setProperty(kAnswer, result);
        return button;
    };
    QPushButton* first = add(buttons == mbYesNo ? QStringLiteral("&Oui") : QStringLiteral("OK"),
                             buttons == mbYesNo ? mrYes : mrOk);
    QPushButton* last = buttons == mbYesNo ? add(QStringLiteral("&Non"), mrNo) : first;
    setDefaultButton(first);
    setEscapeButton(last);
    // QMessageBox ends with codes of its own; closed without a button, the
    // dialog answers mrCancel.
    connect(this, &QMessageBox::buttonClicked, this, [this](const QAbstractButton* button) {
        answer_ = static_cast<TModalResult>(button->property(kAnswer).toInt());
    });

    if (auto* box = findChild<QDialogButtonBox*>()) box->setCenterButtons(true);
    int width = 0;
    for (const QAbstractButton* b : QMessageBox::buttons())
        width = std::max(width, b->sizeHint().width());
    for (QAbstractButton* b : QMessageBox::buttons()) b->setMinimumWidth(width);
    installEventFilter(new AltLetters(this));
}

MessageDialog::~MessageDialog() = default;

QString MessageDialog::titleOf(TMsgDlgType type) {
    if (const char* title = kindOf(type).title) return QString::fromUtf8(title);
    if (Application* app = Application::instance()) return app->Title();
    return ProgramTitle();
}

void MessageDialog::setShownHook(ShownHook hook) {
    shownHook() = std::move(hook);
}

TModalResult MessageDialog::run() {
    CancelDrag();
    if (QWidget* owner = ownerWindow(); owner && owner != this) setParent(owner, windowFlags());
    if (shownHook()) {
        QTimer::singleShot(0, this, [this] {
            // A copy: the hook may replace itself.
            if (ShownHook hook = shownHook()) hook(*this);
        });
    }
    exec();
    return answer_;
}

void MessageDialog::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        // Room for the whole title beside the title bar's icon and buttons:
        // QMessageBox leaves only a little more than the title's own width,
        // which a window manager's bar cuts to "I… n" over a one-word text.
        // The row of buttons asks for it, so that each time QMessageBox sizes
        // itself again it keeps it.
        const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        const int titleWidth = titleFont.horizontalAdvance(windowTitle()) + 5 * titleFont.height();
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        if (auto* box = findChild<QDialogButtonBox*>())
            box->setMinimumWidth(titleWidth - margins.left() - margins.right());
    }
    QMessageBox::showEvent(e);  // which gives the box its size
    if (e->spontaneous()) return;
    centreOnScreen();
    defaultButton()->setFocus();
}

// The whole window, frame included, at the centre of the screen, whatever
// window it stands over. Some systems tell the frame only once the window
// shows; the frame of the window below is the best guess until then.
void MessageDialog::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !windowHandle()) return;
    QMargins frame = windowHandle()->frameMargins();
    if (const QWidget* owner = parentWidget(); frame.isNull() && owner && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint clientTopLeft(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                               area.y() + (area.height() - outer.height()) / 2 + frame.top());
    setGeometry(QRect(clientTopLeft, size()));
}

TModalResult TitledMessageDlg(const QString& title, const QString& text, TMsgDlgType type,
                              TMsgDlgButtons buttons) {
    // On the heap: the window it stands over owns it while it runs, and may go first.
    QPointer<MessageDialog> dialog = new MessageDialog(title, text, type, buttons);
    const TModalResult result = dialog->run();
    delete dialog.data();
    return result;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return TitledMessageDlg(MessageDialog::titleOf(type), text, type, buttons);
}

}  // namespace platform
