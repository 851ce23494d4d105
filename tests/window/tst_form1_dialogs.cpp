// The window's dialogs answered from the keyboard and the close box: the
// results after a game close with Enter, Escape and the close box alike;
// the close question says no to Escape and the close box and yes to Enter.
// Some are answered through the real dialog found from a timer, without the
// dialogs' test hook.

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/help_recorder.h"
#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/spin_edit.h"
#include "support_form1.h"
#include "window/piece_shape.h"

using kavro::test::lookOf;
using kavro::TForm1;
using platform::MessageDialog;
using kavro::test::DialogRecorder;

namespace {

enum class Answer { Enter, Escape, CloseBox };

// Enter and Escape go as real key clicks to whichever widget has the dialog's focus, so they pass
// through the dialog's own key handling. The close box is a close request on the dialog's native
// window, like the title bar's button. The rows below expect Escape to give mrOk on an information
// dialog but mrNo on the close question, and the close box to give mrCancel on both.
void perform(MessageDialog& d, Answer answer) {
    switch (answer) {
        case Answer::Enter:
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
            break;
        case Answer::CloseBox:
            // windowHandle() returns null for a widget with no native window, so this only works
            // on a dialog already shown, as every caller's dialog is.
            d.windowHandle()->close();
            break;
    }
}

// Answers the next modal dialog that opens, found as the player's keys
// would find it: the application's active modal window.
class TimerAnswer : public QObject {
public:
    // Polling starts at once, every 20 ms. The object must therefore exist before the action that
    // opens the dialog. Its polls run inside the dialog's own modal loop, the only loop turning
    // while the dialog waits.
    explicit TimerAnswer(Answer answer) : answer_(answer) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    // Title and text are copied when the dialog is found; result stays -1 until the dialog
    // finishes, so tests wait on it as the sign that the answer landed.
    QString title;
    QString text;
    int result = -1;

private:
    // activeModalWidget() gives the topmost modal widget, and the cast skips any that is not a
    // MessageDialog. The visibility check waits until the dialog is actually shown before acting
    // on it.
    void poll() {
        auto* d = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Stopped before answering, so a poll from some nested loop cannot answer the same dialog
        // twice.
        timer_.stop();
        title = d->windowTitle();
        text = d->text();
        // Connected before the answer is given, so the value the dialog reports on closing is
        // caught; this object is the connection's context, so the slot goes when it does.
        QObject::connect(d, &QDialog::finished, this, [this, d] { result = d->answer(); });
        perform(*d, answer_);
    }
    Answer answer_;
    QTimer timer_;
};

}  // namespace

class TestForm1Dialogs : public QObject {
    Q_OBJECT

private slots:
    // One recording help engine serves the whole test case; init clears its calls so each test
    // sees only its own.
    void initTestCase() { platform::Application::instance()->setHelpEngine(&help); }
    void cleanupTestCase() { platform::Application::instance()->setHelpEngine(nullptr); }
    void init() {
        // A fresh window for every test; cleanup destroys it.
        form = kavro::test::showForm1();
        QVERIFY(form);
        help.calls.clear();
    }
    void cleanup() { form.reset(); }

    // The result dialog after a game, won in 7 moves or not: Enter and Escape both give mrOk, and
    // only the close box gives mrCancel.
    void resultOfAGameClosesEveryWay_data() {
        QTest::addColumn<bool>("perfect");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("BRAVO, Enter") << true << int(Answer::Enter) << int(platform::mrOk);
        QTest::newRow("BRAVO, Escape") << true << int(Answer::Escape) << int(platform::mrOk);
        QTest::newRow("BRAVO, close box")
            << true << int(Answer::CloseBox) << int(platform::mrCancel);
        QTest::newRow("remark, Enter") << false << int(Answer::Enter) << int(platform::mrOk);
        QTest::newRow("remark, Escape") << false << int(Answer::Escape) << int(platform::mrOk);
        QTest::newRow("remark, close box")
            << false << int(Answer::CloseBox) << int(platform::mrCancel);
    }
    void resultOfAGameClosesEveryWay() {
        QFETCH(bool, perfect);
        QFETCH(int, answer);
        QFETCH(int, result);
        // Stays -1 if the dialog never reports finished.
        int closedWith = -1;
        // The recorder's callback answers each dialog the chosen way. The before hook connects to
        // finished to catch the value the dialog reports.
        DialogRecorder dialogs([answer](MessageDialog& d) { perform(d, Answer(answer)); });
        dialogs.before = [&](MessageDialog& d) {
            QObject::connect(&d, &QDialog::finished,
                             [&closedWith, &d] { closedWith = d.answer(); });
        };
        kavro::test::click(form->BDemarrer);
        // shortestGame(3) takes the best 7 moves and brings "BRAVO"; longerGame(3) takes more and
        // brings the remark naming 7.
        QVERIFY(kavro::test::play(
            *form, perfect ? kavro::test::shortestGame(3) : kavro::test::longerGame(3)));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text,
                 perfect ? QStringLiteral("BRAVO")
                         : QStringLiteral("C'est bien, mais on pouvait y arriver en 7 coups"));
        QCOMPARE(closedWith, result);
        // The game went on to its end whatever closed the dialog.
        QVERIFY(!form->game().En_Jeu());
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Rejouer"));
        QVERIFY(form->BDemarrer->isEnabled());
        // Only the perfect game leaves Abandon disabled; after the remark it stays enabled.
        QCOMPARE(form->BAbandon->isEnabled(), !perfect);
        QCOMPARE(lookOf(*form).marked, platform::clSilver);
        // Disk A is back at the top of the left stack of three disks.
        QCOMPARE(form->A->boundsRect(), QRect(64, 156, 33, 25));
        QVERIFY(form->isVisible());
    }

    // asker names the button that asks the question; an empty asker means the window's own close
    // box. Only Enter answers yes and lets the window close.
    void closeQuestion_data() {
        QTest::addColumn<QString>("asker");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Fermer, Enter")
            << "BBQuitter" << int(Answer::Enter) << int(platform::mrYes) << true;
        QTest::newRow("Fermer, Escape")
            << "BBQuitter" << int(Answer::Escape) << int(platform::mrNo) << false;
        QTest::newRow("Fermer, close box")
            << "BBQuitter" << int(Answer::CloseBox) << int(platform::mrCancel) << false;
        QTest::newRow("window's close box, Enter")
            << "" << int(Answer::Enter) << int(platform::mrYes) << true;
        QTest::newRow("window's close box, Escape")
            << "" << int(Answer::Escape) << int(platform::mrNo) << false;
        QTest::newRow("window's close box, close box")
            << "" << int(Answer::CloseBox) << int(platform::mrCancel) << false;
    }
    void closeQuestion() {
        QFETCH(QString, asker);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, closes);
        int closedWith = -1;
        DialogRecorder dialogs([answer](MessageDialog& d) { perform(d, Answer(answer)); });
        dialogs.before = [&](MessageDialog& d) {
            QObject::connect(&d, &QDialog::finished,
                             [&closedWith, &d] { closedWith = d.answer(); });
        };
        // Closing through the native window follows the path the window system's close box takes,
        // not a direct call on the form.
        if (asker.isEmpty())
            form->windowHandle()->close();
        else
            kavro::test::click(form->BBQuitter);
        // QTRY spins the event loop until the comparison holds or the timeout runs out, since the
        // question may come after this line has returned.
        QTRY_COMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("Voulez-vous vraiment quitter le jeu"));
        QCOMPARE(dialogs.seen[0].type, platform::mtConfirmation);
        QTRY_COMPARE(closedWith, result);
        // Gives a close that follows the answer time to take effect before visibility is checked.
        QTest::qWait(50);
        QCOMPARE(form->isVisible(), !closes);
        // Closing tells the help engine that the program needs it no more.
        QCOMPARE(help.commands(),
                 closes ? std::vector<int>{platform::HELP_QUIT} : std::vector<int>{});
    }

    // A modal dialog blocks the window's clicks and keys, yet timers go on, so the emblem must
    // still advance.
    void windowTakesNoInputWhileADialogIsOpenButTheEmblemTurns() {
        DialogRecorder dialogs;
        int emblemBefore = -1, emblemAfter = -1;
        // Everything here runs while the dialog is open, before it is answered.
        dialogs.before = [&](MessageDialog&) {
            emblemBefore = form->Image_Courante;
            // Clicks and keys that the window system brings to the window go
            // nowhere. (Sent to the widgets themselves they would bypass the
            // dialog, as no player's input can.)
            QWindow* window = form->windowHandle();
            // Click points are in the form's coordinates. The help button's geometry is used as
            // given, and the spin's up-button rectangle is moved by the spin's position.
            QTest::mouseClick(window, Qt::LeftButton, {}, form->BBAide->geometry().center());
            QTest::mouseClick(window, Qt::LeftButton, {},
                              form->SpinEdit1->upButtonRect().center() + form->SpinEdit1->pos());
            QTest::keyClick(window, Qt::Key_A);
            QTest::qWait(1300);  // at least one tick of the emblem's timer
            emblemAfter = form->Image_Courante;
        };
        kavro::test::click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, kavro::test::longerGame(3)));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        // None of the blocked input got through: no help call, no level step, and the emblem
        // changed all the same.
        QVERIFY(help.calls.empty());
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        QVERIFY(emblemAfter != emblemBefore);
        // The same click with no dialog open reaches the help button.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          form->BBAide->geometry().center());
        // The same click now reaches the help button once, as HELP_CONTENTS.
        QTRY_COMPARE(help.commands(), std::vector<int>{platform::HELP_CONTENTS});
    }

    // Unlike the recorded tests, the real dialog is found by polling and answered with Escape; it
    // still reports mrOk, and the perfect game leaves Abandon disabled.
    void throughTheRealDialog_bravoByEscape() {
        TimerAnswer answer(Answer::Escape);
        kavro::test::click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, kavro::test::shortestGame(3)));
        QCOMPARE(answer.title, QStringLiteral("Information"));
        QCOMPARE(answer.text, QStringLiteral("BRAVO"));
        QCOMPARE(answer.result, int(platform::mrOk));
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Rejouer"));
        QVERIFY(!form->BAbandon->isEnabled());
    }

    // Only Enter answers yes; Escape and the close box both keep the window.
    void throughTheRealDialog_closeQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape: no") << int(Answer::Escape) << false;
        QTest::newRow("close box: no") << int(Answer::CloseBox) << false;
        QTest::newRow("Enter: yes") << int(Answer::Enter) << true;
    }
    void throughTheRealDialog_closeQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // Constructed before the key press, so its polling is running when the question opens.
        TimerAnswer timer{Answer(answer)};
        // Space on the first focus presses Fermer.
        kavro::test::pressKey(Qt::Key_Space, {}, QStringLiteral(" "));
        // Waits until the dialog reports finished, whichever way it was answered.
        QTRY_VERIFY(timer.result != -1);
        QCOMPARE(timer.title, QStringLiteral("Confirmation"));
        // Lets a close that follows the answer take effect before visibility is checked.
        QTest::qWait(50);
        QCOMPARE(form->isVisible(), !closes);
    }

private:
    std::unique_ptr<TForm1> form;
    // A member of the test object, so it outlives every test that has it installed as the help
    // engine.
    kavro::test::RecordingHelpEngine help;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Dialogs)
#include "tst_form1_dialogs.moc"
