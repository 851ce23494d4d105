// The calm celebration as the window shows it: one repaint per step of the
// flash, 20 per disk, the window's colour changing only every
// Game::kCalmSteps repaints, its own colour back before "BRAVO".

#include <QEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/support/application.h"
#include "platform/button.h"
#include "platform/spin_edit.h"
#include "support_form1.h"

using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

constexpr platform::TColor kWindowColour = 0xFFDFDF;

// The window's colour at each repaint.
class RepaintColours : public QObject {
public:
    explicit RepaintColours(TForm1& form) : form_(form) { form.installEventFilter(this); }
    ~RepaintColours() override { form_.removeEventFilter(this); }
    std::vector<platform::TColor> colours;
    bool on = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (on && watched == &form_ && e->type() == QEvent::Paint) colours.push_back(form_.Color());
        return false;
    }

private:
    TForm1& form_;
};

}  // namespace

class TestCalmCelebration : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

    void changesTheColourRarely_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("3 disks") << 3;
        QTest::newRow("6 disks") << 6;
    }
    void changesTheColourRarely() {
        QFETCH(int, level);
        form->game().setCalmCelebration(true);
        form->SpinEdit1->setValue(level);
        kavro::test::click(form->BDemarrer);
        const std::vector<kavro::test::Move> game = kavro::test::shortestGame(level);
        QVERIFY(kavro::test::playAllButTheLast(*form, game));
        QTest::qWait(50);  // every queued repaint done: the flash's are all that follow

        RepaintColours watch(*form);
        DialogRecorder dialogs;
        platform::TColor colourAtBravo = 0;
        dialogs.before = [&](platform::MessageDialog&) {
            watch.on = false;
            colourAtBravo = form->Color();
        };
        watch.on = true;
        QVERIFY(kavro::test::play(*form, {game.back()}));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("BRAVO"));
        QCOMPARE(colourAtBravo, kWindowColour);

        // As many repaints as the flash has, the first in a new colour, and
        // each new colour held for kCalmSteps repaints at least.
        const std::vector<platform::TColor>& c = watch.colours;
        QVERIFY(int(c.size()) >= 20 * level);
        QVERIFY(c[0] != kWindowColour);
        int run = 1;
        for (int i = 1; i < 20 * level; ++i) {
            if (c[std::size_t(i)] == c[std::size_t(i - 1)]) {
                ++run;
                continue;
            }
            QVERIFY2(run >= kavro::Game::kCalmSteps, qPrintable(QString::number(i)));
            run = 1;
        }
        QVERIFY(run >= kavro::Game::kCalmSteps);
    }

private:
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestCalmCelebration)
#include "tst_calm_celebration.moc"
