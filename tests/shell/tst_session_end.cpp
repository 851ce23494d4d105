// The end of the desktop session: only the close query is asked; no cancels
// the log-off or shut-down where the session allows it, yes lets it go on,
// and the close handler does not run. While the close question is already
// open, nothing more is asked and the end is cancelled. The session manager's order to die
// then ends the program without asking again.

#include <QTest>
#include <string>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "support_program.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;

namespace {

// Stands for QSessionManager, which only Qt can make; keeps what it was told.
struct FakeSessionManager {
    bool interactionAllowed = true;
    std::string log;

    bool allowsInteraction() {
        log += "allows ";
        return interactionAllowed;
    }
    void release() { log += "release "; }
    void cancel() { log += "cancel "; }
};

}  // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void answer_data();
    void answer();
    void withTheGameWindow_data();
    void withTheGameWindow();
    void whileTheQuestionIsOpen_data();
    void whileTheQuestionIsOpen();
    void orderToDieEndsTheProgramWithoutAsking();

private:
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestSessionEnd::answer_data() {
    QTest::addColumn<bool>("interactionAllowed");
    QTest::addColumn<bool>("closeAnswer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("log");
    QTest::newRow("yes: the session goes on ending") << true << true << true << "allows release ";
    QTest::newRow("no: the session's end is cancelled")
        << true << false << true << "allows cancel ";
    QTest::newRow("no leave to ask") << false << false << false << "allows ";
}

void TestSessionEnd::answer() {
    QFETCH(bool, interactionAllowed);
    QFETCH(bool, closeAnswer);
    QFETCH(bool, asked);
    QFETCH(QString, log);
    FakeSessionManager manager;
    manager.interactionAllowed = interactionAllowed;
    int queries = 0;
    kavro::AnswerSessionEnd(manager, [&] {
        ++queries;
        manager.log += "query ";
        return closeAnswer;
    });
    QCOMPARE(queries, asked ? 1 : 0);
    // The interaction is released only after the question, and a no cancels
    // without releasing it first.
    QCOMPARE(QString::fromStdString(manager.log).remove("query "), log);
    if (asked) QVERIFY(QString::fromStdString(manager.log).startsWith("allows query "));
}

void TestSessionEnd::withTheGameWindow_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("log");
    QTest::newRow("yes") << true << "allows release ";
    QTest::newRow("no") << false << "allows cancel ";
}

void TestSessionEnd::withTheGameWindow() {
    QFETCH(bool, yes);
    QFETCH(QString, log);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
    QVERIFY(kavro::test::moveDisk(*w, 'A', 'R'));
    const QStringList before = kavro::test::GameSnapshot(*w);

    kavro::test::DialogRecorder recorder([yes](platform::MessageDialog& d) {
        (yes ? d.buttons().front() : d.buttons().back())->click();
    });
    FakeSessionManager manager;
    program.endOfSession(manager);

    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(recorder.seen.front().text, QString("Voulez-vous vraiment quitter le jeu"));
    QCOMPARE(QString::fromStdString(manager.log), log);
    // The close handler does not run on this road, whatever the answer:
    // the program ends with the session, or goes on as it was.
    QVERIFY(engine.calls.empty());
    QCOMPARE(kavro::test::GameSnapshot(*w), before);
}

// The player pressed "&Fermer" and, before answering, logged off: the
// question is not asked again over itself, the session's end is cancelled,
// and the question still open is the player's to answer. The other way
// round, a close request while the session's question is open asks nothing.
void TestSessionEnd::whileTheQuestionIsOpen_data() {
    QTest::addColumn<bool>("sessionFirst");
    QTest::newRow("session's end while the close question is open") << false;
    QTest::newRow("close request while the session's question is open") << true;
}

void TestSessionEnd::whileTheQuestionIsOpen() {
    QFETCH(bool, sessionFirst);
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->BDemarrer, Qt::LeftButton);
    QVERIFY(kavro::test::moveDisk(*w, 'A', 'R'));
    const QStringList before = kavro::test::GameSnapshot(*w);

    FakeSessionManager inner;
    bool closed = true;
    kavro::test::DialogRecorder recorder([&](platform::MessageDialog& d) {
        if (recorder.seen.size() == 1) {
            if (sessionFirst)
                closed = w->close();
            else
                program.endOfSession(inner);
        }
        d.buttons().back()->click();  // "&Non"
    });
    FakeSessionManager outer;
    if (sessionFirst)
        program.endOfSession(outer);
    else
        QTest::mouseClick(w->BBQuitter, Qt::LeftButton);

    QCOMPARE(recorder.seen.size(), std::size_t{1});
    if (sessionFirst) {
        QVERIFY(!closed);
        QCOMPARE(QString::fromStdString(outer.log), QString("allows cancel "));
    } else {
        QCOMPARE(QString::fromStdString(inner.log), QString("allows cancel "));
    }
    QVERIFY(engine.calls.empty());
    QVERIFY(w->isVisible());
    QCOMPARE(kavro::test::GameSnapshot(*w), before);

    // Nothing is left behind: the next request asks again.
    kavro::test::DialogRecorder next([](platform::MessageDialog& d) { d.buttons().back()->click(); });
    FakeSessionManager later;
    program.endOfSession(later);
    QCOMPARE(next.seen.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(later.log), QString("allows cancel "));
}

void TestSessionEnd::orderToDieEndsTheProgramWithoutAsking() {
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    QVERIFY(QTest::qWaitForWindowExposed(program.window()));
    kavro::test::DialogRecorder recorder;
    // What the session manager's "die" comes as: a quit event sent at once
    // to the application.
    const int code = kavro::test::RunWithStep(program, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    QCOMPARE(code, 0);
    QVERIFY(recorder.seen.empty());
    QVERIFY(engine.calls.empty());
}

KAVRO_APPLICATION_TEST_MAIN(TestSessionEnd)
#include "tst_session_end.moc"
