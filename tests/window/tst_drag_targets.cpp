// Where a drag on the main window finds its target and how it ends: the
// corners of a piece's rectangle, the row two laid-out disks share, the
// place of a hidden disk, the right button, Escape, and the pointer shown.

#include <QtTest>
#include <memory>

#include "platform/button.h"
#include "platform/drag_controller.h"
#include "support_drag.h"
#include "support_drag_fixture.h"
#include "tests/support/application.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace drag = kavro::test;

namespace {

QString nameOf(const QObject* target) {
    return target ? target->objectName() : QString();
}

constexpr QRgb kWindowRgb = qRgb(223, 223, 255);

}  // namespace

class TestDragTargets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { drag::SetUpWindowTests(); }
    void init();
    void cleanup();

    void cornerOutsideTheOutlineCounts_data();
    void cornerOutsideTheOutlineCounts();
    void sharedRowBelongsToTheUpperDisk_data();
    void sharedRowBelongsToTheUpperDisk();
    void sharedRowsOfTheFullTower();
    void hiddenDiskIsLookedThrough_data();
    void hiddenDiskIsLookedThrough();
    void rightButtonReleaseDrops_data();
    void rightButtonReleaseDrops();
    void escapeCancelsWhateverIsUnderThePointer_data();
    void escapeCancelsWhateverIsUnderThePointer();
    void pointerShowsTheAnswer();

private:
    std::unique_ptr<drag::DragFixture> fixture_;
    kavro::TForm1* form_ = nullptr;
    drag::Player* player_ = nullptr;
    std::unique_ptr<kavro::test::DialogRecorder> dialogs_;
};

void TestDragTargets::init() {
    fixture_ = std::make_unique<drag::DragFixture>();
    form_ = &fixture_->form();
    player_ = &fixture_->player();
    dialogs_ = std::make_unique<kavro::test::DialogRecorder>();
}

void TestDragTargets::cleanup() {
    QVERIFY(dialogs_->seen.empty());
    dialogs_.reset();
    fixture_.reset();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestDragTargets::cornerOutsideTheOutlineCounts_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<char>("disk");
    QTest::addColumn<char>("target");
    QTest::addColumn<int>("corner");  // 0 top left, 1 top right, 2 bottom left, 3 bottom right

    const char* corners[] = {"top left", "top right", "bottom left", "bottom right"};
    for (int corner = 0; corner < 4; ++corner) {
        QTest::addRow("bare base R, %s", corners[corner]) << "" << 'A' << 'R' << corner;
        QTest::addRow("bare base M, %s", corners[corner]) << "" << 'A' << 'M' << corner;
        // B on M, A on R: A goes onto B.
        QTest::addRow("disk B, %s", corners[corner]) << "AR BM" << 'A' << 'B' << corner;
    }
}

void TestDragTargets::cornerOutsideTheOutlineCounts() {
    QFETCH(QString, moves);
    QFETCH(char, disk);
    QFETCH(char, target);
    QFETCH(int, corner);
    fixture_->start();
    if (!fixture_->play(moves)) return;
    kavro::PieceShape* onto = form_->piece(target);
    const QRect r = onto->boundsRect();
    const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
    const QPoint at = corners[corner];
    // The corner pixel is outside the curved outline: the window shows through.
    QCoreApplication::processEvents();
    QCOMPARE(form_->grab().toImage().pixel(at) & 0xFFFFFF, kWindowRgb & 0xFFFFFF);

    const int count = form_->game().Nb_Essais();
    player_->press(drag::MiddleOf(*form_->piece(disk)));
    player_->glideTo(at);
    QCOMPARE(form_->drag().target(), onto);
    QCOMPARE(drag::PointerShown(), QString("drag"));
    player_->release();
    QCOMPARE(form_->game().Nb_Essais(), count + 1);
    const kavro::Piece& moved = form_->game().board().at(disk);
    QCOMPARE(moved.below(), target);
    QCOMPARE(moved.top, r.top() - 25);
}

void TestDragTargets::sharedRowBelongsToTheUpperDisk_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("found");    // the target a drag of A finds there
    QTest::addColumn<QString>("dragged");  // the disk that a press there picks up, if any

    // At the start: A over B over C over L, each sharing one row with the next.
    QTest::newRow("A and B share row 180") << "" << QPoint(80, 180) << "A"
                                           << "A";
    QTest::newRow("B and C share row 204") << "" << QPoint(80, 204) << "B"
                                           << "";
    QTest::newRow("C and L share row 228") << "" << QPoint(80, 228) << "C"
                                           << "";
    QTest::newRow("row 228 beside C is L's") << "" << QPoint(30, 228) << "L"
                                             << "";
    // A gone to R, B is on top: the row B shares with C picks up B.
    QTest::newRow("B on top, row 204") << "AR" << QPoint(80, 204) << "B"
                                       << "B";
    // Then C alone on L: its last row, on L's first, picks up C.
    QTest::newRow("C on top, row 228") << "AR BM AB" << QPoint(80, 228) << "C"
                                       << "C";
}

void TestDragTargets::sharedRowBelongsToTheUpperDisk() {
    QFETCH(QString, moves);
    QFETCH(QPoint, at);
    QFETCH(QString, found);
    QFETCH(QString, dragged);
    fixture_->start();
    if (!fixture_->play(moves)) return;

    QCOMPARE(nameOf(platform::DragController::findTarget(form_->mapToGlobal(at))), found);
    // As a target of a drag of A.
    player_->press(drag::MiddleOf(*form_->A));
    player_->glideTo(at);
    QCOMPARE(nameOf(form_->drag().target()), found);
    player_->key(Qt::Key_Escape);
    player_->release();

    // As the place of a press.
    const int count = form_->game().Nb_Essais();
    player_->press(at);
    QCOMPARE(nameOf(form_->drag().source()), dragged);
    player_->glideTo(QPoint(160, 120));  // the board's frame: no drop
    player_->release();
    QCOMPARE(form_->game().Nb_Essais(), count);
}

void TestDragTargets::sharedRowsOfTheFullTower() {
    fixture_->chooseLevel(6);
    QCOMPARE(form_->F->Top(), 204);
    // Each shared row, from A and B down to F and L, finds the upper piece.
    const QString upper = "ABCDEF";
    for (int i = 0; i < upper.size(); ++i) {
        const int row = 84 + 24 * (i + 1);
        QCOMPARE(nameOf(platform::DragController::findTarget(form_->mapToGlobal(QPoint(80, row)))),
                 upper.mid(i, 1));
        QCOMPARE(
            nameOf(platform::DragController::findTarget(form_->mapToGlobal(QPoint(80, row + 1)))),
            i + 1 < upper.size() ? upper.mid(i + 1, 1) : QString("L"));
    }
}

void TestDragTargets::hiddenDiskIsLookedThrough_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("drops");
    // Level 3 after four moves: L bare, A on B on M, C on R; D, E, F hidden
    // at their laid-out places (40, 228), (32, 252) and (24, 276).
    QTest::newRow("D's place: base L") << QPoint(80, 240) << "L" << true;
    QTest::newRow("D's left edge: base L") << QPoint(41, 229) << "L" << true;
    QTest::newRow("E's place: the frame") << QPoint(80, 264) << "Bevel3" << false;
    QTest::newRow("F's place: disabled Jouer, the window") << QPoint(80, 290) << "Form1" << false;
    QTest::newRow("F's place: Abandonner") << QPoint(120, 290) << "BAbandon" << false;
}

void TestDragTargets::hiddenDiskIsLookedThrough() {
    QFETCH(QPoint, at);
    QFETCH(QString, found);
    QFETCH(bool, drops);
    fixture_->start();
    if (!fixture_->play("AR BM AB CR")) return;
    QVERIFY(!form_->D->Visible());
    QCOMPARE(form_->game().board().at('L').link, std::string("XX"));

    player_->press(drag::MiddleOf(*form_->A));
    player_->glideTo(at);
    QCOMPARE(nameOf(form_->drag().target()), found);
    QCOMPARE(drag::PointerShown(), QString(drops ? "drag" : "no-drop"));
    player_->release();
    QCOMPARE(form_->game().Nb_Essais(), drops ? 5 : 4);
    QCOMPARE(form_->game().board().at('A').below(), drops ? 'L' : 'B');
}

void TestDragTargets::rightButtonReleaseDrops_data() {
    QTest::addColumn<QString>("at");  // the control where the right button is used
    QTest::addColumn<bool>("drops");
    QTest::newRow("over bare R") << "R" << true;
    QTest::newRow("over covered B") << "B" << false;
    QTest::newRow("over the frame") << "Bevel3" << false;
}

void TestDragTargets::rightButtonReleaseDrops() {
    QFETCH(QString, at);
    QFETCH(bool, drops);
    fixture_->start();
    QPoint point = fixture_->middleOf(at);
    if (at == "Bevel3") point = QPoint(160, 120);

    player_->press(drag::MiddleOf(*form_->A));
    player_->glideTo(point);
    player_->press(point, Qt::RightButton);
    QVERIFY(form_->drag().dragging());  // the press alone ends nothing
    player_->release(Qt::RightButton);
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(drag::PointerShown(), QString("none"));
    QCOMPARE(form_->game().Nb_Essais(), drops ? 1 : 0);
    if (drops) QCOMPARE(form_->A->boundsRect(), QRect(432, 203, 33, 25));
    // The left button's release afterwards is no second drop.
    player_->release(Qt::LeftButton);
    QCOMPARE(form_->game().Nb_Essais(), drops ? 1 : 0);
}

void TestDragTargets::escapeCancelsWhateverIsUnderThePointer_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("pointer");  // what the pointer shows before Escape
    QTest::newRow("bare base R, accepting") << QPoint(448, 240) << "drag";
    QTest::newRow("bare base M, accepting") << QPoint(264, 240) << "drag";
    QTest::newRow("covered disk B") << QPoint(80, 190) << "no-drop";
    QTest::newRow("the disk itself") << QPoint(80, 165) << "no-drop";
    QTest::newRow("a button") << QPoint(155, 294) << "no-drop";
    QTest::newRow("outside the window") << QPoint(600, 150) << "no-drop";
}

void TestDragTargets::escapeCancelsWhateverIsUnderThePointer() {
    QFETCH(QPoint, at);
    QFETCH(QString, pointer);
    fixture_->start();
    const QStringList before = drag::Pieces(*form_);

    player_->press(drag::MiddleOf(*form_->A));
    player_->glideTo(at);
    QCOMPARE(drag::PointerShown(), pointer);
    player_->key(Qt::Key_Escape);
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(drag::PointerShown(), QString("none"));
    player_->release();
    QCOMPARE(form_->game().Nb_Essais(), 0);
    QCOMPARE(drag::Pieces(*form_), before);
    QVERIFY(form_->game().En_Jeu());
    // Escape reached nothing else: the game goes on, and the next drag plays.
    QVERIFY(form_->BAbandon->isEnabled());
    QVERIFY(fixture_->play("AR"));
}

void TestDragTargets::pointerShowsTheAnswer() {
    fixture_->start();
    // Passing over a draggable disk changes nothing.
    player_->glideTo(drag::MiddleOf(*form_->A));
    QCOMPARE(drag::PointerShown(), QString("none"));

    // A has no acceptance test: no-drop as soon as it is pressed.
    player_->press(drag::MiddleOf(*form_->A));
    QCOMPARE(form_->drag().target(), form_->A);
    QCOMPARE(drag::PointerShown(), QString("no-drop"));
    const struct {
        QPoint at;
        const char* shown;
    } path[] = {
        {{448, 240}, "drag"},     // bare R
        {{448, 150}, "no-drop"},  // its pole
        {{264, 240}, "drag"},     // bare M
        {{80, 190}, "no-drop"},   // covered B
        {{160, 120}, "no-drop"},  // the frame
        {{-30, 150}, "no-drop"},  // outside the window
        {{500, 250}, "drag"},     // R again, at its edge
    };
    for (const auto& step : path) {
        player_->glideTo(step.at, 3);
        QCOMPARE(drag::PointerShown(), QString(step.shown));
    }
    player_->release();
    QCOMPARE(drag::PointerShown(), QString("none"));
    QCOMPARE(form_->game().Nb_Essais(), 1);

    // B refuses itself: no-drop at the press too.
    player_->press(drag::MiddleOf(*form_->B));
    QCOMPARE(form_->drag().target(), form_->B);
    QCOMPARE(drag::PointerShown(), QString("no-drop"));
    player_->glideTo(drag::MiddleOf(*form_->A));
    QCOMPARE(drag::PointerShown(), QString("no-drop"));
    player_->glideTo(drag::MiddleOf(*form_->M));
    QCOMPARE(drag::PointerShown(), QString("drag"));
    player_->key(Qt::Key_Escape);
    QCOMPARE(drag::PointerShown(), QString("none"));
    player_->release();
}

KAVRO_APPLICATION_TEST_MAIN(TestDragTargets)
#include "tst_drag_targets.moc"
