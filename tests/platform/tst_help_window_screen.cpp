// On a real X server with a window manager: the help window is placed with
// the frame it is expected to get, which it borrows from its owner's until
// it has one of its own. When its own differs, here beside a frameless
// owner, it is placed again, and ends wholly on the screen all the same.
// Elsewhere (offscreen, or with no window manager) it is skipped.

#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "tests/support/screen.h"

using kavro::test::describe;
using kavro::test::framed;

class TestHelpWindowScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    }

    void placedAgainOnceItsOwnFrameIsKnown() {
        // An owner the size of the game's window, in the middle of the
        // screen, with a row of buttons along its bottom edge.
        QWidget owner(nullptr, Qt::FramelessWindowHint);
        owner.resize(528, 314);
        for (int i = 0; i < 5; ++i)
            (new QPushButton(QStringLiteral("Bouton"), &owner))
                ->setGeometry(3 + 108 * i, 280, 89, 29);
        const QRect area = owner.screen()->availableGeometry();
        owner.move(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, owner.size(), area).topLeft());
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QTest::qWait(200);
        QVERIFY(!framed(owner));

        platform::HelpWindowEngine engine;
        engine.command(&owner, KAVRO_HELP_FILE, platform::HELP_CONTENTS, 0);
        platform::HelpWindow* help = engine.window();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        if (!QTest::qWaitFor([help] { return framed(*help); }, 5000))
            QSKIP("needs a window manager that frames the windows");

        QTRY_VERIFY2(area.contains(help->frameGeometry()),
                     qPrintable(QStringLiteral("help %1 on a screen of %2")
                                    .arg(describe(help->frameGeometry()), describe(area))));
        for (const QPushButton* button : owner.findChildren<QPushButton*>()) {
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(!help->frameGeometry().intersects(place), qPrintable(describe(place)));
        }
    }
};

QTEST_MAIN(TestHelpWindowScreen)
#include "tst_help_window_screen.moc"
