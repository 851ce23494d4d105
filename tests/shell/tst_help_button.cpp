// The help button: "&Aide" sends the help command HELP_CONTENTS with data 0
// for the help file in the program's folder, every time, in and out of a
// game, and changes nothing of the game; F1 opens no help. With the
// program's own help engine: the help window opens at the contents page,
// comes to the front again at the next press, is closed by the HELP_QUIT of
// the close handler, and reports a missing file on its own page.

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;

class TestHelpButton : public QObject {
    Q_OBJECT
private slots:
    void helpButtonAsksForTheContents_data();
    void helpButtonAsksForTheContents();
    void helpKeyOpensNoHelp();
    void helpWindowOpenedRaisedAndClosedAtTheEnd();
    void missingHelpFileIsReportedInTheHelpWindow();

private:
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestHelpButton::helpButtonAsksForTheContents_data() {
    QTest::addColumn<bool>("inGame");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("no game, mouse") << false << false;
    QTest::newRow("in a game, mouse") << true << false;
    QTest::newRow("in a game, Alt+A") << true << true;
}

void TestHelpButton::helpButtonAsksForTheContents() {
    QFETCH(bool, inGame);
    QFETCH(bool, byKeyboard);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (inGame) {
        QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
        QVERIFY(kavro::test::moveDisk(*w, 'A', 'R'));
    }
    const QStringList before = kavro::test::GameSnapshot(*w);
    kavro::test::DialogRecorder dialogs;

    for (int press = 1; press <= 3; ++press) {
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        else
            QTest::mouseClick(w->BBAide, Qt::LeftButton);
        QCOMPARE(engine.calls.size(), std::size_t(press));
        const kavro::test::RecordingHelpEngine::Call& call = engine.calls.back();
        QCOMPARE(call.command, platform::HELP_CONTENTS);
        QCOMPARE(call.data, 0L);
        QCOMPARE(call.owner, w);
        QCOMPARE(call.file, kavro::test::TestProgramFolder() + "KAVRO99.HLP");
    }
    QVERIFY(dialogs.seen.empty());
    QCOMPARE(kavro::test::GameSnapshot(*w), before);
    // Both buttons stay enabled, in and out of a game.
    QVERIFY(w->BBAide->isEnabled());
    QVERIFY(w->BSolution->isEnabled());
}

void TestHelpButton::helpKeyOpensNoHelp() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (QWidget* focus : std::initializer_list<QWidget*>{w->BBQuitter, w->BBAide, w->BSolution}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }
    w->BDemarrer->setFocus();
    QTest::keyClick(w, Qt::Key_F1);
    QTest::keyClick(w->BDemarrer, Qt::Key_Help);
    QVERIFY(engine.calls.empty());
}

void TestHelpButton::helpWindowOpenedRaisedAndClosedAtTheEnd() {
    // The program's own engine, on the help file beside the test program.
    Program program(app());
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
    QVERIFY(engine);
    QCOMPARE(engine->window(), nullptr);

    QTest::mouseClick(w->BBAide, Qt::LeftButton);
    QPointer<platform::HelpWindow> help = engine->window();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QVERIFY(!help->showsError());
    QCOMPARE(help->currentTopic(), help->document().contentsTopic());
    QCOMPARE(help->document().path(), kavro::test::TestProgramFolder() + "KAVRO99.HLP");
    // Beside the game, not modal: the game still takes the player's input.
    QVERIFY(!help->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Away from the contents, then back to the game's window.
    const QStringList topics = help->document().topicIds();
    QVERIFY(topics.size() > 1);
    QVERIFY(help->showTopic(topics.last()));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // The next press brings the same window to the front, at the contents.
    QTest::mouseClick(w->BBAide, Qt::LeftButton);
    QCOMPARE(engine->window(), help.data());
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(help->currentTopic(), help->document().contentsTopic());

    // Closing the game closes the help window with it.
    kavro::test::DialogRecorder yes;
    const int code = kavro::test::RunWithStep(program, [w] { w->close(); });
    QCOMPARE(code, 0);
    QCOMPARE(yes.seen.size(), std::size_t{1});
    QVERIFY(!help || !help->isVisible());
    QCOMPARE(engine->window(), nullptr);
}

void TestHelpButton::missingHelpFileIsReportedInTheHelpWindow() {
    Program program(app());
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
    QVERIFY(engine);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.path() + "/KAVRO99.HLP";
    app().setHelpFile(QFile::encodeName(missing));
    const QStringList before = kavro::test::GameSnapshot(*w);
    kavro::test::DialogRecorder dialogs;

    QTest::mouseClick(w->BBAide, Qt::LeftButton);
    platform::HelpWindow* help = engine->window();
    QVERIFY(help);
    QVERIFY(help->showsError());
    QCOMPARE(help->document().status(), platform::HelpDocument::Status::Missing);
    // The report names the file; the game itself shows nothing and changes nothing.
    QVERIFY(help->browser()->toPlainText().contains(missing));
    QVERIFY(dialogs.seen.empty());
    QCOMPARE(kavro::test::GameSnapshot(*w), before);
}

KAVRO_APPLICATION_TEST_MAIN(TestHelpButton)
#include "tst_help_button.moc"
