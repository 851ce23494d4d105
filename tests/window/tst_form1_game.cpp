// The game's states as the window shows them, driven by clicks and keys on
// the window: ready, playing, judging while the result dialog is open, and
// ready after a game; and the level selector's cases, its emptied field
// and the error report included.

#include <QTest>
#include <memory>
#include "tests/support/application.h"
#include "tests/support/known_leak.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "platform/windowed_control.h"
#include "support_form1.h"
#include "window/piece_shape.h"

using kavro::test::click;
using kavro::test::Look;
using kavro::test::lookOf;
using kavro::test::pressKey;
using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

// Shorthands for the two marking colours the looks use: silver between games, white during and
// while judging.
constexpr platform::TColor kSilver = platform::clSilver;
constexpr platform::TColor kWhite = platform::clWhite;

// The look of a new window: the caption &Jouer, the selector at 3, an empty counter, silver
// marking, no disk draggable, disks A to C. After a first game the caption becomes &Rejouer.
Look readyFirst() {
    return {false, true, "&Jouer", false, true, "3", "", kSilver, "", "ABC"};
}

// Compares the whole look, and says what differs.
#define COMPARE_LOOK(actual, expected)                                                \
    do {                                                                              \
        const Look a_ = (actual), e_ = (expected);                                    \
        const QString as_ = kavro::test::describe(a_), es_ = kavro::test::describe(e_); \
        QCOMPARE(as_, es_);                                                           \
    } while (false)

// The pieces as the board holds them, to tell that nothing moved.
std::vector<std::tuple<char, int, int, bool, std::string>> boardOf(const TForm1& form) {
    // A snapshot of each piece's letter, position, visibility and link. Two snapshots compared
    // with == prove that no piece moved, hid or changed its link.
    std::vector<std::tuple<char, int, int, bool, std::string>> pieces;
    for (const kavro::Piece& p : form.game().board().pieces())
        pieces.emplace_back(p.letter, p.left, p.top, p.visible, p.link);
    return pieces;
}

// Counted by the beep sink installed for the whole test case; renewForm sets it back to 0 for each
// test.
int beepCount = 0;

}  // namespace

// Qt Widgets is built without exception support: the few bytes its own
// frames hold between the application's notify() and the selector's change
// handler are not freed when the conversion error passes through them.
// Known and accepted; not what is tested here. The window is made anew
// inside the exemption, since Qt's leftovers may belong to it.
#define KNOWN_QT_LEAK_WHEN_AN_ERROR_CROSSES_QT \
    KAVRO_KNOWN_QT_LEAK();                     \
    renewForm()

// Every test starts from a new window whose selector change handler is wrapped to count its runs
// in changes.
class TestForm1Game : public QObject {
    Q_OBJECT

private slots:
    // Beeps go to a counter instead of the speaker, so refused typing can be counted;
    // cleanupTestCase removes the sink.
    void initTestCase() {
        platform::setBeepSink([] { ++beepCount; });
    }
    void cleanupTestCase() { platform::setBeepSink({}); }

    void init() { renewForm(); }
    void cleanup() { form.reset(); }

    // A new window matches the ready look exactly.
    void readyBeforeTheFirstGame() { COMPARE_LOOK(lookOf(*form), readyFirst()); }

    // Start makes only A draggable, since it alone is on top of a stack. After A to R and B to M,
    // each of A, B and C tops a stack, so the draggable letters read "ABC" and the count reads 2.
    void startAndAbandonByClicks() {
        click(form->BDemarrer);
        COMPARE_LOOK(lookOf(*form),
                     (Look{true, false, "&Jouer", true, false, "3", "", kWhite, "A", "ABC"}));
        // Start leaves the board and the counter as they are.
        QCOMPARE(form->A->boundsRect(), QRect(64, 156, 33, 25));

        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}}));
        COMPARE_LOOK(lookOf(*form),
                     (Look{true, false, "&Jouer", true, false, "3", "2", kWhite, "ABC", "ABC"}));

        // Abandon empties the counter, puts the disks back on L, captions Start &Rejouer and greys
        // itself. It leaves the selector's change handler unrun, as the level has not changed.
        click(form->BAbandon);
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Rejouer", false, true, "3", "", kSilver, "", "ABC"}));
        QCOMPARE(form->game().Nb_Essais(), 0);
        // The disks are back on L.
        QCOMPARE(form->A->boundsRect(), QRect(64, 156, 33, 25));
        QCOMPARE(form->B->boundsRect(), QRect(56, 180, 49, 25));
        QCOMPARE(changes, 0);

        click(form->BDemarrer);
        QCOMPARE(lookOf(*form).draggable, QStringLiteral("A"));
        QVERIFY(lookOf(*form).enJeu);
    }

    // Two up clicks take the level from 3 to 5.
    void abandonAFiveDiskGame() {
        for (int i = 0; i < 2; ++i)
            click(form->SpinEdit1, form->SpinEdit1->upButtonRect().center());
        QCOMPARE(int(form->game().Niveau()), 5);
        click(form->BDemarrer);
        // B ends on top of the middle stack.
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}}));
        QCOMPARE(kavro::test::topOf(*form, 'M'), 'B');
        click(form->BAbandon);
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Rejouer", false, true, "5", "", kSilver, "", "ABCDE"}));
        QCOMPARE(int(form->game().Niveau()), 5);
        // With five disks, A's top is 228 - 24 × 5 = 108 and E's is 204; widths grow by 16 a disk
        // (A 33, E 97) while lefts shrink by 8 (64, 32), keeping every disk centred on the same
        // pole.
        QCOMPARE(form->A->boundsRect(), QRect(64, 108, 33, 25));
        QCOMPARE(form->E->boundsRect(), QRect(32, 204, 97, 25));
        click(form->BDemarrer);
        QCOMPARE(lookOf(*form).draggable, QStringLiteral("A"));
    }

    // The counter shows 7 while the dialog is open and is emptied after it. Three disks are back
    // on L and no change handler ran.
    void perfectGameJudgedThenReady() {
        DialogRecorder dialogs;
        Look judging;
        dialogs.before = [&](platform::MessageDialog&) { judging = lookOf(*form); };
        click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, kavro::test::shortestGame(3)));

        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text, QStringLiteral("BRAVO"));
        QCOMPARE(dialogs.seen[0].title, QStringLiteral("Information"));
        QCOMPARE(dialogs.seen[0].type, platform::mtInformation);
        QVERIFY(dialogs.seen[0].modal);
        // While the dialog is open: the final count, white poles, every disk on R.
        COMPARE_LOOK(judging,
                     (Look{false, false, "&Jouer", false, false, "3", "7", kWhite, "", "ABC"}));
        // After it: three disks on L, the selector at 3, the counter empty.
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Rejouer", false, true, "3", "", kSilver, "", "ABC"}));
        QCOMPARE(form->A->boundsRect(), QRect(64, 156, 33, 25));
        QCOMPARE(int(form->game().Niveau()), 3);
        QCOMPARE(changes, 0);
    }

    // longerGame(4) takes 17 moves where 15 would do, so the remark names 15. While the dialog is
    // open every disk lies within the right pole's span, x from 384 to 513.
    void longerGameOfFourDisks() {
        DialogRecorder dialogs;
        Look judging;
        std::vector<QRect> judgedOn;
        dialogs.before = [&](platform::MessageDialog&) {
            judging = lookOf(*form);
            for (char d : {'A', 'B', 'C', 'D'}) judgedOn.push_back(form->piece(d)->boundsRect());
        };
        // The single up click runs the change handler once, taking the level to 4.
        click(form->SpinEdit1, form->SpinEdit1->upButtonRect().center());
        QCOMPARE(changes, 1);
        click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, kavro::test::longerGame(4)));

        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(dialogs.seen[0].text,
                 QStringLiteral("C'est bien, mais on pouvait y arriver en 15 coups"));
        QCOMPARE(dialogs.seen[0].title, QStringLiteral("Avertissement"));
        QCOMPARE(dialogs.seen[0].type, platform::mtWarning);
        // No flash: BAbandon stays enabled through the judgement and after it.
        COMPARE_LOOK(judging,
                     (Look{false, false, "&Jouer", true, false, "4", "17", kWhite, "", "ABCD"}));
        for (const QRect& r : judgedOn) QVERIFY(r.left() > 384 && r.right() < 513);

        // The board goes back to three disks: the selector's change handler runs once.
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Rejouer", true, true, "3", "", kSilver, "", "ABC"}));
        QCOMPARE(int(form->game().Niveau()), 3);
        QCOMPARE(changes, 2);

        // Abandon is still there to press: the same three disks, and it goes grey.
        click(form->BAbandon);
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Rejouer", false, true, "3", "", kSilver, "", "ABC"}));
        QCOMPARE(form->A->boundsRect(), QRect(64, 156, 33, 25));
        QCOMPARE(changes, 2);
    }

    // The selector runs from 3 to 6; stepping past either end, by arrow button or by key, must
    // change neither the field, the level, the board nor the handler count.
    void arrowsAtTheEndsChangeNothing_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("6, up arrow") << 6 << true << false;
        QTest::newRow("6, Up key") << 6 << true << true;
        QTest::newRow("3, down arrow") << 3 << false << false;
        QTest::newRow("3, Down key") << 3 << false << true;
    }
    void arrowsAtTheEndsChangeNothing() {
        QFETCH(int, level);
        QFETCH(bool, up);
        QFETCH(bool, byKey);
        platform::SpinEdit* spin = form->SpinEdit1;
        // Climbs from 3 to the row's level; no click at all for level 3.
        for (int i = 3; i < level; ++i) click(spin, spin->upButtonRect().center());
        QCOMPARE(spin->Text(), QString::number(level));
        QCOMPARE(int(form->game().Niveau()), level);
        const int before = changes;
        const auto board = boardOf(*form);

        if (byKey) {
            // Tab-reason focus puts keyboard input on the selector, as tabbing to it would.
            spin->setFocus(Qt::TabFocusReason);
            pressKey(up ? Qt::Key_Up : Qt::Key_Down);
        } else {
            click(spin, (up ? spin->upButtonRect() : spin->downButtonRect()).center());
        }
        QCOMPARE(spin->Text(), QString::number(level));
        QCOMPARE(changes, before);
        QCOMPARE(int(form->game().Niveau()), level);
        QVERIFY(boardOf(*form) == board);
    }

    // Three Up keys then three down clicks; each step runs the change handler once, giving 6. A's
    // top follows 228 - 24 × level, so 132 at 4 and 84 at 6.
    void stepsBetweenTheEnds() {
        platform::SpinEdit* spin = form->SpinEdit1;
        // Indexed by level - 3: level 4 gives "ABCD".
        const QString expectedDisks[] = {"ABC", "ABCD", "ABCDE", "ABCDEF"};
        spin->setFocus(Qt::TabFocusReason);
        for (int level = 4; level <= 6; ++level) {
            pressKey(Qt::Key_Up);
            QCOMPARE(spin->Text(), QString::number(level));
            QCOMPARE(int(form->game().Niveau()), level);
            QCOMPARE(lookOf(*form).disks, expectedDisks[level - 3]);
            QCOMPARE(form->A->Top(), 228 - 24 * level);
        }
        for (int level = 5; level >= 3; --level) {
            click(spin, spin->downButtonRect().center());
            QCOMPARE(int(form->game().Niveau()), level);
            QCOMPARE(lookOf(*form).disks, expectedDisks[level - 3]);
        }
        QCOMPARE(changes, 6);
    }

    // The disks are laid out inside the click handler itself, so the positions hold before any
    // event is processed. The screen is read only after a short wait, so it reflects the new
    // layout.
    void levelFiveBetweenGamesAtOnce() {
        platform::SpinEdit* spin = form->SpinEdit1;
        click(spin, spin->upButtonRect().center());
        click(spin, spin->upButtonRect().center());
        // Laid out inside the click: no event has been handled since.
        QCOMPARE(lookOf(*form).disks, QStringLiteral("ABCDE"));
        QCOMPARE(form->game().Disque_Bas(), 'E');
        const int tops[] = {108, 132, 156, 180, 204};
        for (int i = 0; i < 5; ++i) QCOMPARE(form->piece(char('A' + i))->Top(), tops[i]);
        QTest::qWait(50);
        const QImage screen = kavro::test::screenOf(*form);
        // x = 80 crosses the bottom disk E at y 216 (its rows 204 to 229) and the top disk A at y
        // 120 (rows 108 to 133).
        QCOMPARE(kavro::test::at(screen, 80, 216).rgb(), kavro::test::rgb(platform::clYellow).rgb());
        QCOMPARE(kavro::test::at(screen, 80, 120).rgb(), kavro::test::rgb(platform::clPurple).rgb());

        // The level-5 board plays: after A goes to R, B tops L.
        click(form->BDemarrer);
        QCOMPARE(lookOf(*form).draggable, QStringLiteral("A"));
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}}));
        QCOMPARE(kavro::test::topOf(*form, 'L'), 'B');
    }

    // A digit, Backspace and Enter are each refused with one beep, and the field keeps "3".
    void typingIsRefused_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << int(Qt::Key_5) << "5";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    }
    void typingIsRefused() {
        QFETCH(int, key);
        QFETCH(QString, text);
        form->SpinEdit1->setFocus(Qt::TabFocusReason);
        const auto board = boardOf(*form);
        pressKey(key, {}, text);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        QCOMPARE(beepCount, 1);
        QCOMPARE(changes, 0);
        QCOMPARE(int(form->game().Niveau()), 3);
        QVERIFY(boardOf(*form) == board);
    }

    void deleteEmptiesTheSelector_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("next");
        QTest::newRow("then up") << true << "4";
        QTest::newRow("then down") << false << "3";
    }
    void deleteEmptiesTheSelector() {
        QFETCH(bool, up);
        QFETCH(QString, next);
        // Makes a new window inside the leak exemption. The QVERIFY in renewForm only returns from
        // renewForm, so the test checks the window again itself.
        KNOWN_QT_LEAK_WHEN_AN_ERROR_CROSSES_QT;
        QVERIFY(form);
        DialogRecorder dialogs;
        QImage expectedIcon;
        // The expected icon is taken from the dialog itself while it is open, in the style it is
        // drawn with.
        dialogs.before = [&](platform::MessageDialog& d) {
            expectedIcon = kavro::test::StandardIconImage(d, QStyle::SP_MessageBoxCritical);
        };
        const auto board = boardOf(*form);

        // Tab from the start button selects the digit; Delete clears it.
        form->BDemarrer->setFocus(Qt::TabFocusReason);
        // Tab moves focus from the start button to the selector, which selects its digit, so
        // Delete clears the whole field.
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->SpinEdit1));
        QCOMPARE(form->SpinEdit1->selectedText(), QStringLiteral("3"));
        pressKey(Qt::Key_Delete);

        QCOMPARE(form->SpinEdit1->Text(), QString());
        // Emptying the field runs the change handler once. The empty text fails to convert to an
        // integer, and the error comes back as a one-button error dialog titled with the
        // application's title.
        QCOMPARE(changes, 1);
        QCOMPARE(dialogs.seen.size(), size_t(1));
        const kavro::test::SeenDialog& report = dialogs.seen[0];
        QCOMPARE(report.text, QStringLiteral("'' n'est pas une valeur enti\u00e8re correcte."));
        QCOMPARE(report.title, platform::Application::instance()->Title());
        QCOMPARE(report.type, platform::mtError);
        QCOMPARE(report.captions, QStringList({"OK"}));
        QVERIFY(!expectedIcon.isNull());
        QCOMPARE(report.icon, expectedIcon);
        // Nothing changed but the field.
        QCOMPARE(int(form->game().Niveau()), 3);
        QVERIFY(boardOf(*form) == board);
        // Only the field changed: the level stays 3 and the board is as it was.
        COMPARE_LOOK(lookOf(*form),
                     (Look{false, true, "&Jouer", false, true, "", "", kSilver, "", "ABC"}));
        QVERIFY(form->isVisible());

        // The next arrow counts the empty field as 3 and writes its step.
        platform::SpinEdit* spin = form->SpinEdit1;
        // The empty field counts as 3, so up writes 4 and four disks, and down writes 3. The
        // handler runs once more, and no second error appears.
        click(spin, (up ? spin->upButtonRect() : spin->downButtonRect()).center());
        QCOMPARE(spin->Text(), next);
        QCOMPARE(int(form->game().Niveau()), next.toInt());
        QCOMPARE(lookOf(*form).disks, next == "4" ? QStringLiteral("ABCD") : QStringLiteral("ABC"));
        QCOMPARE(changes, 2);
        QCOMPARE(dialogs.seen.size(), size_t(1));
    }

    // The field is emptied at level 4. A game started then still has four disks, and abandoning it
    // writes "4" back into the field. A is at top 228 - 24 × 4 = 132.
    void emptiedSelectorRefilledByAbandon() {
        KNOWN_QT_LEAK_WHEN_AN_ERROR_CROSSES_QT;
        QVERIFY(form);
        DialogRecorder dialogs;
        click(form->SpinEdit1, form->SpinEdit1->upButtonRect().center());
        QCOMPARE(int(form->game().Niveau()), 4);
        form->BDemarrer->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Delete);
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QCOMPARE(form->SpinEdit1->Text(), QString());

        // A game started meanwhile has Niveau's four disks; abandon writes 4 back.
        click(form->BDemarrer);
        QCOMPARE(lookOf(*form).disks, QStringLiteral("ABCD"));
        QVERIFY(kavro::test::play(*form, {{'A', 'M'}}));
        click(form->BAbandon);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("4"));
        QCOMPARE(int(form->game().Niveau()), 4);
        QCOMPARE(lookOf(*form).disks, QStringLiteral("ABCD"));
        QCOMPARE(form->A->boundsRect(), QRect(64, 132, 33, 25));
        QCOMPARE(dialogs.seen.size(), size_t(1));
    }

    // During a game the selector ignores its up button: the text stays 3, the handler never runs
    // and the selector gets no focus.
    void selectorTakesNothingDuringAGame() {
        click(form->BDemarrer);
        platform::SpinEdit* spin = form->SpinEdit1;
        click(spin, spin->upButtonRect().center());
        QCOMPARE(spin->Text(), QStringLiteral("3"));
        QCOMPARE(changes, 0);
        QVERIFY(!spin->hasFocus());
    }

private:
    // A new window; every run of its selector's change handler is counted,
    // then handed on.
    void renewForm() {
        // The old window is destroyed before the next one is shown.
        form.reset();
        form = kavro::test::showForm1();
        QVERIFY(form);
        beepCount = 0;
        changes = 0;
        // The form's own handler is copied into the wrapper, which counts each run and then calls
        // it with the same sender.
        auto handler = form->SpinEdit1->OnChange;
        form->SpinEdit1->OnChange = [this, handler](QObject* s) {
            ++changes;
            handler(s);
        };
    }

    std::unique_ptr<TForm1> form;
    int changes = 0;
};

// Defines the test program's entry point for this class, through the support library's application
// macro.
KAVRO_APPLICATION_TEST_MAIN(TestForm1Game)
#include "tst_form1_game.moc"
