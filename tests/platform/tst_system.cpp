// The random generator, the pause and the time of day.

#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "platform/system.h"

namespace {

// Reseeds the shared generator, then returns the next `count` values drawn below `bound`. Because
// each call resets the generator's state, two calls with equal arguments must return equal
// vectors.
std::vector<std::int32_t> Draw(std::uint32_t seed, std::int32_t bound, int count) {
    platform::Randomize(seed);
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(platform::Random(bound));
    return values;
}

}  // namespace

class TestSystem : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameNumbers();
    void differentSeedsDifferentNumbers();
    void withinBounds_data();
    void withinBounds();
    void evenlySpread();
    void noBoundGivesZero();
    void sleepHandlesNoEvents();
    void timeOfDayInUtc();
};

void TestSystem::sameSeedSameNumbers() {
    // The bounds run from the smallest one, through a die and a round number, up to the largest
    // int32, so the seed must fix the sequence whatever the bound.
    for (std::int32_t bound : {1, 6, 1000, 0x7FFFFFFF}) {
        QCOMPARE(Draw(12345, bound, 500), Draw(12345, bound, 500));
    }
    // Reseeding in the middle starts the sequence over.
    const auto first = Draw(7, 100, 10);
    // The single draw between the two reseeds moves the state on. Comparing `again` with `first`
    // then shows that Randomize starts over rather than carrying on from that state.
    platform::Randomize(7);
    platform::Random(100);
    platform::Randomize(7);
    std::vector<std::int32_t> again;
    for (int i = 0; i < 10; ++i) again.push_back(platform::Random(100));
    QCOMPARE(again, first);
}

void TestSystem::differentSeedsDifferentNumbers() {
    // Distinct seeds must give distinct sequences, and seed 0 is included among them.
    QVERIFY(Draw(1, 0x7FFFFFFF, 20) != Draw(2, 0x7FFFFFFF, 20));
    QVERIFY(Draw(0, 1000, 50) != Draw(86'399'999, 1000, 50));
}

void TestSystem::withinBounds_data() {
    QTest::addColumn<std::int32_t>("bound");
    for (std::int32_t bound :
         {1, 2, 3, 6, 7, 10, 255, 256, 1000, 65536, 0x40000001, 0x7FFFFFFE, 0x7FFFFFFF})
        QTest::addRow("%d", bound) << bound;
}

void TestSystem::withinBounds() {
    QFETCH(std::int32_t, bound);
    const auto values = Draw(20240601, bound, 20000);
    // Only values below min(bound, 16) are tracked, so the vector stays small even for 0x7FFFFFFF.
    // For a bound of 6 it has six slots.
    std::vector<bool> seen(std::min<std::int32_t>(bound, 16), false);
    std::int32_t highest = 0;
    for (std::int32_t v : values) {
        QVERIFY2(v >= 0 && v < bound, qPrintable(QString::number(v)));
        if (v < static_cast<std::int32_t>(seen.size())) seen[v] = true;
        highest = std::max(highest, v);
    }
    // Up to 16 values, 20 000 draws should show every one. Above that, only the top of the range
    // is checked: for a bound of 1000, the highest draw must reach 1000 - 10 - 1 = 989.
    if (bound <= 16) {
        // Every possible value comes up.
        for (bool s : seen) QVERIFY(s);
    } else {
        // The top of the range is reached too.
        QVERIFY(highest >= bound - bound / 100 - 1);
    }
}

void TestSystem::evenlySpread() {
    // 60 000 draws of 0..5: each face 10 000 times, give or take five standard deviations.
    std::vector<int> counts(6, 0);
    // Indexing counts[v] relies on every value lying in 0..5, which withinBounds checks.
    for (std::int32_t v : Draw(42, 6, 60000)) ++counts[v];
    // One face's count has a standard deviation of sqrt(60000 × 1/6 × 5/6) ≈ 91.3. Five of those
    // come to about 456, rounded up to 460.
    for (int c : counts)
        QVERIFY2(c > 10000 - 460 && c < 10000 + 460, qPrintable(QString::number(c)));

    // The full range: half the draws in its upper half.
    int upper = 0;
    // 0x40000000 splits 0..0x7FFFFFFE into two halves. With 40 000 draws the deviation is 100, so
    // ±500 is five of them.
    for (std::int32_t v : Draw(42, 0x7FFFFFFF, 40000)) upper += v >= 0x40000000;
    QVERIFY2(upper > 20000 - 500 && upper < 20000 + 500, qPrintable(QString::number(upper)));
}

void TestSystem::noBoundGivesZero() {
    platform::Randomize(3);
    // A zero or negative bound yields 0 instead of failing.
    QCOMPARE(platform::Random(0), 0);
    QCOMPARE(platform::Random(-5), 0);
}

void TestSystem::sleepHandlesNoEvents() {
    bool handled = false;
    // A zero-delay timer only queues an event, and it fires only when the event loop next runs.
    QTimer::singleShot(0, [&handled] { handled = true; });
    QElapsedTimer clock;
    clock.start();
    // The test expects Sleep to block for 30 ms at least without processing events. The timer must
    // therefore still be pending afterwards, and QTRY_VERIFY then runs the loop until the queued
    // event fires.
    platform::Sleep(30);
    QVERIFY(clock.elapsed() >= 30);
    QVERIFY(!handled);
    QTRY_VERIFY(handled);
}

void TestSystem::timeOfDayInUtc() {
    // The reading is taken between two Qt UTC readings. If `after` is below `before`, the day
    // rolled over in between and the range check cannot hold, so the test is skipped.
    const int before = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
    const std::uint32_t now = platform::MillisecondsSinceMidnightUtc();
    const int after = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
    // Every reading must lie below the number of milliseconds in a day.
    QVERIFY(now < 86'400'000u);
    if (after < before) QSKIP("midnight passed during the reading");
    QVERIFY(static_cast<int>(now) >= before);
    QVERIFY(static_cast<int>(now) <= after);
}

QTEST_GUILESS_MAIN(TestSystem)
#include "tst_system.moc"
