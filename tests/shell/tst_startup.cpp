// Start-up of the program: the help file named before the window and given
// its folder by the creation handler, the state of the game right after
// start-up, the random generator's seed, the window centred on the screen,
// and the box of a start-up that fails.

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/screen_centring.h"
#include "support_program.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;

// Each slot builds its own Program on the one platform::Application made by the shared test main,
// so anything a slot sets on the application, such as the help file or the main form, carries into
// the next slot unless that slot resets it.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void stateRightAfterStartup();
    void helpFileNamedBeforeTheWindowIsBuilt();
    void helpFileIgnoresTheCurrentFolder();
    void randomGeneratorSeededFromUtcTimeOfDay();
    void windowShownCentredOnTheScreen();
    void centredOn_data();
    void centredOn();
    void emblemTimerArmedWithTheWindow();
    void startupFailureShowsTheApplicationErrorBox_data();
    void startupFailureShowsTheApplicationErrorBox();
    void normalEndGivesExitCodeZero();

private:
    // Valid only while the Application created in main is alive, which covers every slot.
    platform::Application& app() { return *platform::Application::instance(); }
};

void TestStartup::stateRightAfterStartup() {
    // The engine only records what is asked of it; the end of this slot checks that start-up asked
    // nothing at all.
    kavro::test::RecordingHelpEngine engine;
    ProgramSetup setup;
    setup.helpEngine = &engine;
    Program program(app(), setup);
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // Three disks on the left base, the others hidden.
    struct Expected {
        char letter;
        int left, top;
        bool visible;
        const char* link;
    };
    // The three shown disks step 8 pixels left and 24 pixels down from A to C, so each one sits
    // lower and wider-placed than the one above it; the link strings are compared as plain text.
    const Expected expected[] = {
        {'A', 64, 156, true, "BX"},  {'B', 56, 180, true, "CA"},  {'C', 48, 204, true, "LB"},
        {'D', 0, 0, false, nullptr}, {'E', 0, 0, false, nullptr}, {'F', 0, 0, false, nullptr},
        {'L', 16, 228, true, "XC"},  {'M', 200, 228, true, "XX"}, {'R', 384, 228, true, "XX"}};
    for (const Expected& e : expected) {
        const kavro::PieceShape* p = w->piece(e.letter);
        QVERIFY2(p, &e.letter);
        QCOMPARE(p->Visible(), e.visible);
        // Hidden disks carry zeros here only to fill the table; their position and link are never
        // checked.
        if (!e.visible) continue;
        QCOMPARE(p->Left(), e.left);
        QCOMPARE(p->Top(), e.top);
        QCOMPARE(QString::fromStdString(p->piece().link), QString(e.link));
        QCOMPARE(p->dragMode(), platform::DragMode::dmManual);
    }
    // Niveau returns an 8-bit unsigned value, so the expected value has that type for QCOMPARE to
    // accept it.
    QCOMPARE(w->game().Niveau(), std::uint8_t{3});
    QCOMPARE(w->game().Nb_Essais(), 0);
    QCOMPARE(w->game().En_Jeu(), false);
    QCOMPARE(w->game().Disque_Bas(), 'C');
    QCOMPARE(w->SpinEdit1->Text(), QString("3"));
    QVERIFY(w->BDemarrer->isEnabled());
    QVERIFY(!w->BAbandon->isEnabled());

    // The one main window, and the help file in the program's own folder.
    QCOMPARE(kavro::Form1, w);
    QCOMPARE(app().MainForm(), w);
    QCOMPARE(app().HelpFile(), kavro::test::TestProgramFolder() + "KAVRO99.HLP");
    QCOMPARE(app().helpEngine(), &engine);
    // Nothing was asked of the help engine: the help file is not even looked for.
    QVERIFY(engine.calls.empty());
}

void TestStartup::helpFileNamedBeforeTheWindowIsBuilt() {
    QByteArray whileBuilding;
    ProgramSetup setup;
    // The help file is read inside makeWindow, at the moment the window is built, so the bare name
    // seen here proves it was set before construction and only given its folder later.
    setup.makeWindow = [this, &whileBuilding] {
        whileBuilding = app().HelpFile();
        return std::make_unique<kavro::TForm1>();
    };
    // Cleared first so that a value left by an earlier slot cannot make the check pass.
    app().setHelpFile({});
    Program program(app(), setup);
    QVERIFY(program.start());
    QCOMPARE(whileBuilding, QByteArray("KAVRO99.HLP"));
    QCOMPARE(app().HelpFile(), kavro::test::TestProgramFolder() + "KAVRO99.HLP");
}

void TestStartup::helpFileIgnoresTheCurrentFolder() {
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // The current folder is restored below before started is checked, because a failing QVERIFY
    // returns at once and would leave the process inside a folder that QTemporaryDir then deletes.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QByteArray helpFile;
    {
        Program program(app());
        const bool started = program.start();
        helpFile = app().HelpFile();
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(started);
    }
    QCOMPARE(helpFile, kavro::test::TestProgramFolder() + "KAVRO99.HLP");
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link.
    QVERIFY(!helpFile.startsWith(QFile::encodeName(QDir(elsewhere.path()).canonicalPath())));
    // One separator between the folder and the name.
    QVERIFY(!helpFile.contains("//"));
}

void TestStartup::randomGeneratorSeededFromUtcTimeOfDay() {
    std::uint32_t before = 0, after = 0;
    std::vector<std::int32_t> draws;
    ProgramSetup setup;
    // before and after bracket the window's creation, so any time-of-day seed it took must fall in
    // the range [before, after].
    setup.makeWindow = [&] {
        before = platform::MillisecondsSinceMidnightUtc();
        auto window = std::make_unique<kavro::TForm1>();
        after = platform::MillisecondsSinceMidnightUtc();
        // The creation handler has seeded the generator: these are its first draws.
        for (int i = 0; i < 8; ++i) draws.push_back(platform::Random(0x7FFFFFFF));
        return window;
    };
    Program program(app(), setup);
    QVERIFY(program.start());
    // If the milliseconds counter wrapped at midnight, after is below before and no seed range can
    // be searched.
    if (after < before) QSKIP("Midnight (UTC) fell during the window's creation");

    int matchingSeeds = 0;
    // Each candidate seed is replayed for all eight draws; for example before 1000 and after 1003
    // tries four seeds, and exactly one of them must reproduce the sequence.
    for (std::uint32_t seed = before; seed <= after; ++seed) {
        platform::Randomize(seed);
        bool same = true;
        for (std::int32_t d : draws) same = same && platform::Random(0x7FFFFFFF) == d;
        matchingSeeds += same ? 1 : 0;
    }
    QCOMPARE(matchingSeeds, 1);
}

void TestStartup::windowShownCentredOnTheScreen() {
    Program program(app());
    QVERIFY(program.start());
    kavro::TForm1* w = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect screen = w->screen()->geometry();
    const QRect outer = w->frameGeometry();
    // The frame geometry, title bar and borders included, is what gets centred, with integer
    // halving rounding down.
    QCOMPARE(outer.left(), screen.left() + (screen.width() - outer.width()) / 2);
    QCOMPARE(outer.top(), screen.top() + (screen.height() - outer.height()) / 2);
    // The size without the frame is the fixed client area of the window.
    QCOMPARE(w->size(), QSize(528, 314));
}

void TestStartup::centredOn_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("corner");
    // (1024 − 536) / 2 = 244 and (768 − 341) / 2 = 213, since the odd 427 rounds down.
    QTest::newRow("the game's window")
        << QRect(0, 0, 1024, 768) << QSize(536, 341) << QPoint(244, 213);
    QTest::newRow("odd room rounds down")
        << QRect(0, 0, 801, 601) << QSize(100, 100) << QPoint(350, 250);
    QTest::newRow("exactly the screen") << QRect(0, 0, 640, 480) << QSize(640, 480) << QPoint(0, 0);
    // 500 − 536 leaves negative room, and the corner is kept at the screen's left edge instead of
    // going negative.
    QTest::newRow("wider than the screen")
        << QRect(0, 0, 500, 768) << QSize(536, 341) << QPoint(0, 213);
    QTest::newRow("taller than the screen")
        << QRect(0, 0, 1024, 300) << QSize(536, 341) << QPoint(244, 0);
    // The corner is offset by the screen's own origin: 1920 + (1280 − 536) / 2 and 100 + (1024 −
    // 341) / 2.
    QTest::newRow("second screen")
        << QRect(1920, 100, 1280, 1024) << QSize(536, 341) << QPoint(1920 + 372, 100 + 341);
}

void TestStartup::centredOn() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, corner);
    QCOMPARE(kavro::CentredOn(screen, outer), corner);
}

void TestStartup::emblemTimerArmedWithTheWindow() {
    bool activeWhenBuilt = false;
    int intervalWhenBuilt = 0;
    ProgramSetup setup;
    // The timer is read right after construction, before start does anything more, so arming it
    // must be the window's own doing.
    setup.makeWindow = [&] {
        auto window = std::make_unique<kavro::TForm1>();
        activeWhenBuilt = window->Timer1->isActive();
        intervalWhenBuilt = window->Timer1->interval();
        return window;
    };
    Program program(app(), setup);
    QVERIFY(program.start());
    QVERIFY(activeWhenBuilt);
    QCOMPARE(intervalWhenBuilt, 1000);
    QVERIFY(!program.window()->Timer1->isSingleShot());
    // No tick before the event loop: the box is still waiting for its first frame.
    QCOMPARE(program.window()->Image_Courante, 0);
}

void TestStartup::startupFailureShowsTheApplicationErrorBox_data() {
    QTest::addColumn<bool>("standardError");
    QTest::addColumn<QString>("text");
    QTest::newRow("error with a message") << true << "Pas assez de timers disponibles";
    QTest::newRow("anything else thrown") << false << "Erreur inattendue";
}

void TestStartup::startupFailureShowsTheApplicationErrorBox() {
    QFETCH(bool, standardError);
    QFETCH(QString, text);
    kavro::test::DialogRecorder recorder;
    ProgramSetup setup;
    // The return type is written out because both paths throw, leaving nothing to deduce it from;
    // the int thrown stands for any exception that is not a std::exception.
    setup.makeWindow = [standardError]() -> std::unique_ptr<kavro::TForm1> {
        if (standardError) throw std::runtime_error("Pas assez de timers disponibles");
        throw 42;
    };
    Program program(app(), setup);
    QVERIFY(!program.start());

    QCOMPARE(recorder.seen.size(), std::size_t{1});
    const kavro::test::SeenDialog& box = recorder.seen.front();
    QCOMPARE(box.title, QString("Erreur d'application"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.type, platform::mtError);
    QCOMPARE(box.captions, QStringList{"OK"});
    // After a failed start neither the program nor the application holds a window.
    QCOMPARE(program.window(), nullptr);
    QCOMPARE(app().MainForm(), nullptr);
}

void TestStartup::normalEndGivesExitCodeZero() {
    // Closing the window raises one question; the recorder answers it with its first button, so
    // the window closes and the run can end.
    kavro::test::DialogRecorder yes;  // answers the close question with its first button, "&Oui"
    Program program(app());
    QVERIFY(program.start());
    const int code = kavro::test::RunWithStep(program, [&program] { program.window()->close(); });
    QCOMPARE(code, 0);
    QCOMPARE(yes.seen.size(), std::size_t{1});
}

// The shared main runs these slots under platform::Application, with 96 DPI forced for fixed pixel
// sizes.
KAVRO_APPLICATION_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
