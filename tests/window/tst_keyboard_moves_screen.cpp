// Whole games played from the keyboard alone, through a real X server and
// window manager (openbox): the keys come from xdotool as a player's do, a
// 3-disk game in seven moves ends in "BRAVO", a 4-disk game in seventeen in
// the remark, and the result dialog is closed with Enter. The held disk is
// read off the screen, lifted. On a French keyboard the keys 1, 2 and 3 of
// the top row type "&", "é" and '"' without Shift, and name the bases all
// the same.
//
// Runs only on xcb under a window manager, with xdotool at hand:
//   tests/run-on-xvfb.sh --openbox build/window_tst_keyboard_moves_screen
// Elsewhere (ctest's offscreen run) it is skipped.

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "tests/support/application.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/spin_edit.h"
#include "support_form1.h"
#include "window/keyboard_moves.h"
#include "window/piece_shape.h"

using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

bool Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Keys typed as a player types them, a little apart.
bool Keys(const QStringList& keys) {
    return Run(QStringLiteral("xdotool"),
               QStringList{"key", "--clearmodifiers", "--delay", "30"} + keys);
}

// The keys of a game: for each move the base of the disk, then the base of
// its target, named by `names` (left, middle, right).
QStringList GameKeys(const TForm1& form, const std::vector<kavro::test::Move>& moves,
                     const QStringList& names) {
    // Follows the stacks as the moves change them, to name each base.
    std::vector<char> stacks[3];
    for (char base : {'L', 'M', 'R'}) {
        const int i = base == 'L' ? 0 : base == 'M' ? 1 : 2;
        for (char c = form.game().board().at(base).above(); c != kavro::kNone;
             c = form.game().board().at(c).above())
            stacks[i].push_back(c);
    }
    auto baseOf = [&](char piece) {
        for (int i = 0; i < 3; ++i)
            if ((stacks[i].empty() && piece == "LMR"[i]) ||
                (!stacks[i].empty() && stacks[i].back() == piece))
                return i;
        return -1;
    };
    QStringList keys;
    for (const kavro::test::Move& m : moves) {
        const int from = baseOf(m.disk);
        const int to = baseOf(m.target);
        if (from < 0 || to < 0) return {};
        stacks[from].pop_back();
        stacks[to].push_back(m.disk);
        keys << names[from] << names[to];
    }
    return keys;
}

// The screen as the X server shows the window now.
QImage ScreenOf(TForm1& form) {
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestKeyboardMovesScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (run through tests/run-on-xvfb.sh --openbox)");
    }
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        form.reset();
        Run(QStringLiteral("setxkbmap"), {"us"});
    }

    void wholeGames_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("result");
        const QString remark = QStringLiteral("C'est bien, mais on pouvait y arriver en 15 coups");
        QTest::newRow("3 disks in 7, top row") << 3 << false << "us" << QStringList{"1", "2", "3"}
                                               << "BRAVO";
        QTest::newRow("4 disks in 17, keypad")
            << 4 << true << "us" << QStringList{"KP_1", "KP_2", "KP_3"} << remark;
        QTest::newRow("3 disks in 7, French keyboard")
            << 3 << false << "fr" << QStringList{"ampersand", "eacute", "quotedbl"} << "BRAVO";
    }
    void wholeGames() {
        QFETCH(int, level);
        QFETCH(bool, longer);
        QFETCH(QString, layout);
        QFETCH(QStringList, names);
        QFETCH(QString, result);
        if (layout != QLatin1String("us") && !Run(QStringLiteral("setxkbmap"), {layout}))
            QSKIP("this X server has no French keyboard layout");

        // The result is read, then closed with Enter, as the player would.
        // The key is typed once the box has the keyboard: typed before, it
        // would go to the window beneath and the box would wait for ever.
        // A box still open after a while is closed here, for the test to
        // fail on the count rather than hang.
        bool typed = false;
        DialogRecorder dialogs([&typed](platform::MessageDialog& dialog) {
            typed = QTest::qWaitForWindowActive(&dialog) && Keys({"Return"});
            QPointer<platform::MessageDialog> open(&dialog);
            QTimer::singleShot(20000, [open] {
                if (open) open->reject();
            });
        });
        QString counterAtDialog;
        dialogs.before = [&](platform::MessageDialog&) {
            counterAtDialog = form->Label_Essais->Caption();
        };
        // The level with the selector's arrow key, then "&Jouer" by its letter.
        QVERIFY(Keys({"Tab", "Tab"}));
        QTRY_VERIFY(form->SpinEdit1->hasFocus());
        QStringList ups;
        for (int n = 3; n < level; ++n) ups << "Up";
        if (!ups.isEmpty()) QVERIFY(Keys(ups));
        QTRY_COMPARE(form->SpinEdit1->Text(), QString::number(level));
        QVERIFY(Keys({"alt+j"}));
        QTRY_VERIFY(form->game().En_Jeu());

        const auto moves =
            longer ? kavro::test::longerGame(level) : kavro::test::shortestGame(level);
        const QStringList keys = GameKeys(*form, moves, names);
        QCOMPARE(keys.size(), int(2 * moves.size()));
        QVERIFY(Keys(keys));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.seen.size(), size_t(1), 20000);
        QCOMPARE(dialogs.seen[0].text, result);
        QVERIFY(typed);
        QCOMPARE(counterAtDialog, QString::number(moves.size()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form->game().Niveau(), 3);
        QVERIFY(!form->game().En_Jeu());
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Rejouer"));
    }

    // The disk taken up stands higher on the screen, framed; put back, the
    // screen is as it was.
    void theHeldDiskIsSeenLifted() {
        QVERIFY(Keys({"j"}));
        QTRY_VERIFY(form->game().En_Jeu());
        QTest::qWait(100);
        const QImage rest = ScreenOf(*form);
        QVERIFY(Keys({"1"}));
        QTRY_COMPARE(form->keyboardMoves()->held(), 'A');
        QTest::qWait(100);
        const QImage held = ScreenOf(*form);
        const QRect place = form->A->boundsRect();
        const QPoint lifted = place.center() - QPoint(0, kavro::KeyboardMoves::kLift);
        QCOMPARE(kavro::test::at(held, lifted), kavro::test::rgb(platform::clPurple));
        QCOMPARE(kavro::test::at(held, form->keyboardMoves()->liftedRect().topLeft()),
                 QColor(Qt::black));
        QVERIFY(Keys({"Escape"}));
        QTRY_COMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QTest::qWait(100);
        const QRect board = QRect(0, 60, form->width(), 213);
        QCOMPARE(ScreenOf(*form).copy(board), rest.copy(board));
    }

private:
    std::unique_ptr<TForm1> form;
};

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
        std::fputs("tst_keyboard_moves_screen: xdotool is missing; skipped\n", stderr);
        return 77;
    }
    TestKeyboardMovesScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard_moves_screen.moc"
