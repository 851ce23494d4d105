// On a real X server: the window's repaint puts the whole window on the
// screen before it returns, with no event handled afterwards, so that every
// colour of the celebration flash is seen. Another program takes the
// screenshots while this one sleeps, during the flash itself. Runs only on
// xcb with ImageMagick's import at hand, for example:
//   Xvfb :61 -screen 0 1024x768x24 &  DISPLAY=:61 openbox &
//   DISPLAY=:61 QT_QPA_PLATFORM=xcb build/window_tst_form1_screen
// Elsewhere (ctest runs offscreen) it is skipped.

#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/application.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/system.h"
#include "support_form1.h"
#include "tests/support/screen.h"
#include "window/form1_view.h"

using kavro::test::at;
using kavro::test::rgb;
using kavro::TForm1;
using namespace std::chrono_literals;

namespace {

// Sleeps at the start of one repaint of the window, chosen by its number,
// while a screenshot is taken: the screen then shows the repaint before it.
class BlockAtRepaint : public QObject {
public:
    BlockAtRepaint(TForm1& form, int number, std::function<void()> block)
        : form_(form), number_(number), block_(std::move(block)) {
        form.installEventFilter(this);
    }
    ~BlockAtRepaint() override { form_.removeEventFilter(this); }
    std::vector<platform::TColor> colours;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &form_ && e->type() == QEvent::Paint) {
            colours.push_back(form_.Color());
            if (int(colours.size()) == number_ + 1) block_();
        }
        return false;
    }

private:
    TForm1& form_;
    int number_;
    std::function<void()> block_;
};

}  // namespace

class TestForm1Screen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
        if (!shots_.available()) QSKIP("needs ImageMagick's import");
    }
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::qWait(500);  // let the window manager place the window
        form->Timer1->stop();
    }
    void cleanup() { form.reset(); }

    void repaintPutsTheWholeWindowOnTheScreen() {
        kavro::Form1View view(*form);
        // From here on no event is handled until the screenshot is in.
        for (platform::TColor c : {0x00FF00, 0xFF0000, 0x2468AC}) {
            view.setWindowColour(c);
            view.repaintNow();
            std::this_thread::sleep_for(10ms);
        }
        view.setWindowColour(0x7F3366CC);  // a draw above 0xFFFFFF shows its low bytes
        view.repaintNow();
        const QImage shot = windowOnScreen("repaint");
        QVERIFY(!shot.isNull());

        // Pixel for pixel what the window paints, buttons and selector included.
        const QImage painted = kavro::test::renderForm(*form);
        QCOMPARE(shot.size(), painted.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != painted.pixel(x, y) && differing++ == 0) first = {x, y};
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3)")
                                .arg(differing)
                                .arg(first.x())
                                .arg(first.y())));
        const QColor flash = rgb(0x3366CC);
        QCOMPARE(at(shot, 350, 200), flash);
        QCOMPARE(at(shot, 160, 30), flash);  // Label1 takes the window's colour
        QCOMPARE(at(shot, 80, 168), rgb(platform::clPurple));
        QCOMPARE(at(shot, 80, 100), rgb(platform::clSilver));
    }

    void everyFlashColourIsOnTheScreen() {
        kavro::test::DialogRecorder dialogs;
        kavro::test::click(form->BDemarrer);
        const std::vector<kavro::test::Move> game = kavro::test::shortestGame(3);
        QVERIFY(kavro::test::playAllButTheLast(*form, game));
        QTest::qWait(200);

        constexpr std::uint32_t kSeed = 99;
        platform::Randomize(kSeed);
        std::vector<platform::TColor> drawn;
        for (int i = 0; i < 60; ++i) drawn.push_back(platform::Random(0x7FFFFFFF));
        platform::Randomize(kSeed);

        // At the start of the 31st repaint of the flash, the 30th colour must
        // be on the screen; and at the start of the 60th, the 59th.
        QImage middle, late;
        BlockAtRepaint atMiddle(*form, 30, [&] { middle = windowOnScreen("flash30"); });
        BlockAtRepaint atLate(*form, 59, [&] { late = windowOnScreen("flash59"); });
        QVERIFY(kavro::test::play(*form, {game.back()}));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("BRAVO"));
        QVERIFY(atMiddle.colours.size() >= 60);
        for (int i = 0; i < 60; ++i) QCOMPARE(atMiddle.colours[i], drawn[i]);

        for (const auto& [shot, colour] :
             {std::pair{middle, drawn[29]}, std::pair{late, drawn[58]}}) {
            QVERIFY(!shot.isNull());
            const QColor flash = rgb(colour);
            QCOMPARE(at(shot, 350, 200), flash);                    // the board
            QCOMPARE(at(shot, 230, 30), flash);                     // the header
            QCOMPARE(at(shot, 160, 30), flash);                     // Label1
            QCOMPARE(at(shot, 320, 21), flash);                     // Label3
            QCOMPARE(at(shot, 177, 21), flash);                     // Label_Essais
            QCOMPARE(at(shot, 80, 100), rgb(platform::clWhite));    // a pole
            QCOMPARE(at(shot, 448, 165), rgb(platform::clPurple));  // A on R
        }
    }

private:
    // The window's client area as the screen shows it, taken by another
    // program while this one sleeps without handling any event.
    QImage windowOnScreen(const QString& name) { return shots_.windowWhileBlocked(name, *form); }

    kavro::test::Screenshots shots_;
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Screen)
#include "tst_form1_screen.moc"
