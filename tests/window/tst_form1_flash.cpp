// The celebration flash after a perfect game, as the window shows it: one
// repaint per drawn colour, 20 per disk, each on the screen before the next
// begins, with the three labels in the flash colour and everything else in
// its own; no event handled meanwhile; the window's colour back afterwards
// and the abandon button disabled before "BRAVO".

#include <QEvent>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/application.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "platform/system.h"
#include "support_form1.h"

using kavro::test::at;
using kavro::test::rgb;
using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

constexpr platform::TColor kWindowColour = 0xFFDFDF;

// What the screen showed at the start of each repaint of the window: by then
// the repaint before it is complete and on the screen. (The last flash
// colour is followed by no repaint of the flash; the test on a real X
// server looks at each one on the screen itself.)
struct Frame {
    platform::TColor colour = 0;  // the window's colour the repaint paints with
    QImage before;                // the screen as the repaint begins
    int emblemFrame = 0;          // the emblem's frame counter then
};

class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(TForm1& form) : form_(form) { form.installEventFilter(this); }
    ~RepaintWatch() override { form_.removeEventFilter(this); }
    std::vector<Frame> frames;
    bool on = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (on && watched == &form_ && e->type() == QEvent::Paint)
            frames.push_back({form_.Color(), kavro::test::screenOf(form_), form_.Image_Courante});
        return false;
    }

private:
    TForm1& form_;
};

}  // namespace

class TestForm1Flash : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

    void perfectGameFlashes_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("3 disks") << 3;
        QTest::newRow("4 disks") << 4;
    }
    void perfectGameFlashes() {
        QFETCH(int, level);
        form->SpinEdit1->setValue(level);
        kavro::test::click(form->BDemarrer);
        const std::vector<kavro::test::Move> game = kavro::test::shortestGame(level);
        QVERIFY(kavro::test::playAllButTheLast(*form, game));
        QTest::qWait(50);  // every queued repaint done: the flash's are all that follow

        // The colours the seeded generator will draw.
        constexpr std::uint32_t kSeed = 20240611;
        platform::Randomize(kSeed);
        std::vector<platform::TColor> drawn;
        for (int i = 0; i < 20 * level; ++i) drawn.push_back(platform::Random(0x7FFFFFFF));
        platform::Randomize(kSeed);

        RepaintWatch watch(*form);
        DialogRecorder dialogs;
        bool abandonEnabledAtBravo = true;
        platform::TColor colourAtBravo = 0;
        QImage screenAtBravo;
        dialogs.before = [&](platform::MessageDialog&) {
            watch.on = false;
            abandonEnabledAtBravo = form->BAbandon->isEnabled();
            colourAtBravo = form->Color();
            QTest::qWait(50);  // the dialog's own loop repaints the window
            screenAtBravo = kavro::test::screenOf(*form);
        };
        watch.on = true;
        QVERIFY(kavro::test::play(*form, {game.back()}));

        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("BRAVO"));
        QVERIFY(!abandonEnabledAtBravo);
        QCOMPARE(colourAtBravo, kWindowColour);
        QCOMPARE(form->Color(), kWindowColour);

        // One repaint per drawn colour, in order; whatever paints after the
        // flash (once the dialog runs its loop) is in the window's own colour.
        const std::vector<Frame>& frames = watch.frames;
        QVERIFY(frames.size() >= drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) QCOMPARE(frames[i].colour, drawn[i]);
        for (std::size_t i = drawn.size(); i < frames.size(); ++i)
            QCOMPARE(frames[i].colour, kWindowColour);

        // Each flash colour was on the screen when the next repaint began:
        // the background, the three labels; the shapes kept their own.
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            const QImage& screen = frames[i].before;
            const QColor flash = rgb(drawn[i - 1]);
            const struct {
                const char* what;
                QPoint p;
                QColor colour;
            } spots[] = {
                {"board", {350, 200}, flash},
                {"header", {230, 30}, flash},
                {"Label1, right of its text", {160, 30}, flash},
                {"Label3, above its text", {320, 21}, flash},
                {"Label_Essais, above the count", {177, 21}, flash},
                {"pole, still white", {80, 100}, rgb(platform::clWhite)},
                {"base, still white", {264, 240}, rgb(platform::clWhite)},
                {"base outline", {384, 240}, rgb(platform::clOlive)},
                {"A on the right base", {448, 228 - 25 * level + 12}, rgb(platform::clPurple)},
            };
            for (const auto& s : spots) {
                if (at(screen, s.p).rgb() != s.colour.rgb())
                    QFAIL(qPrintable(QStringLiteral("flash %1, %2: %3, expected %4")
                                         .arg(i - 1)
                                         .arg(QString::fromUtf8(s.what), at(screen, s.p).name(),
                                              s.colour.name())));
            }
            // No emblem tick ran during the flash.
            QCOMPARE(frames[i].emblemFrame, frames[0].emblemFrame);
        }
        // While "BRAVO" is open the window has its own colour again.
        QCOMPARE(at(screenAtBravo, 350, 200), rgb(kWindowColour));
        QCOMPARE(at(screenAtBravo, 160, 30), rgb(kWindowColour));
        QCOMPARE(form->Label_Essais->Caption(), QString());
    }

    void longerGameDoesNotFlash() {
        kavro::test::click(form->BDemarrer);
        RepaintWatch watch(*form);
        DialogRecorder dialogs;
        dialogs.before = [&](platform::MessageDialog&) { watch.on = false; };
        const std::vector<kavro::test::Move> game = kavro::test::longerGame(3);
        QVERIFY(kavro::test::playAllButTheLast(*form, game));
        QTest::qWait(50);
        watch.on = true;
        QVERIFY(kavro::test::play(*form, {game.back()}));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        for (const Frame& f : watch.frames) QCOMPARE(f.colour, kWindowColour);
        QVERIFY(form->BAbandon->isEnabled());
    }

private:
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Flash)
#include "tst_form1_flash.moc"
