// Message dialogs: title and icon of each kind, the buttons, how each is
// answered from the keyboard, the mouse and the close box, the layout, and
// the modal loop (other windows blocked, timers going on).

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/application.h"
#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/graphic_control.h"
#include "platform/message_dialog.h"
#include "tests/support/application.h"

using platform::MessageDialog;

namespace {

// Each value is one way a player answers the open dialog. Perform turns it into keyboard, mouse or
// window input, and answers_data pairs each value with the modal result it must produce.
enum class Action {
    Enter,
    KeypadEnter,
    Escape,
    CloseBox,
    LetterO,
    LetterN,
    CapitalO,
    AltO,
    AltN,
    ClickFirst,
    ClickLast,
    TabThenEnter,
    TabThenSpace,
};

void Perform(MessageDialog& d, Action action) {
    // Most keys go to the focus widget as it was when Perform started. The Tab actions look the
    // focus up again after the Tab, so that the second key reaches the button that now has the
    // focus.
    QWidget* focus = d.focusWidget();
    switch (action) {
        case Action::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Action::KeypadEnter:
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Action::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Action::CloseBox:
            // Closing through the window handle stands in for the title bar's close box; no button
            // is clicked.
            d.windowHandle()->close();
            break;
        case Action::LetterO:
            // LetterO and LetterN send bare characters. CapitalO and the Alt cases send key codes
            // with modifiers.
            QTest::keyClick(focus, 'o');
            break;
        case Action::LetterN:
            QTest::keyClick(focus, 'n');
            break;
        case Action::CapitalO:
            QTest::keyClick(focus, Qt::Key_O, Qt::ShiftModifier);
            break;
        case Action::AltO:
            QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
            break;
        case Action::AltN:
            QTest::keyClick(focus, Qt::Key_N, Qt::AltModifier);
            break;
        case Action::ClickFirst:
            // front is the first button and back the last. With only an OK button, both clicks hit
            // the same button.
            QTest::mouseClick(d.buttons().front(), Qt::LeftButton);
            break;
        case Action::ClickLast:
            QTest::mouseClick(d.buttons().back(), Qt::LeftButton);
            break;
        case Action::TabThenEnter:
            QTest::keyClick(focus, Qt::Key_Tab);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            break;
        case Action::TabThenSpace:
            QTest::keyClick(focus, Qt::Key_Tab);
            QTest::keyClick(d.focusWidget(), Qt::Key_Space);
            break;
    }
}

// A graphic control that paints its bounds blue. opensEndingADrag uses it as the item being
// dragged.
class Block : public platform::GraphicControl {
public:
    using GraphicControl::GraphicControl;
    void paint(QPainter& painter) const override { painter.fillRect(boundsRect(), Qt::blue); }
};

// The available geometry leaves out screen areas the system reserves. The centring checks
// therefore measure against the usable part of the primary screen.
QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

// Registering these types lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(platform::TMsgDlgType)
Q_DECLARE_METATYPE(platform::TMsgDlgButtons)
Q_DECLARE_METATYPE(platform::TModalResult)
Q_DECLARE_METATYPE(QStyle::StandardPixmap)
Q_DECLARE_METATYPE(Action)

class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void answers_data();
    void answers();
    void layout_data();
    void layout();
    void textIsShownAsItStands();
    void foundAsActiveModalWidgetFromTimer();
    void timersKeepFiringWhileOpen();
    void otherWindowsTakeNoInputWhileOpen();
    void centredOnTheScreenNotOnTheMainWindow();
    void opensEndingADrag();
};

void TestMessageDialog::kinds_data() {
    QTest::addColumn<platform::TMsgDlgType>("type");
    QTest::addColumn<platform::TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<QStringList>("captions");
    // Error dialogs expect the application's title. Every other kind expects a fixed word for its
    // type.
    const QString appTitle = platform::Application::instance()->Title();
    QTest::newRow("information, OK") << platform::mtInformation << platform::mbOK << "Information"
                                     << QStyle::SP_MessageBoxInformation << QStringList{"OK"};
    QTest::newRow("warning, OK") << platform::mtWarning << platform::mbOK << "Avertissement"
                                 << QStyle::SP_MessageBoxWarning << QStringList{"OK"};
    QTest::newRow("confirmation, yes and no")
        << platform::mtConfirmation << platform::mbYesNo << "Confirmation"
        << QStyle::SP_MessageBoxQuestion << QStringList{"&Oui", "&Non"};
    QTest::newRow("error, OK") << platform::mtError << platform::mbOK << appTitle
                               << QStyle::SP_MessageBoxCritical << QStringList{"OK"};
    QTest::newRow("information, yes and no")
        << platform::mtInformation << platform::mbYesNo << "Information"
        << QStyle::SP_MessageBoxInformation << QStringList{"&Oui", "&Non"};
}

void TestMessageDialog::kinds() {
    QFETCH(platform::TMsgDlgType, type);
    QFETCH(platform::TMsgDlgButtons, buttons);
    QFETCH(QString, title);
    QFETCH(QStyle::StandardPixmap, icon);
    QFETCH(QStringList, captions);

    QImage expectedIcon;
    QImage otherIcon;
    bool focusOnFirst = false;
    bool defaultIsFirst = false;
    Qt::WindowFlags flags;
    bool fixedSize = false;
    QFont font;
    kavro::test::DialogRecorder recorder;
    // The hook runs while the dialog is open and before it is answered. The icon, focus, default
    // button, window flags, size and font are all read from the live dialog.
    recorder.before = [&](MessageDialog& d) {
        expectedIcon = kavro::test::StandardIconImage(d, icon);
        // The second icon is the critical one, or the warning one when critical is expected. What
        // is shown must differ from it, so a dialog that showed one pixmap for every kind would
        // fail.
        otherIcon = kavro::test::StandardIconImage(d, icon == QStyle::SP_MessageBoxCritical
                                                      ? QStyle::SP_MessageBoxWarning
                                                      : QStyle::SP_MessageBoxCritical);
        focusOnFirst = d.focusWidget() == d.buttons().front();
        // The first button must be the default and the last must be the escape button. With a
        // single OK button, that one button is both.
        defaultIsFirst = d.defaultButton() == d.buttons().front() &&
                         d.defaultButton()->isDefault() && d.escapeButton() == d.buttons().back();
        flags = d.windowFlags();
        // A minimum size equal to the maximum, and both equal to the current size, means the user
        // cannot resize the dialog.
        fixedSize = d.minimumSize() == d.maximumSize() && d.size() == d.minimumSize();
        font = kavro::test::TextLabel(d)->font();
    };
    platform::MessageDlg("Le texte", type, buttons);

    QCOMPARE(recorder.seen.size(), std::size_t{1});
    const kavro::test::SeenDialog& seen = recorder.seen.front();
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.type, type);
    QCOMPARE(seen.text, QString("Le texte"));
    QVERIFY(!seen.icon.isNull());
    QCOMPARE(seen.icon, expectedIcon);
    QVERIFY(seen.icon != otherIcon);
    QCOMPARE(seen.captions, captions);
    QVERIFY(seen.modal);
    QVERIFY(focusOnFirst);
    QVERIFY(defaultIsFirst);
    // The title bar keeps its title and close box but may have no minimize, maximize or context
    // help button.
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(fixedSize);
    QCOMPARE(font, QApplication::font("QMessageBox"));
}

void TestMessageDialog::answers_data() {
    QTest::addColumn<platform::TMsgDlgButtons>("buttons");
    QTest::addColumn<Action>("action");
    QTest::addColumn<platform::TModalResult>("result");
    using platform::mbOK, platform::mbYesNo;
    using platform::mrOk, platform::mrYes, platform::mrNo, platform::mrCancel;
    QTest::newRow("OK: Enter") << mbOK << Action::Enter << mrOk;
    QTest::newRow("OK: keypad Enter") << mbOK << Action::KeypadEnter << mrOk;
    // With OK alone, Escape answers mrOk, because the only button is also the escape button. The
    // close box gives mrCancel for both button sets.
    QTest::newRow("OK: Escape") << mbOK << Action::Escape << mrOk;
    QTest::newRow("OK: close box") << mbOK << Action::CloseBox << mrCancel;
    QTest::newRow("OK: click") << mbOK << Action::ClickFirst << mrOk;
    // With yes and no, Enter, keypad Enter and the first button answer yes. Escape, N and the last
    // button answer no.
    QTest::newRow("yes/no: Enter") << mbYesNo << Action::Enter << mrYes;
    QTest::newRow("yes/no: keypad Enter") << mbYesNo << Action::KeypadEnter << mrYes;
    QTest::newRow("yes/no: Escape") << mbYesNo << Action::Escape << mrNo;
    QTest::newRow("yes/no: close box") << mbYesNo << Action::CloseBox << mrCancel;
    // O and N match the marked letters of &Oui and &Non, whether typed alone, with Shift or with
    // Alt.
    QTest::newRow("yes/no: O") << mbYesNo << Action::LetterO << mrYes;
    QTest::newRow("yes/no: N") << mbYesNo << Action::LetterN << mrNo;
    QTest::newRow("yes/no: Shift+O") << mbYesNo << Action::CapitalO << mrYes;
    QTest::newRow("yes/no: Alt+O") << mbYesNo << Action::AltO << mrYes;
    QTest::newRow("yes/no: Alt+N") << mbYesNo << Action::AltN << mrNo;
    QTest::newRow("yes/no: click Oui") << mbYesNo << Action::ClickFirst << mrYes;
    QTest::newRow("yes/no: click Non") << mbYesNo << Action::ClickLast << mrNo;
    // Tab moves the focus from Oui to Non, so the Enter or Space that follows answers no.
    QTest::newRow("yes/no: Tab, Enter") << mbYesNo << Action::TabThenEnter << mrNo;
    QTest::newRow("yes/no: Tab, Space") << mbYesNo << Action::TabThenSpace << mrNo;
}

void TestMessageDialog::answers() {
    QFETCH(platform::TMsgDlgButtons, buttons);
    QFETCH(Action, action);
    QFETCH(platform::TModalResult, result);
    // The lambda is the hook that acts on the open dialog. MessageDlg returns only when the dialog
    // has been answered, and its result must match the row.
    kavro::test::DialogRecorder recorder([action](MessageDialog& d) { Perform(d, action); });
    QCOMPARE(platform::MessageDlg("Voulez-vous vraiment quitter le jeu", platform::mtConfirmation,
                                  buttons),
             result);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    // No modal widget is left, so the dialog has closed and its modal loop has ended.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestMessageDialog::layout_data() {
    QTest::addColumn<platform::TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QString longText;
    // Forty numbered copies of the phrase make a text much wider than half the screen. The rows
    // expect it to wrap.
    for (int i = 0; i < 40; ++i) longText += QString("mot%1 et encore ").arg(i);
    QTest::newRow("short, OK") << platform::mbOK << "BRAVO" << false;
    QTest::newRow("short, yes and no")
        << platform::mbYesNo << "Voulez-vous vraiment quitter le jeu" << false;
    QTest::newRow("long, OK") << platform::mbOK << longText << true;
    QTest::newRow("long, yes and no") << platform::mbYesNo << longText << true;
}

void TestMessageDialog::layout() {
    QFETCH(platform::TMsgDlgButtons, buttons);
    QFETCH(QString, text);
    QFETCH(bool, wraps);

    QRect dialogRect, iconRect, textRect;
    std::vector<QRect> buttonRects;
    QFont font;
    QRect frame;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&](MessageDialog& d) {
        // Everything in the dialog's own coordinates.
        const auto rectOf = [&d](const QWidget* w) {
            // mapTo gives the child's top left corner in the dialog's coordinates. With the
            // child's size, it forms the child's rectangle inside the dialog.
            return QRect(w->mapTo(&d, QPoint()), w->size());
        };
        dialogRect = d.rect();
        iconRect = rectOf(kavro::test::IconLabel(d));
        textRect = rectOf(kavro::test::TextLabel(d));
        for (const QAbstractButton* b : d.buttons()) buttonRects.push_back(rectOf(b));
        font = kavro::test::TextLabel(d)->font();
        frame = d.frameGeometry();
    };
    platform::MessageDlg(text, platform::mtWarning, buttons);
    QCOMPARE(recorder.seen.size(), std::size_t{1});

    // Icon at the top left, the text to its right.
    QVERIFY(iconRect.left() < textRect.left());
    QVERIFY(iconRect.right() < textRect.left());
    QVERIFY(iconRect.top() <= textRect.top());
    // The icon must be inset from the dialog's top left edges by between 1 and 19 pixels.
    QVERIFY(iconRect.left() > 0 && iconRect.left() < 20);
    QVERIFY(iconRect.top() > 0 && iconRect.top() < 20);

    // The whole text fits in its label, which stays within half the screen.
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QFontMetrics fm(font);
    // The text is measured at the label's width with a height of 1 << 20, so height never limits
    // it and only the width decides where lines wrap. The measured box must fit inside the label.
    const QRect needed = fm.boundingRect(QRect(0, 0, textRect.width(), 1 << 20), flags, text);
    QVERIFY(needed.width() <= textRect.width());
    QVERIFY(needed.height() <= textRect.height());
    QVERIFY(textRect.width() <= halfScreen);
    // Dividing the label's height by the line spacing counts whole lines. For example, 50 pixels
    // at 16 per line counts 3.
    const int lines = textRect.height() / fm.lineSpacing();
    if (wraps) {
        QVERIFY(lines >= 3);
        QVERIFY(textRect.width() > halfScreen * 3 / 4);  // wrapped near the limit, not early
    } else {
        QCOMPARE(lines, 1);
        // When the text does not wrap, the label must be at least as wide as the text's advance,
        // so nothing is cut off.
        QVERIFY(textRect.width() >= fm.horizontalAdvance(text));
    }
    QVERIFY(dialogRect.contains(textRect));
    QVERIFY(dialogRect.contains(iconRect));

    // One row of buttons of equal width below the text and the icon, centred.
    const QRect first = buttonRects.front();
    const QRect last = buttonRects.back();
    // Every button has the first one's width and top, sits below both the text and the icon, and
    // lies inside the dialog.
    for (const QRect& r : buttonRects) {
        QCOMPARE(r.width(), first.width());
        QCOMPARE(r.top(), first.top());
        QVERIFY(r.top() > textRect.bottom());
        QVERIFY(r.top() > iconRect.bottom());
        QVERIFY(dialogRect.contains(r));
    }
    // Each button starts to the right of the previous button's right edge, so the buttons keep
    // their order without overlapping.
    for (std::size_t i = 1; i < buttonRects.size(); ++i)
        QVERIFY(buttonRects[i].left() > buttonRects[i - 1].right());
    const int leftGap = first.left();
    // right() is inclusive, so the space after the last button is width - 1 - right. A 300-wide
    // dialog whose last button ends at 239 leaves 60 pixels, which must equal the first button's
    // left edge within one pixel.
    const int rightGap = dialogRect.width() - 1 - last.right();
    QVERIFY(std::abs(leftGap - rightGap) <= 1);
    // The width of &Non is measured with its ampersand, in the text font, as the least width a
    // button may have.
    QVERIFY(first.width() >= fm.horizontalAdvance("&Non"));

    // Room for the whole title beside the title bar's icon and buttons, also
    // over a one-word text ("BRAVO").
    const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Five title-font heights are added to the width of the longest title used here, as room for
    // the title bar's icon and buttons. The dialog's width is printed if the check fails.
    QVERIFY2(dialogRect.width() >= titleFont.horizontalAdvance("Avertissement") +
                                       5 * titleFont.height(),
             qPrintable(QString::number(dialogRect.width())));

    // Centred on the screen.
    QVERIFY(std::abs(frame.center().x() - ScreenArea().center().x()) <= 1);
    // The frame geometry includes the window frame. Its centre must match the usable screen's
    // centre within one pixel on both axes.
    QVERIFY(std::abs(frame.center().y() - ScreenArea().center().y()) <= 1);
}

void TestMessageDialog::textIsShownAsItStands() {
    kavro::test::DialogRecorder recorder;
    Qt::TextFormat format = Qt::AutoText;
    recorder.before = [&format](MessageDialog& d) { format = kavro::test::TextLabel(d)->textFormat(); };
    // The text mixes a tag, an entity and a bare ampersand. It must come back unchanged, and the
    // label must be set to plain text, so none of it is read as markup.
    platform::MessageDlg("<b>7 &amp; 8</b> & 9", platform::mtInformation, platform::mbOK);
    QCOMPARE(recorder.seen.front().text, QString("<b>7 &amp; 8</b> & 9"));
    QCOMPARE(format, Qt::PlainText);
}

// No hook: the dialog is found as the application's active modal widget
// from a timer and answered through the focus, as a player would.
void TestMessageDialog::foundAsActiveModalWidgetFromTimer() {
    QString title;
    QTimer poll;
    poll.setInterval(10);
    // Polling works because MessageDlg runs a modal loop that keeps firing timers. The handler
    // waits until the dialog is visible and active, so Escape reaches the dialog's focus.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || !d->isActiveWindow()) return;
        title = d->windowTitle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    poll.start();
    const auto result = platform::MessageDlg("Voulez-vous vraiment quitter le jeu",
                                             platform::mtConfirmation, platform::mbYesNo);
    poll.stop();
    // Escape answers the yes and no dialog with no.
    QCOMPARE(result, platform::mrNo);
    QCOMPARE(title, QString("Confirmation"));
}

void TestMessageDialog::timersKeepFiringWhileOpen() {
    int ticks = 0;
    int ticksWhileOpen = 0;
    QTimer emblem;
    emblem.setInterval(5);
    QObject::connect(&emblem, &QTimer::timeout, [&] {
        ++ticks;
        if (auto* d = qobject_cast<MessageDialog*>(QApplication::activeModalWidget())) {
            // On the third tick with a dialog open, clicking the first button ends it. Exactly
            // three ticks are counted while open, and ticks also includes any ticks before the
            // dialog appeared.
            if (++ticksWhileOpen == 3) d->buttons().front()->click();
        }
    });
    emblem.start();
    // Left open by the hook; the ticking timer closes it.
    kavro::test::DialogRecorder recorder([](MessageDialog&) {});
    QCOMPARE(platform::MessageDlg("BRAVO", platform::mtInformation, platform::mbOK),
             platform::mrOk);
    emblem.stop();
    QCOMPARE(ticksWhileOpen, 3);
    QVERIFY(ticks >= 3);
}

void TestMessageDialog::otherWindowsTakeNoInputWhileOpen() {
    QPushButton other("Jouer");
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    other.resize(120, 40);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    kavro::test::DialogRecorder recorder;
    recorder.before = [&](MessageDialog&) {
        // Through the window system, as a real click or key comes.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
        QTest::keyClick(other.windowHandle(), Qt::Key_Space);
    };
    platform::MessageDlg("BRAVO", platform::mtInformation, platform::mbOK);
    // While the dialog was modal, neither the click nor Space reached the other button.
    QCOMPARE(clicks, 0);

    // The same click reaches the window once the dialog is gone.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
    // After the dialog closes, the same click counts.
    QCOMPARE(clicks, 1);
}

void TestMessageDialog::centredOnTheScreenNotOnTheMainWindow() {
    QWidget mainForm;
    // The 200 by 150 main form sits in the screen's top left corner, so the screen's centre lies
    // outside it. A dialog centred on the main form would fail the last check.
    mainForm.setGeometry(ScreenArea().x() + 5, ScreenArea().y() + 5, 200, 150);
    mainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainForm));
    // The main form is registered only for this one dialog. It is cleared before mainForm is
    // destroyed at the end of the test.
    platform::Application::instance()->setMainForm(&mainForm);

    QRect frame;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&frame](MessageDialog& d) { frame = d.frameGeometry(); };
    platform::MessageDlg("Voulez-vous vraiment quitter le jeu", platform::mtConfirmation,
                         platform::mbYesNo);
    platform::Application::instance()->setMainForm(nullptr);

    QVERIFY(std::abs(frame.center().x() - ScreenArea().center().x()) <= 1);
    QVERIFY(std::abs(frame.center().y() - ScreenArea().center().y()) <= 1);
    QVERIFY(!mainForm.geometry().contains(frame.center()));
}

void TestMessageDialog::opensEndingADrag() {
    platform::Form form;
    form.resize(200, 100);
    // Owned here, so that it goes before the form does.
    const std::unique_ptr<Block> block = std::make_unique<Block>(&form, "A", QRect(10, 10, 40, 20));
    block->setDragMode(platform::DragMode::dmAutomatic);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(20, 15));
    // Should the form come to start a drag only once the pointer moves, start it directly.
    if (!form.drag().dragging()) form.drag().begin(block.get(), QPoint(20, 15));
    QVERIFY(form.drag().dragging());

    bool draggingWhileShown = true;
    kavro::test::DialogRecorder recorder;
    // The drag state is read while the dialog is shown, so the drag must already be over when the
    // dialog opens, not only after it closes.
    recorder.before = [&](MessageDialog&) { draggingWhileShown = form.drag().dragging(); };
    platform::MessageDlg("BRAVO", platform::mtInformation, platform::mbOK);
    QVERIFY(!draggingWhileShown);
    QVERIFY(!form.drag().dragging());
    // The release after the dialog closes completes the earlier press on the form.
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(20, 15));
}

KAVRO_APPLICATION_TEST_MAIN(TestMessageDialog)
#include "tst_message_dialog.moc"
