// Moves from the keyboard: the digits 1, 2 and 3 name the bases; the first
// takes up the top disk, the second puts it down through the same
// acceptance test and drop as a mouse release; Escape or the same digit
// puts it back; a held disk is drawn lifted and framed, and nothing of it
// shows once it is put down.

#include <QTest>
#include <memory>
#include <vector>

#include "tests/support/application.h"
#include "platform/application.h"
#include "platform/bevel.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/spin_edit.h"
#include "platform/windowed_control.h"
#include "support_form1.h"
#include "window/announcer.h"
#include "window/keyboard_moves.h"
#include "window/piece_shape.h"

using kavro::test::renderForm;
using kavro::test::lookOf;
using kavro::test::pressKey;
using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

int beepCount = 0;

int digitKey(char base) {
    return base == 'L' ? Qt::Key_1 : base == 'M' ? Qt::Key_2 : Qt::Key_3;
}

// A digit naming a base, from the top row or the keypad.
void pressBase(char base, bool keypad = false) {
    const int key = digitKey(base);
    pressKey(key, keypad ? Qt::KeypadModifier : Qt::NoModifier,
             QString(QChar('1' + (key - Qt::Key_1))));
}

// The base each move's target stands on (the moves name top pieces).
char baseUnder(const TForm1& form, char piece) {
    for (char base : {'L', 'M', 'R'})
        if (kavro::test::topOf(form, base) == piece) return base;
    return 0;
}

// Plays the moves with the digits alone: the disk's base, then the target's.
bool playByKeys(TForm1& form, const std::vector<kavro::test::Move>& moves, bool keypad = false) {
    for (const kavro::test::Move& m : moves) {
        const char from = baseUnder(form, m.disk);
        const char to = baseUnder(form, m.target);
        if (!from || !to) return false;
        pressBase(from, keypad);
        if (form.keyboardMoves()->held() != m.disk) return false;
        pressBase(to, keypad);
        if (form.keyboardMoves()->held() != kavro::kNone) return false;
    }
    return true;
}

QString announced(const TForm1& form) {
    return form.announcer()->text();
}

}  // namespace

class TestKeyboardMoves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::setBeepSink([] { ++beepCount; }); }
    void cleanupTestCase() { platform::setBeepSink({}); }
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        beepCount = 0;
    }
    void cleanup() { form.reset(); }

    void wholeGamesFromTheKeyboard_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("text");
        QTest::newRow("3 disks in 7, top row") << 3 << false << false << "BRAVO";
        QTest::newRow("3 disks in 7, keypad") << 3 << false << true << "BRAVO";
        QTest::newRow("4 disks in 17") << 4 << true << false
                                       << "C'est bien, mais on pouvait y arriver en 15 coups";
    }
    void wholeGamesFromTheKeyboard() {
        QFETCH(int, level);
        QFETCH(bool, longer);
        QFETCH(bool, keypad);
        QFETCH(QString, text);
        DialogRecorder dialogs;
        char heldAtDialog = '?';
        QString counterAtDialog;
        dialogs.before = [&](platform::MessageDialog&) {
            heldAtDialog = form->keyboardMoves()->held();
            counterAtDialog = form->Label_Essais->Caption();
        };
        form->SpinEdit1->setValue(level);
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(form->game().En_Jeu());
        const auto moves =
            longer ? kavro::test::longerGame(level) : kavro::test::shortestGame(level);
        QVERIFY(playByKeys(*form, moves, keypad));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, text);
        QCOMPARE(counterAtDialog, QString::number(moves.size()));
        // The drop ran once the hold had ended: the dialog found nothing held.
        QCOMPARE(heldAtDialog, kavro::kNone);
        QCOMPARE(form->game().Niveau(), 3);
        QVERIFY(!form->game().En_Jeu());
        QCOMPARE(beepCount, 0);
    }

    // A refused move is a refused drop: nothing counted, nothing moved; the
    // hold ends with a beep and the refusal is said.
    void refusedMoveCountsNothing() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(playByKeys(*form, {{'A', 'R'}}));
        const QString before = kavro::test::describe(lookOf(*form));
        const auto board = form->game().board().pieces();
        pressBase('L');  // takes up B
        QCOMPARE(form->keyboardMoves()->held(), 'B');
        pressBase('R');  // A, the smaller, stands there
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QCOMPARE(beepCount, 1);
        QCOMPARE(form->game().Nb_Essais(), 1);
        QCOMPARE(kavro::test::describe(lookOf(*form)), before);
        for (std::size_t i = 0; i < board.size(); ++i)
            QCOMPARE(form->game().board().pieces()[i].link, board[i].link);
        QCOMPARE(announced(*form),
                 QStringLiteral("Impossible : le disque fuchsia ne va pas sur le disque violet. Il "
                                "reste sur la base de gauche."));
        // The refusal took nothing away: the same disk goes elsewhere at once.
        QVERIFY(playByKeys(*form, {{'B', 'M'}}));
        QCOMPARE(form->game().Nb_Essais(), 2);
    }

    void putBackByEscapeOrTheSameDigit_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("same digit") << int(Qt::Key_1);
    }
    void putBackByEscapeOrTheSameDigit() {
        QFETCH(int, key);
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        const QImage rest = renderForm(*form);
        const QString before = kavro::test::describe(lookOf(*form));
        pressBase('L');
        QCOMPARE(form->keyboardMoves()->held(), 'A');
        QCOMPARE(announced(*form), QStringLiteral("Disque violet pris sur la base de gauche."));
        QVERIFY(renderForm(*form) != rest);
        pressKey(key, {}, key == Qt::Key_1 ? QStringLiteral("1") : QString());
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QCOMPARE(announced(*form), QStringLiteral("Disque violet reposé sur la base de gauche."));
        QCOMPARE(kavro::test::describe(lookOf(*form)), before);
        QCOMPARE(form->game().Nb_Essais(), 0);
        QCOMPARE(renderForm(*form), rest);
        QCOMPARE(beepCount, 0);
    }

    // The held disk stands kLift pixels above its place inside a black
    // frame; its place shows what lies beneath; the rest of the window is
    // as it was.
    void heldDiskIsDrawnLifted() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        const QImage rest = renderForm(*form);
        const QRect place = form->A->boundsRect();
        pressBase('L');
        const QImage held = renderForm(*form);
        const int lift = kavro::KeyboardMoves::kLift;
        const QColor purple = kavro::test::rgb(platform::clPurple);
        const QPoint middle = place.center();
        QCOMPARE(kavro::test::at(held, middle - QPoint(0, lift)), purple);
        // The disk's old lowest rows now show the pole, white while a game runs.
        QCOMPARE(kavro::test::at(held, middle.x(), place.bottom() - 2), QColor(Qt::white));
        // The frame, two pixels off the lifted disk all round.
        const QRect frame = form->keyboardMoves()->liftedRect();
        QCOMPARE(frame, place.translated(0, -lift).adjusted(-4, -4, 4, 4));
        for (QPoint p : {frame.topLeft(), frame.bottomRight(), QPoint(frame.left() + 1, middle.y()),
                         QPoint(middle.x(), frame.top() + 1)})
            QCOMPARE(kavro::test::at(held, p), QColor(Qt::black));
        QCOMPARE(kavro::test::at(held, frame.left() + 2, middle.y() - lift),
                 kavro::test::rgb(form->Color()));
        // Nothing changes outside the frame and the disk's place.
        const QRegion changed = QRegion(frame) | place;
        for (int y = 0; y < rest.height(); y += 3)
            for (int x = 0; x < rest.width(); x += 3)
                if (!changed.contains(QPoint(x, y)) && rest.pixel(x, y) != held.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
    }

    // The window paints the held disk in any part it repaints, also one
    // that holds only the lifted disk and not its place.
    void heldDiskSurvivesAPartialRepaint() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        pressBase('L');
        const QImage whole = renderForm(*form);
        const QRect top = form->keyboardMoves()->liftedRect().adjusted(0, 0, 0, -12);
        form->repaint(top);
        const QImage part = form->grab(top).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(part, whole.copy(top));
    }

    void betweenGamesDigitsDoNothing() {
        const QImage rest = renderForm(*form);
        for (char base : {'L', 'M', 'R', 'L'}) pressBase(base);
        pressKey(Qt::Key_Escape);
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QCOMPARE(beepCount, 0);
        QCOMPARE(renderForm(*form), rest);
        QVERIFY(announced(*form).isEmpty());
    }

    // The selector keeps every digit, refused with its beep, as before.
    void theSelectorKeepsItsDigits() {
        form->SpinEdit1->setFocus(Qt::TabFocusReason);
        for (char base : {'L', 'M', 'R'}) pressBase(base);
        QCOMPARE(beepCount, 3);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
    }

    void aBaseWithoutADiskGivesNothing() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        pressBase('M');
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QCOMPARE(beepCount, 1);
        QCOMPARE(announced(*form), QStringLiteral("Aucun disque à prendre sur la base du milieu."));
        QCOMPARE(form->game().Nb_Essais(), 0);
    }

    void digitsWithCtrlOrAltOrRepeatedDoNothing() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        pressKey(Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
        pressKey(Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"));
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        pressBase('L');
        // A digit held down repeats: neither put back nor taken again.
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), true);
        QApplication::sendEvent(focus, &repeat);
        QCOMPARE(form->keyboardMoves()->held(), 'A');
        QKeyEvent escapeRepeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focus, &escapeRepeat);
        QCOMPARE(form->keyboardMoves()->held(), 'A');
    }

    // The specified keys keep their meaning while a disk is held.
    void lettersTabAndEnterKeepTheirMeaning() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        pressBase('L');
        QWidget* before = QApplication::focusWidget();
        pressKey(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != before);
        QCOMPARE(form->keyboardMoves()->held(), 'A');
        pressBase('R');
        QCOMPARE(form->game().Nb_Essais(), 1);
        // The letter of "A&bandonner" abandons, and takes the hold with it.
        pressBase('L');
        QCOMPARE(form->keyboardMoves()->held(), 'B');
        const QImage held = renderForm(*form);
        pressKey(Qt::Key_B, {}, QStringLiteral("b"));
        QVERIFY(!form->game().En_Jeu());
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        QCOMPARE(kavro::test::topOf(*form, 'L'), 'A');
        QVERIFY(renderForm(*form) != held);
    }

    void theHoldEndsWhenTheMouseOrAnotherWindowTakesOver_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("a press on the board") << "press";
        QTest::newRow("a drag of another disk") << "drag";
        QTest::newRow("a message dialog") << "dialog";
        QTest::newRow("the error report") << "error";
        QTest::newRow("another window activated") << "deactivate";
        QTest::newRow("the window hidden") << "hide";
    }
    void theHoldEndsWhenTheMouseOrAnotherWindowTakesOver() {
        QFETCH(QString, road);
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(playByKeys(*form, {{'A', 'R'}}));
        const QImage rest = renderForm(*form);
        pressBase('L');
        QCOMPARE(form->keyboardMoves()->held(), 'B');
        QWindow* window = form->windowHandle();
        if (road == "press") {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 100));
        } else if (road == "drag") {
            // A on the right base, dragged by the mouse onto the middle one.
            const QPoint from = form->A->boundsRect().center();
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
            QTest::mouseMove(window, form->M->boundsRect().center());
            QTest::mouseRelease(window, Qt::LeftButton, {}, form->M->boundsRect().center());
            QCOMPARE(kavro::test::topOf(*form, 'M'), 'A');
            QCOMPARE(form->game().Nb_Essais(), 2);
        } else if (road == "dialog" || road == "error") {
            DialogRecorder dialogs;
            char heldThen = '?';
            dialogs.before = [&](platform::MessageDialog&) {
                heldThen = form->keyboardMoves()->held();
            };
            if (road == "dialog")
                platform::MessageDlg(QStringLiteral("?"), platform::mtInformation, platform::mbOK);
            else
                platform::Application::instance()->ShowException(QStringLiteral("panne"));
            QCOMPARE(heldThen, kavro::kNone);
        } else if (road == "deactivate") {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
            other.close();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        } else if (road == "hide") {
            form->hide();
            QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        QCOMPARE(form->keyboardMoves()->held(), kavro::kNone);
        if (road != "drag") {
            // The board as before; the buttons may show the focus elsewhere.
            const QRect board = form->Bevel3->boundsRect() & form->rect();
            QCOMPARE(renderForm(*form).copy(board), rest.copy(board));
            QCOMPARE(form->game().Nb_Essais(), 1);
        }
        // The next digit takes a disk up afresh: nothing was left half held.
        form->keyboardMoves()->press('L');
        QCOMPARE(form->keyboardMoves()->held(), 'B');
    }

    // A mouse drop is announced as a keyboard one is.
    void mouseMovesAreAnnouncedToo() {
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}, {'A', 'B'}}));
        QCOMPARE(announced(*form),
                 QStringLiteral("Disque violet posé sur le disque fuchsia, base du milieu. "
                                "Nombre d'essais : 3."));
    }

private:
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestKeyboardMoves)
#include "tst_keyboard_moves.moc"
