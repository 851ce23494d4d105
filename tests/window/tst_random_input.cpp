// Random input on the main window: mouse presses, moves and releases of
// both buttons all over the window and outside it, clicks on every button
// and on the selector's arrows, the arrows held down, keys (Tab, Enter,
// Space, Escape, Delete, Home, the arrows, letters, Alt with letters) and
// games played to their end, every dialog answered at random, the close
// question included (a yes closes the window, and play goes on in a new
// one). After every event the board keeps its invariants, the controls
// follow the game's state table, the counter equals the drops seen on the
// board, the selector shows the level unless the player emptied it, and no
// drag outlives its button. Every press of "&Solution" starts the
// companion once, with the level.
//
// Seeded and repeatable: a few seeds run by default; KAVRO_RANDOM_SEED=<n>
// runs that seed alone and KAVRO_RANDOM_EVENTS=<count> sets the number of
// events of each seed. A failure names its seed, its event and the events
// before it.

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "../platform/support_application.h"
#include "support_drag.h"
#include "support_random_copy.h"
#include "support_random_run.h"

namespace {

constexpr std::uint32_t kSeeds[] = {1, 2, 3};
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
    support::drag::SetUpWindowTests();
    previousHandler = qInstallMessageHandler(hushMenuMessages);
    QVERIFY2(support::random::RunningFromCopy(),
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
    for (std::uint32_t s : kSeeds) QTest::addRow("seed %u", s) << s;
}

void TestRandomInput::randomInput() {
    QFETCH(std::uint32_t, seed);
#if defined(__SANITIZE_ADDRESS__)
    // The emptied selector's error crosses Qt's own frames, built without
    // exception support, which leave a few bytes behind; known, and not
    // what is tested here.
    __lsan::ScopedDisabler knownQtLeak;
#endif
    QStringList levels;
    {
        support::random::RandomRun run(seed, EventsPerSeed());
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
            starts += support::random::TakeCompanionStarts();
            return starts.size() >= levels.size();
        },
        20000);
    QVERIFY2(
        allStarted,
        qPrintable(
            QString("%1 companions started for %2 presses").arg(starts.size()).arg(levels.size())));
    // One start more than the presses would show now.
    QTest::qWait(100);
    starts += support::random::TakeCompanionStarts();
    std::sort(levels.begin(), levels.end());
    std::sort(starts.begin(), starts.end());
    QCOMPARE(starts, levels);
}

int main(int argc, char** argv) {
    if (!support::random::RunningFromCopy()) return support::random::RunFromCopy(argc, argv);
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRandomInput tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_random_input.moc"
