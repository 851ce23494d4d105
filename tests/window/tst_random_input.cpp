// Random input on the main window: mouse presses, moves, releases and
// double clicks of both buttons all over the window and outside it, drags
// of disks towards pieces (dropped, cancelled by Escape, ended by the other
// button or left held), clicks on every button and on the selector's
// arrows, the arrows held down, keys (Tab, Shift+Tab, Enter, Space, Escape,
// Delete, Backspace, Home, the arrows, a digit, letters, Alt with letters)
// and games played to their end with the best moves among the other input,
// every dialog answered at random (the close question included: a yes
// closes the window, and play goes on in it shown again or in a new one),
// the selector's context menu used at random. After every event the board
// keeps its invariants, the controls follow the game's state table, the
// counter equals the drops seen on the board and the drops the window
// delivered, the selector shows the level unless the player emptied it,
// and no drag outlives its button. Every press of "&Solution" starts the
// companion once, with the level.
//
// Seeded and repeatable; a failure names its seed, its event and the events
// before it.
//   KAVRO_RANDOM_SEED=17         run this seed alone
//   KAVRO_RANDOM_SEEDS=17,42     run these seeds instead of the fixed ones
//   KAVRO_RANDOM_RUNS=20         add this many seeds drawn from the clock
//   KAVRO_RANDOM_EVENTS=5000     events per seed (default 2000)

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>
#include "tests/support/application.h"
#include "tests/support/known_leak.h"
#include "support_drag.h"
#include "support_random_copy.h"
#include "support_random_run.h"

namespace {

constexpr std::uint32_t kSeeds[] = {1, 2, 3, 20260101};
constexpr int kEvents = 2000;

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says at every context menu that it cannot raise
// it nor grab the keyboard for it; the menu works all the same.
void hushMenuMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()")) ||
        message.contains(QLatin1String("does not support grabbing the keyboard")))
        return;
    previousHandler(type, context, message);
}

int EventsPerSeed() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KAVRO_RANDOM_EVENTS", &ok);
    return ok && n > 0 ? n : kEvents;
}

}  // namespace

class TestRandomInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomInput_data();
    void randomInput();
};

void TestRandomInput::initTestCase() {
    kavro::test::SetUpWindowTests();
    previousHandler = qInstallMessageHandler(hushMenuMessages);
    QVERIFY2(kavro::test::RunningFromCopy(),
             "the test runs from a copy beside a stand-in companion, never beside the real one");
}

void TestRandomInput::randomInput_data() {
    QTest::addColumn<std::uint32_t>("seed");
    bool chosen = false;
    const std::uint32_t seed =
        std::uint32_t(qEnvironmentVariable("KAVRO_RANDOM_SEED").toULong(&chosen));
    if (chosen) {
        QTest::addRow("seed %u", seed) << seed;
        return;
    }
    std::vector<std::uint32_t> seeds(std::begin(kSeeds), std::end(kSeeds));
    const QString list = qEnvironmentVariable("KAVRO_RANDOM_SEEDS");
    if (!list.isEmpty()) {
        seeds.clear();
        for (const QString& s : list.split(u',', Qt::SkipEmptyParts)) seeds.push_back(s.trimmed().toUInt());
    }
    std::random_device device;
    for (int i = qEnvironmentVariableIntValue("KAVRO_RANDOM_RUNS"); i > 0; --i)
        seeds.push_back(device());
    for (std::uint32_t s : seeds) QTest::addRow("seed %u", s) << s;
}

void TestRandomInput::randomInput() {
    QFETCH(std::uint32_t, seed);
    // The emptied selector's error crosses Qt's own frames.
    KAVRO_KNOWN_QT_LEAK();
    QStringList levels;
    {
        kavro::test::RandomRun run(seed, EventsPerSeed());
        const QString failure = run.play();
        qInfo("%s", qPrintable(run.summary()));
        if (!failure.isEmpty()) {
            // The whole report, which a test message would cut short.
            std::fprintf(stderr, "%s", qPrintable(failure));
            QFAIL(qPrintable(failure.section('\n', 0, 1)));
        }
        levels = run.solutionLevels();
    }
    // The companions run on their own; each writes down its level.
    QStringList starts;
    const bool allStarted = QTest::qWaitFor(
        [&] {
            starts += kavro::test::TakeCompanionStarts();
            return starts.size() >= levels.size();
        },
        20000);
    QVERIFY2(
        allStarted,
        qPrintable(
            QString("%1 companions started for %2 presses").arg(starts.size()).arg(levels.size())));
    // One start more than the presses would show now.
    QTest::qWait(100);
    starts += kavro::test::TakeCompanionStarts();
    std::sort(levels.begin(), levels.end());
    std::sort(starts.begin(), starts.end());
    QCOMPARE(starts, levels);
}

int main(int argc, char** argv) {
    if (!kavro::test::RunningFromCopy()) return kavro::test::RunFromCopy(argc, argv);
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRandomInput tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_random_input.moc"
