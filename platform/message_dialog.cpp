#include "platform/message_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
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
    QStyle::StandardPixmap icon;
};

constexpr Kind kKinds[] = {
    {mtWarning, "Avertissement", QStyle::SP_MessageBoxWarning},
    {mtError, nullptr, QStyle::SP_MessageBoxCritical},
    {mtInformation, "Information", QStyle::SP_MessageBoxInformation},
    {mtConfirmation, "Confirmation", QStyle::SP_MessageBoxQuestion},
};

const Kind& kindOf(TMsgDlgType type) {
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [type](const Kind& k) { return k.type == type; });
}

MessageDialog::ShownHook& shownHook() {
    static MessageDialog::ShownHook hook;
    return hook;
}

// The letter after a single "&" of a caption, in upper case, or a null QChar.
QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// The letter a key press types, in upper case, or a null QChar.
QChar typedLetter(const QKeyEvent& e) {
    if (e.text().size() == 1) return e.text()[0].toUpper();
    // With Alt held, some systems send no text.
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return QChar(e.key());
    return {};
}

// The window the dialog stands over, so that the window manager keeps it
// above that window and gives it no task-bar button of its own.
QWidget* ownerWindow() {
    if (Application* app = Application::instance())
        if (QWidget* form = app->MainForm(); form && form->isVisible()) return form;
    return QApplication::activeWindow();
}

}  // namespace

MessageDialog::MessageDialog(const QString& title, const QString& text, TMsgDlgType type,
                             TMsgDlgButtons buttons)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      type_(type) {
    setWindowTitle(title);
    setFont(QApplication::font("QMessageBox"));
    setWindowModality(Qt::ApplicationModal);
    // A message box closing must never end the program, even when it is
    // the only window left (an error before the main window shows).
    setAttribute(Qt::WA_QuitOnClose, false);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("icon"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("text"));
    // An error message may hold anything; it is shown as it stands.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setText(text);

    if (buttons == mbYesNo) {
        addButton(QStringLiteral("&Oui"), mrYes);
        addButton(QStringLiteral("&Non"), mrNo);
    } else {
        addButton(QStringLiteral("OK"), mrOk);
    }
    defaultButton()->setDefault(true);
    defaultButton()->setFocus();

    layOut(text);
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::addButton(const QString& caption, TModalResult result) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString(caption).remove(u'&'));
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_.push_back(button);
}

// Spacing in dialog units (a quarter of the font's average character width
// across, an eighth of its height down), so that it follows the font.
void MessageDialog::layOut(const QString& text) {
    const QFontMetrics fm(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int charWidth = std::max(1, (fm.horizontalAdvance(alphabet) + 26) / 52);
    const auto across = [charWidth](int units) { return (units * charWidth + 2) / 4; };
    const auto down = [&fm](int units) { return (units * fm.height() + 4) / 8; };
    const int marginX = across(8);
    const int marginY = down(8);
    const int iconGap = across(10);
    const int rowGap = down(10);
    const int buttonGap = across(4);

    // The style may ask for a larger icon than the theme holds; the icon
    // takes the room of the picture it really gets.
    const int wanted = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QPixmap picture = style()
                                ->standardIcon(kindOf(type_).icon, nullptr, this)
                                .pixmap(QSize(wanted, wanted), devicePixelRatio());
    icon_->setPixmap(picture);
    const QSize iconBox =
        picture.isNull() ? QSize(wanted, wanted) : picture.deviceIndependentSize().toSize();
    const int iconSize = iconBox.height();
    icon_->setGeometry(marginX, marginY, iconBox.width(), iconBox.height());

    // The same flags the label draws with, so that it wraps the same lines.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int maxTextWidth = screen ? screen->geometry().width() / 2 : 512;
    const QRect textRect = fm.boundingRect(QRect(0, 0, maxTextWidth, 1 << 20),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const int textWidth = textRect.width();
    const int textHeight = std::max(textRect.height(), fm.height());
    // A short text stands level with the middle of the icon.
    const int textTop = marginY + std::max(0, (iconSize - textHeight) / 2);
    text_->setGeometry(marginX + iconBox.width() + iconGap, textTop, textWidth, textHeight);

    int buttonWidth = across(50);
    int buttonHeight = down(14);
    for (QPushButton* b : buttons_) {
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    }
    const int count = static_cast<int>(buttons_.size());
    const int rowWidth = count * buttonWidth + (count - 1) * buttonGap;

    const int contentWidth = std::max(iconBox.width() + iconGap + textWidth, rowWidth);
    // Room for the whole title beside the title bar's icon and close box.
    const QFontMetrics titleMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int titleWidth =
        titleMetrics.horizontalAdvance(windowTitle()) + 5 * titleMetrics.height();
    const int width = std::max(2 * marginX + contentWidth, titleWidth);
    const int rowTop = marginY + std::max(iconSize, textHeight) + rowGap;
    int x = (width - rowWidth) / 2;
    for (QPushButton* b : buttons_) {
        b->setGeometry(x, rowTop, buttonWidth, buttonHeight);
        x += buttonWidth + buttonGap;
    }
    setFixedSize(width, rowTop + buttonHeight + marginY);
}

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

    QWidget* owner = ownerWindow();
    if (owner && owner != this) {
        setParent(owner, windowFlags());
        defaultButton()->setFocus();
    }
    centreOnScreen(owner);

    if (shownHook()) {
        QTimer::singleShot(0, this, [this] {
            // A copy: the hook may replace itself.
            if (ShownHook hook = shownHook()) hook(*this);
        });
    }
    const int result = exec();
    return result == QDialog::Rejected ? mrCancel : static_cast<TModalResult>(result);
}

// The whole window, frame included, at the centre of the screen, whatever
// window it stands over. Some systems tell the frame only once the window
// shows; the frame of the window below is the best guess until then.
void MessageDialog::centreOnScreen(const QWidget* owner) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    winId();
    QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull() && owner && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint clientTopLeft(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                               area.y() + (area.height() - outer.height()) / 2 + frame.top());
    setGeometry(QRect(clientTopLeft, size()));
}

void MessageDialog::reject() {
    done(mrCancel);
}

void MessageDialog::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modifiers =
        e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (e->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        escapeButton()->click();
        return;
    }
    // A button's underlined letter presses it, with or without Alt.
    if (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier) {
        const QChar typed = typedLetter(*e);
        if (!typed.isNull()) {
            for (QPushButton* b : buttons_) {
                if (mnemonicOf(b->text()) == typed) {
                    b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                    return;
                }
            }
        }
    }
    QDialog::keyPressEvent(e);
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
