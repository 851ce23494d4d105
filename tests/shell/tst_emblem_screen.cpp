// On a real X server with a window manager, as a player runs the game: the
// emblem, which each tick copies straight onto the window, stays drawn when
// a dialog that never covered it closes (the close question answered No),
// while a real repaint of its box still wipes it until the next tick.
// Elsewhere (offscreen, or with no window manager) it is skipped.

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/image.h"
#include "platform/message_dialog.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"

using kavro::test::describe;

namespace {

const QRect kBox(248, 10, 40, 40);

// The emblem's box as the X server shows it now, without painting anything.
QImage boxOnScreen(kavro::TForm1& game) {
    return kavro::test::screenOf(game).copy(kBox);
}

// The sheet's first frame, the full tower, which the first tick draws.
QImage firstFrame(const kavro::TForm1& game) {
    return game.Image1->Picture().convertToFormat(QImage::Format_RGB32).copy(QRect(0, 0, 40, 40));
}

bool uniform(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != (colour | 0xFF000000u)) return false;
    return true;
}

}  // namespace

class TestEmblemScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    }

    void emblemStaysWhenADialogBesideItCloses() {
        kavro::Program program(*platform::Application::instance());
        QVERIFY(program.start());
        kavro::TForm1* game = program.window();
        QVERIFY(QTest::qWaitForWindowActive(game));
        if (!QTest::qWaitFor([game] { return game->frameGeometry() != game->geometry(); }, 5000))
            QSKIP("needs a window manager that frames the windows");
        // One tick by hand, and no other until the end.
        game->Timer1->stop();
        game->Timer1Timer(game->Timer1);
        const QImage tower = firstFrame(*game);
        QTRY_COMPARE(boxOnScreen(*game), tower);

        QRect dialogFrame;
        kavro::test::DialogRecorder dialogs([&dialogFrame](platform::MessageDialog& dialog) {
            // On the screen for a while, as the player reads it, then No.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::qWait(500);
            dialogFrame = dialog.frameGeometry();
            dialog.buttons().back()->click();
        });
        game->close();
        QCOMPARE(dialogs.seen.size(), std::size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("Voulez-vous vraiment quitter le jeu"));
        QVERIFY(game->isVisible());
        const QRect box(game->mapToGlobal(kBox.topLeft()), kBox.size());
        // The dialog stood over the game's window, not over the emblem.
        QVERIFY2(dialogFrame.intersects(game->frameGeometry()), qPrintable(describe(dialogFrame)));
        QVERIFY2(!dialogFrame.intersects(box), qPrintable(describe(dialogFrame)));

        // Whatever the dialog's closing brings about is handled by now: the
        // uncovered part shown again, the game's window active again.
        QVERIFY(QTest::qWaitForWindowActive(game));
        QTest::qWait(500);
        QCOMPARE(boxOnScreen(*game), tower);

        // A real repaint of the box shows the window's colour there.
        game->repaint(kBox);
        QTRY_VERIFY(uniform(boxOnScreen(*game), platform::toQColor(game->Color()).rgb()));
    }
};

KAVRO_APPLICATION_TEST_MAIN(TestEmblemScreen)
#include "tst_emblem_screen.moc"
