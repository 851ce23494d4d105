// Whole games played with the mouse on the main window, from "&Jouer" to the
// result dialog: the shortest game of three disks, move by move, and a game
// of four disks that takes two moves too many.

#include <QtTest>
#include <memory>

#include "platform/button.h"
#include "platform/drag_controller.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "support_drag.h"
#include "support_drag_fixture.h"
#include "support_drag_game.h"
#include "tests/support/application.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

using kavro::test::Player;
using kavro::test::Towers;
namespace drag = kavro::test;

namespace {

constexpr kavro::Colour kWindowColour = 0xFFDFDF;

// The three disks of a fresh level 3, as the level layout leaves them.
const QStringList kThreeDisksOnL = {
    "A 64,156 BX", "B 56,180 CA", "C 48,204 LB",  "D hidden EC",  "E hidden FD",
    "F hidden LE", "L 16,228 XC", "M 200,228 XX", "R 384,228 XX",
};

}  // namespace

class TestDragGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { drag::SetUpWindowTests(); }
    void init();
    void cleanup();

    void shortestGameOfThreeDisks();
    void fourDisksInSeventeenMoves();

private:
    // Plays one move with the mouse: presses in the middle of the disk,
    // glides to the middle of what stands on top of `base` and lets go.
    // Moves the disk in the model too and checks the board against it.
    void playMove(Player& player, Towers& towers, char disk, char base, int count);
    QStringList markedFills() const;

    std::unique_ptr<drag::DragFixture> fixture_;
    kavro::TForm1* form_ = nullptr;
};

void TestDragGame::init() {
    fixture_ = std::make_unique<drag::DragFixture>();
    form_ = &fixture_->form();
}

void TestDragGame::cleanup() {
    fixture_.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QStringList TestDragGame::markedFills() const {
    QStringList out;
    for (platform::GraphicControl* c : form_->graphicControls())
        if (c->Tag == 1)
            out << QString("%1 %2").arg(c->name()).arg(
                qobject_cast<platform::Shape*>(c)->BrushColor(), 6, 16, QChar('0'));
    return out;
}

void TestDragGame::playMove(Player& player, Towers& towers, char disk, char base, int count) {
    kavro::PieceShape* moved = form_->piece(disk);
    kavro::PieceShape* target = form_->piece(towers.topOf(base));
    const QRect onto = target->boundsRect();
    // Just above its target, without a shared row, and centred on it.
    const QRect expected(onto.left() + onto.width() / 2 - moved->Width() / 2, onto.top() - 25,
                         moved->Width(), 25);
    towers.move(disk, base);
    player.dragAndDrop(drag::MiddleOf(*moved), drag::MiddleOf(*target));

    QVERIFY(!form_->drag().dragging());
    QCOMPARE(drag::PointerShown(), QString("none"));
    // The move that ends the game is checked while its result shows.
    if (!form_->game().En_Jeu()) return;
    QCOMPARE(form_->game().Nb_Essais(), count);
    QCOMPARE(form_->Label_Essais->Caption(), QString::number(count));
    QCOMPARE(moved->boundsRect(), expected);
    QCOMPARE(drag::DifferenceFromModel(*form_, towers), QString());
}

void TestDragGame::shortestGameOfThreeDisks() {
    Player& player = fixture_->player();
    QCOMPARE(drag::Pieces(*form_), kThreeDisksOnL);
    QCOMPARE(form_->BDemarrer->Caption(), QString("&Jouer"));
    fixture_->start();
    QVERIFY(form_->game().En_Jeu());
    QCOMPARE(drag::DifferenceFromModel(*form_, Towers(3)), QString());

    Towers towers(3);
    drag::PaintCounter paints(*form_);
    kavro::test::DialogRecorder dialogs;
    // While the result shows, the game is over but the board not yet reset.
    dialogs.before = [this, &paints](platform::MessageDialog&) {
        QCOMPARE(form_->Label_Essais->Caption(), QString("7"));
        QVERIFY(!form_->game().En_Jeu());
        QVERIFY(!form_->BAbandon->isEnabled());
        // Every disk on R, and none can be dragged any more (no " drag" mark).
        QCOMPARE(drag::Pieces(*form_),
                 QStringList({"A 432,153 BX", "B 424,178 CA", "C 416,203 RB", "D hidden EC",
                              "E hidden FD", "F hidden LE", "L 16,228 XX", "M 200,228 XX",
                              "R 384,228 XC"}));
        QCOMPARE(markedFills().filter("ffffff").size(), 6);
        // The celebration: twenty random colours a disk, each repainted at once,
        // then the window's own colour back.
        int flashes = 0;
        for (kavro::Colour c : paints.formColours) flashes += c != kWindowColour;
        QCOMPARE(flashes, 60);
        QCOMPARE(form_->Color(), kWindowColour);
        QVERIFY(!form_->drag().dragging());
        QCOMPARE(drag::PointerShown(), QString("none"));
    };

    // The worked example: disk, target piece, the disk's new place, the links
    // of the uncovered piece, the disk and the target, and who can be dragged.
    struct Move {
        char disk, onto;
        int left, top;
        const char* links;
        const char* draggable;
    };
    const Move moves[] = {
        {'A', 'R', 432, 203, "B CX, A RX, R XA", "AB"},
        {'B', 'M', 240, 203, "C LX, B MX, M XB", "ABC"},
        {'A', 'B', 248, 178, "R XX, A BX, B MA", "AC"},
        {'C', 'R', 416, 203, "L XX, C RX, R XC", "AC"},
        {'A', 'L', 64, 203, "B MX, A LX, L XA", "ABC"},
        {'B', 'C', 424, 178, "M XX, B CX, C RB", "AB"},
        {'A', 'B', 432, 153, "L XX, A BX, B CA", "A"},
    };
    int count = 0;
    for (const Move& m : moves) {
        ++count;
        QCOMPARE(towers.topOf(towers.baseOf(m.onto)), m.onto);
        playMove(player, towers, m.disk, towers.baseOf(m.onto), count);
        if (QTest::currentTestFailed()) return;
        if (count == 7) break;  // the result dialog has checked it
        QCOMPARE(form_->piece(m.disk)->Left(), m.left);
        QCOMPARE(form_->piece(m.disk)->Top(), m.top);
        QStringList links;
        for (const QString& entry : QString(m.links).split(", ")) {
            const kavro::Piece& p = form_->game().board().at(entry[0].toLatin1());
            links << QString("%1 %2").arg(entry[0], QString::fromStdString(p.link));
        }
        QCOMPARE(links.join(", "), QString(m.links));
        QCOMPARE(towers.draggable(), std::string(m.draggable));
        QVERIFY(dialogs.seen.empty());
    }

    QCOMPARE(dialogs.seen.size(), size_t(1));
    QCOMPARE(dialogs.seen[0].text, QString("BRAVO"));
    QCOMPARE(dialogs.seen[0].type, platform::mtInformation);
    QCOMPARE(dialogs.seen[0].title, QString("Information"));
    QCOMPARE(dialogs.seen[0].captions, QStringList({"OK"}));

    // Ready for the next game: three disks on L, nothing to drag.
    QCOMPARE(drag::Pieces(*form_), kThreeDisksOnL);
    QCOMPARE(form_->BDemarrer->Caption(), QString("&Rejouer"));
    QVERIFY(form_->BDemarrer->isEnabled());
    QVERIFY(!form_->BAbandon->isEnabled());
    QVERIFY(form_->SpinEdit1->isEnabled());
    QCOMPARE(form_->SpinEdit1->Text(), QString("3"));
    QCOMPARE(form_->Label_Essais->Caption(), QString());
    QCOMPARE(markedFills().filter("c0c0c0").size(), 6);
    QCOMPARE(form_->game().Nb_Essais(), 0);
    QCOMPARE(int(form_->game().Niveau()), 3);
}

void TestDragGame::fourDisksInSeventeenMoves() {
    Player& player = fixture_->player();
    fixture_->chooseLevel(4);
    QCOMPARE(form_->SpinEdit1->Text(), QString("4"));
    QCOMPARE(int(form_->game().Niveau()), 4);
    QVERIFY(form_->D->Visible());
    fixture_->start();
    QVERIFY(form_->game().En_Jeu());

    drag::PaintCounter paints(*form_);
    kavro::test::DialogRecorder dialogs;
    Towers towers(4);
    dialogs.before = [this, &paints, &towers](platform::MessageDialog&) {
        QCOMPARE(form_->Label_Essais->Caption(), QString("17"));
        QCOMPARE(drag::Pieces(*form_).mid(0, 4),
                 QStringList({"A 432,128 BX", "B 424,153 CA", "C 416,178 DB", "D 408,203 RC"}));
        QCOMPARE(drag::DifferenceFromModel(*form_, towers, false), QString());
        // No celebration: every paint shows the window's own colour.
        for (kavro::Colour c : paints.formColours) QCOMPARE(c, kWindowColour);
        QVERIFY(form_->BAbandon->isEnabled());
        QCOMPARE(markedFills().filter("ffffff").size(), 6);
    };

    // A detour of A first (there and straight back), then the shortest game.
    std::vector<std::pair<char, char>> moves = {{'A', 'M'}, {'A', 'L'}};
    for (const auto& m : kavro::test::shortestSolution(4)) moves.push_back(m);
    QCOMPARE(moves.size(), size_t(17));

    int count = 0;
    for (const auto& [disk, base] : moves) {
        ++count;
        playMove(player, towers, disk, base, count);
        if (QTest::currentTestFailed()) return;
        // Back on B, A stands 25 pixels above it, not 24 as laid out.
        if (count == 2) QCOMPARE(form_->A->Top(), form_->B->Top() - 25);
        if (count < 17) QVERIFY(dialogs.seen.empty());
    }
    QCOMPARE(dialogs.seen.size(), size_t(1));
    QCOMPARE(dialogs.seen[0].text, QString("C'est bien, mais on pouvait y arriver en 15 coups"));
    QCOMPARE(dialogs.seen[0].type, platform::mtWarning);
    QCOMPARE(dialogs.seen[0].title, QString("Avertissement"));
    QCOMPARE(dialogs.seen[0].captions, QStringList({"OK"}));

    // Back to three disks and level 3; abandon stays available.
    QCOMPARE(drag::Pieces(*form_), kThreeDisksOnL);
    QCOMPARE(form_->SpinEdit1->Text(), QString("3"));
    QCOMPARE(int(form_->game().Niveau()), 3);
    QCOMPARE(form_->BDemarrer->Caption(), QString("&Rejouer"));
    QVERIFY(form_->BAbandon->isEnabled());
    QCOMPARE(markedFills().filter("c0c0c0").size(), 6);

    player.click(drag::MiddleOf(*form_->BAbandon));
    QVERIFY(!form_->BAbandon->isEnabled());
    QCOMPARE(drag::Pieces(*form_), kThreeDisksOnL);
    QCOMPARE(dialogs.seen.size(), size_t(1));
}

KAVRO_APPLICATION_TEST_MAIN(TestDragGame)
#include "tst_drag_game.moc"
