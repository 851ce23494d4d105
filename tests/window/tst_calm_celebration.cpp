// The calm celebration as the window shows it: one repaint per step of the
// flash, 20 per disk, the window's colour changing only every
// Game::kCalmSteps repaints, its own colour back before "BRAVO".

#include <QEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "../platform/support_application.h"
#include "platform/button.h"
#include "platform/spin_edit.h"
#include "support_form1.h"

using kavro::TForm1;
using support::DialogRecorder;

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
        form = form1_test::showForm1();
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
        form1_test::click(form->BDemarrer);
        std::vector<form1_test::Move> moves = form1_test::shortestGame(level);
        const form1_test::Move last = moves.back();
        moves.pop_back();
        QVERIFY(form1_test::play(*form, moves));
        QTest::qWait(50);  // every queued repaint done: the flash's are all that follow

        RepaintColours watch(*form);
        DialogRecorder dialogs;
        platform::TColor colourAtBravo = 0;
        dialogs.before = [&](platform::MessageDialog&) {
            watch.on = false;
            colourAtBravo = form->Color();
        };
        watch.on = true;
        QVERIFY(form1_test::play(*form, {last}));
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
