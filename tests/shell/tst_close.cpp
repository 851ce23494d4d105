// Closing the main window: every road asks "Voulez-vous vraiment quitter le
// jeu" once; yes runs the close handler, which sends HELP_QUIT once, and
// the program ends with code 0; no, Escape and the dialog's close box leave
// everything as it was, a running game included.

#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;
using Road = std::function<void(kavro::TForm1&)>;
using Answer = std::function<void(platform::MessageDialog&)>;
// Declaring both function types as metatypes lets QTest data columns hold them, so each row
// carries the road or answer it applies.
Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Answer)

namespace {

// The roads to closing the window.
void ClickFermer(kavro::TForm1& w) {
    QTest::mouseClick(w.BBQuitter, Qt::LeftButton);
}
void KeyOnFermer(kavro::TForm1& w) {
    w.BBQuitter->setFocus();
    // Focus is set first so that Space, which presses a focused button, reaches Fermer the way a
    // player's key would.
    QTest::keyClick(w.BBQuitter, Qt::Key_Space);
}
// The close box and the task bar's close command both reach the program as
// the window manager's request to close the window, delivered through the
// platform window.
void WindowManagerClose(kavro::TForm1& w) {
    // QWindow::close on the platform window goes the same way as a request from the window
    // manager.
    w.windowHandle()->close();
}
void CloseEventFromTheSystem(kavro::TForm1& w) {
    QCloseEvent event;
    // sendEvent delivers a bare close event to the platform window at once, without going through
    // QWindow::close.
    QCoreApplication::sendEvent(w.windowHandle(), &event);
}
void WidgetClose(kavro::TForm1& w) {
    // QWidget::close goes through the widget's own close handling, not through the platform
    // window.
    w.close();
}

void AddRoads() {
    QTest::newRow("Fermer clicked") << Road(ClickFermer);
    QTest::newRow("Fermer from the keyboard") << Road(KeyOnFermer);
    QTest::newRow("close box / task bar") << Road(WindowManagerClose);
    QTest::newRow("close event from the system") << Road(CloseEventFromTheSystem);
    QTest::newRow("close()") << Road(WidgetClose);
}

void Yes(platform::MessageDialog& d) {
    // front() and back() are "&Oui" and "&Non", the caption order that CheckCloseQuestion
    // requires.
    d.buttons().front()->click();
}
void Enter(platform::MessageDialog& d) {
    // Return presses the default button; enterAnswersYes shows that this must end the program like
    // yes.
    QTest::keyClick(&d, Qt::Key_Return);
}
void No(platform::MessageDialog& d) {
    d.buttons().back()->click();
}
void Escape(platform::MessageDialog& d) {
    QTest::keyClick(&d, Qt::Key_Escape);
}
void CloseBox(platform::MessageDialog& d) {
    d.windowHandle()->close();
}
void AltN(platform::MessageDialog& d) {
    // Alt+N selects the button whose mnemonic is N, the "&Non" caption.
    QTest::keyClick(&d, Qt::Key_N, Qt::AltModifier);
}

// Every road must show exactly this dialog: the text has no question mark, the buttons are yes
// then no, and it is modal.
void CheckCloseQuestion(const kavro::test::SeenDialog& seen) {
    QCOMPARE(seen.title, QString("Confirmation"));
    QCOMPARE(seen.text, QString("Voulez-vous vraiment quitter le jeu"));
    QCOMPARE(seen.type, platform::mtConfirmation);
    QCOMPARE(seen.captions, (QStringList{"&Oui", "&Non"}));
    QVERIFY(seen.modal);
}

}  // namespace

// Each test builds its own Program with a RecordingHelpEngine, so help calls are counted per test.
class TestClose : public QObject {
    Q_OBJECT
private slots:
    void yesEndsTheProgram_data();
    void yesEndsTheProgram();
    void enterAnswersYes();
    void otherAnswersLeaveTheGameAsItWas_data();
    void otherAnswersLeaveTheGameAsItWas();
    void noOutsideAGameAsksAgainNextTime();
    void requestsWhileTheQuestionIsOpenAskNothingMore();
    void helpQuitEvenAfterHelpWasShown();

private:
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestClose::yesEndsTheProgram_data() {
    QTest::addColumn<Road>("road");
    AddRoads();
}

void TestClose::yesEndsTheProgram() {
    QFETCH(Road, road);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    // Waiting until the window is active ensures the simulated clicks and keys reach it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The recorder applies Yes to each dialog shown while it exists and keeps what it saw.
    kavro::test::DialogRecorder recorder(Yes);

    // The road runs inside the event loop because the yes answer ends the program, and that needs
    // a running loop to return the exit code.
    const int code = kavro::test::RunWithStep(program, [&] { road(*w); });

    QCOMPARE(code, 0);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    CheckCloseQuestion(recorder.seen.front());
    // The close handler told the help engine, once, that it is no longer
    // needed, although help was never opened.
    QCOMPARE(engine.calls.size(), std::size_t{1});
    QCOMPARE(engine.calls[0].command, platform::HELP_QUIT);
    QCOMPARE(engine.calls[0].data, 0L);
    QCOMPARE(engine.calls[0].owner, w);
    // The help file is looked for beside the test program, so its folder is derived here
    // independently of the code under test.
    QCOMPARE(engine.calls[0].file, kavro::test::TestProgramFolder() + "KAVRO99.HLP");
}

void TestClose::enterAnswersYes() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::test::DialogRecorder recorder(Enter);
    const int code = kavro::test::RunWithStep(program, [&] { ClickFermer(*program.window()); });
    QCOMPARE(code, 0);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(engine.count(platform::HELP_QUIT), 1);
}

void TestClose::otherAnswersLeaveTheGameAsItWas_data() {
    QTest::addColumn<Road>("road");
    QTest::addColumn<Answer>("answer");
    // Three roads by four answers make twelve rows, named like "close box, Alt+N".
    const std::pair<const char*, Answer> answers[] = {
        {"Non", No}, {"Escape", Escape}, {"dialog's close box", CloseBox}, {"Alt+N", AltN}};
    const std::pair<const char*, Road> roads[] = {
        {"Fermer", ClickFermer}, {"close box", WindowManagerClose}, {"close()", WidgetClose}};
    for (const auto& [roadName, road] : roads)
        for (const auto& [answerName, answer] : answers)
            QTest::addRow("%s, %s", roadName, answerName) << road << answer;
}

void TestClose::otherAnswersLeaveTheGameAsItWas() {
    QFETCH(Road, road);
    QFETCH(Answer, answer);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // In the middle of a game: two moves made.
    QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
    QVERIFY(w->game().En_Jeu());
    // These must be the first two moves of shortestGame(3), since the finish below resumes from
    // its third move.
    QVERIFY(kavro::test::moveDisk(*w, 'A', 'R'));
    QVERIFY(kavro::test::moveDisk(*w, 'B', 'M'));
    const QStringList before = kavro::test::GameSnapshot(*w);

    {
        kavro::test::DialogRecorder recorder(answer);
        road(*w);
        QCOMPARE(recorder.seen.size(), std::size_t{1});
        CheckCloseQuestion(recorder.seen.front());
    }
    // Identical snapshots mean no piece, counter, flag, button or fill moved.
    QCOMPARE(kavro::test::GameSnapshot(*w), before);
    QVERIFY(engine.calls.empty());
    QVERIFY(w->isVisible());

    // The game goes on and can be finished: won in seven moves in all, so
    // the two made before the question counted.
    kavro::test::DialogRecorder results;
    // The shortest three-disk game has seven moves; indices 2 to 6 finish it.
    const std::vector<kavro::test::Move> game = kavro::test::shortestGame(3);
    for (std::size_t i = 2; i < game.size(); ++i)
        QVERIFY2(kavro::test::moveDisk(*w, game[i].disk, game[i].target),
                 qPrintable(QString("%1 onto %2").arg(game[i].disk).arg(game[i].target)));
    // The only dialog during the finish must be the win message.
    QCOMPARE(results.seen.size(), std::size_t{1});
    QCOMPARE(results.seen.front().text, QString("BRAVO"));
    QVERIFY(!w->game().En_Jeu());
    QVERIFY(w->piece('C')->Visible());
    QCOMPARE(w->piece('C')->piece().link, std::string("LB"));
}

void TestClose::noOutsideAGameAsksAgainNextTime() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));

    int asked = 0;
    // Counting the questions lets one recorder answer no and then yes.
    kavro::test::DialogRecorder recorder([&asked](platform::MessageDialog& d) {
        // No the first time, yes the second.
        ++asked == 1 ? No(d) : Yes(d);
    });
    // Both requests go in a single step. The first, answered no, must leave the window shown and
    // the help engine untouched. The second, answered yes, ends the loop with 0.
    const int code = kavro::test::RunWithStep(program, [&] {
        ClickFermer(*w);
        QVERIFY(w->isVisible());
        QVERIFY(engine.calls.empty());
        WindowManagerClose(*w);
    });
    QCOMPARE(code, 0);
    QCOMPARE(asked, 2);
    QCOMPARE(engine.count(platform::HELP_QUIT), 1);
    QCOMPARE(engine.calls.size(), std::size_t{1});
}

void TestClose::requestsWhileTheQuestionIsOpenAskNothingMore() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // While the question is open the main window is blocked: the window
    // manager's close request and a click on "&Fermer" do not reach it.
    kavro::test::DialogRecorder recorder([&](platform::MessageDialog& d) {
        WindowManagerClose(*w);
        ClickFermer(*w);
        Yes(d);
    });
    const int code = kavro::test::RunWithStep(program, [&] { ClickFermer(*w); });
    QCOMPARE(code, 0);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(engine.count(platform::HELP_QUIT), 1);
}

void TestClose::helpQuitEvenAfterHelpWasShown() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    kavro::test::DialogRecorder recorder(Yes);
    // Two help clicks record two HELP_CONTENTS calls before the close. HELP_QUIT must come last,
    // after them.
    const int code = kavro::test::RunWithStep(program, [&] {
        QTest::mouseClick(w->BBAide, Qt::LeftButton);
        QTest::mouseClick(w->BBAide, Qt::LeftButton);
        ClickFermer(*w);
    });
    QCOMPARE(code, 0);
    QCOMPARE(engine.count(platform::HELP_CONTENTS), 2);
    QCOMPARE(engine.count(platform::HELP_QUIT), 1);
    QCOMPARE(engine.calls.back().command, platform::HELP_QUIT);
}

KAVRO_APPLICATION_TEST_MAIN(TestClose)
#include "tst_close.moc"
