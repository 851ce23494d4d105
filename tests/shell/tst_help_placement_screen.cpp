// On a real X server with a window manager, as a player starts the game:
// the help window that "&Aide" opens lies wholly on the screen, its frame
// included, and off the game's row of buttons, hiding as little of the game
// as it can. ctest runs it on a 1024 x 768 screen, and again at a scale of 2
// (QT_SCALE_FACTOR=2), where the screen is 512 x 384. Elsewhere (offscreen,
// or with no window manager) it is skipped.

#include <QAbstractButton>
#include <QScreen>
#include <QTest>

#include "platform/bit_btn.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"
#include "tests/support/screen.h"

using kavro::test::describe;
using kavro::test::framed;

class TestHelpPlacementScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    }

    void helpWindowLiesOnTheScreenOffTheButtons() {
        kavro::Program program(*platform::Application::instance());
        QVERIFY(program.start());
        kavro::TForm1* game = program.window();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        if (!QTest::qWaitFor([game] { return framed(*game); }, 5000))
            QSKIP("needs a window manager that frames the windows");

        QTest::mouseClick(game->BBAide, Qt::LeftButton);
        auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program.helpEngine());
        QVERIFY(engine);
        platform::HelpWindow* help = engine->window();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(QTest::qWaitFor([help] { return framed(*help); }, 5000));
        // Placed again once its own frame is known, if it needed to be.
        QTest::qWait(300);

        const QRect area = help->screen()->availableGeometry();
        const QRect frame = help->frameGeometry();
        QVERIFY2(
            area.contains(frame),
            qPrintable(
                QStringLiteral("help %1 on a screen of %2").arg(describe(frame), describe(area))));
        for (QAbstractButton* button : game->findChildren<QAbstractButton*>()) {
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(!frame.intersects(place),
                     qPrintable(QStringLiteral("help %1 over %2 at %3")
                                    .arg(describe(frame), button->text(), describe(place))));
        }
        // Still big enough to read.
        QVERIFY2(help->width() >= 400 && help->height() >= 240, qPrintable(describe(frame)));
        // The page shows its text, the game goes on as it was.
        QVERIFY(!help->showsError());
        QVERIFY(game->isVisible() && game->isEnabled());
    }
};

KAVRO_APPLICATION_TEST_MAIN(TestHelpPlacementScreen)
#include "tst_help_placement_screen.moc"
