// The main window's keyboard: the accelerators of the buttons, the letter
// kept by the level selector, Enter and Space on the first focus, and the
// keys that do nothing.

#include <QTest>
#include <memory>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/help_recorder.h"
#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "platform/windowed_control.h"
#include "support_form1.h"
#include "window/piece_shape.h"

using kavro::test::lookOf;
using kavro::test::pressKey;
using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

// Answers each recorded dialog by clicking its last button; for the close question, whose captions
// are "&Oui" then "&Non", that is "&Non", so the window stays open.
void clickLast(platform::MessageDialog& d) {
    d.buttons().back()->click();
}

// Counts calls to the beep sink installed in initTestCase; init sets it back to zero, so every
// test sees only its own refusals.
int beepCount = 0;

}  // namespace

// Each test gets a freshly shown window, a help engine that records instead of opening help, and a
// beep counter, then drives the window with key presses alone.
class TestForm1Keys : public QObject {
    Q_OBJECT

private slots:
    // Help requests go to the recording engine and beeps to the counter, so a test can check that
    // help was asked for, or a key refused, without real help or sound.
    void initTestCase() {
        platform::Application::instance()->setHelpEngine(&help);
        platform::setBeepSink([] { ++beepCount; });
    }
    // Both hooks are removed before the test object and its `help` member go away, so nothing
    // later reaches them.
    void cleanupTestCase() {
        platform::Application::instance()->setHelpEngine(nullptr);
        platform::setBeepSink({});
    }
    // Help calls and beeps left over from the previous test are cleared after the new window is
    // shown, so assertions count only what this test's keys cause.
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        help.calls.clear();
        beepCount = 0;
    }
    void cleanup() { form.reset(); }

    // Every row expects J to start a game: with Alt from anywhere, and alone wherever the focus is
    // not on the level selector.
    void lettersStartAGame_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Alt+J") << int(Qt::AltModifier) << "BBQuitter";
        QTest::newRow("J alone") << 0 << "BBQuitter";
        QTest::newRow("J alone, help button focused") << 0 << "BBAide";
        QTest::newRow("Alt+J in the selector") << int(Qt::AltModifier) << "SpinEdit1";
    }
    void lettersStartAGame() {
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        qobject_cast<QWidget*>(form->FindComponent(focus))->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_J, Qt::KeyboardModifiers(modifiers), QStringLiteral("j"));
        QVERIFY(form->game().En_Jeu());
        QVERIFY(!form->BDemarrer->isEnabled());
        QCOMPARE(beepCount, 0);
    }

    // The counterpart of the last row above: J alone in the selector is typed into it rather than
    // taken as an accelerator, and the selector refuses it with one beep and keeps "3".
    void jAloneInTheSelectorStartsNothing() {
        form->SpinEdit1->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(!form->game().En_Jeu());
        QVERIFY(form->BDemarrer->isEnabled());
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        QCOMPARE(beepCount, 1);  // the selector refuses the letter
    }

    // Enter and keypad Enter both carry "\r" as their text, so the two rows differ only in the key
    // code.
    void enterOrSpaceAtOnceAsksTheCloseQuestion_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r";
        QTest::newRow("Space") << int(Qt::Key_Space) << " ";
    }
    // The focus starts on the close button, so each of these keys presses it at once, and pressing
    // it asks the confirmation question.
    void enterOrSpaceAtOnceAsksTheCloseQuestion() {
        QFETCH(int, key);
        QFETCH(QString, text);
        DialogRecorder dialogs(clickLast);  // "&Non"
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BBQuitter));
        pressKey(key, {}, text);
        // QTRY_COMPARE keeps the event loop running until the dialog has been shown and recorded.
        QTRY_COMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("Voulez-vous vraiment quitter le jeu"));
        QCOMPARE(dialogs.seen[0].title, QStringLiteral("Confirmation"));
        QCOMPARE(dialogs.seen[0].type, platform::mtConfirmation);
        QCOMPARE(dialogs.seen[0].captions, QStringList({"&Oui", "&Non"}));
        // The short wait lets a close that followed the answer be processed before the window's
        // visibility is checked.
        QTest::qWait(50);
        QVERIFY(form->isVisible());
        QVERIFY(!form->game().En_Jeu());
        QVERIFY(help.calls.empty());  // no HELP_QUIT: the window did not close
    }

    void escapeAndF1DoNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("first focus") << "BBQuitter";
        QTest::newRow("selector") << "SpinEdit1";
        QTest::newRow("help button") << "BBAide";
    }
    // Escape and F1 are pressed both before and after a click starts a game; neither opens a
    // dialog, asks for help, closes the window or abandons the game.
    void escapeAndF1DoNothing() {
        QFETCH(QString, focus);
        DialogRecorder dialogs;
        qobject_cast<QWidget*>(form->FindComponent(focus))->setFocus(Qt::TabFocusReason);
        // The description taken here is compared at the end to show that the board did change, so
        // the later keys were pressed against a game that was really running.
        const QString before = kavro::test::describe(lookOf(*form));
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_F1)}) pressKey(key);
        click(form->BDemarrer);
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_F1)}) pressKey(key);
        QTest::qWait(50);
        QVERIFY(dialogs.seen.empty());
        QVERIFY(help.calls.empty());
        QVERIFY(form->isVisible());
        // Only the click started a game; the keys abandoned nothing.
        QVERIFY(form->game().En_Jeu());
        QVERIFY(before != kavro::test::describe(lookOf(*form)));
    }

    // A is the help button's accelerator ("&Aide"); the engine receives exactly one HELP_CONTENTS
    // command.
    void letterAOpensTheHelp() {
        pressKey(Qt::Key_A, {}, QStringLiteral("a"));
        QCOMPARE(help.commands(), std::vector<int>{platform::HELP_CONTENTS});
    }

    // B is the abandon button's accelerator ("A&bandonner"); that button is disabled before a
    // game, so neither B nor Alt+B does anything.
    void bAbandonsOnlyDuringAGame() {
        pressKey(Qt::Key_B, {}, QStringLiteral("b"));
        pressKey(Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Jouer"));  // nothing abandoned

        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(kavro::test::play(*form, {{'A', 'M'}, {'B', 'R'}}));
        // Two moves in, B abandons the game: the start button reads "&Rejouer", the abandon button
        // is disabled again, the counter is emptied, and disk B is back at its level-3 starting
        // rectangle.
        pressKey(Qt::Key_B, {}, QStringLiteral("b"));
        QVERIFY(!form->game().En_Jeu());
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Rejouer"));
        QVERIFY(!form->BAbandon->isEnabled());
        QCOMPARE(form->Label_Essais->Caption(), QString());
        QCOMPARE(form->B->boundsRect(), QRect(56, 180, 49, 25));
    }

    // Winning a game renames the start button "&Rejouer", which moves its accelerator from J to R.
    void rReplaysAfterAGame() {
        DialogRecorder dialogs;
        pressKey(Qt::Key_J, Qt::AltModifier, QStringLiteral("j"));
        QVERIFY(kavro::test::play(*form, kavro::test::shortestGame(3)));
        // The one recorded dialog is the one shown at the end of the game; the recorder without a
        // handler lets it close.
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Rejouer"));
        // A window manager gives the window back its activation when the
        // dialog over it closes; the offscreen platform leaves that to us.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // J no longer names the start button.
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(!form->game().En_Jeu());
        pressKey(Qt::Key_R, {}, QStringLiteral("r"));
        QVERIFY(form->game().En_Jeu());
        // In a new game the top disk, A, is the one that can be dragged.
        QCOMPARE(lookOf(*form).draggable, QStringLiteral("A"));
        // During the game R is the disabled button's: nothing happens.
        pressKey(Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
        QVERIFY(form->game().En_Jeu());
    }

private:
    // Lets the tests write click(...) unqualified, as they do for the other helpers.
    static void click(QWidget* w) { kavro::test::click(w); }

    // Owned by the test; cleanup resets it so each window is destroyed before init shows the next.
    std::unique_ptr<TForm1> form;
    // Installed as the application's help engine for the whole run; its calls are cleared in init.
    kavro::test::RecordingHelpEngine help;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Keys)
#include "tst_form1_keys.moc"
