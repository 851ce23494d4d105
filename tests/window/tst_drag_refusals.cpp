// Drops on the main window that must do nothing: every place a disk can be
// carried to that refuses it, a click without movement, presses that start
// no drag, and every drop while no game runs.

#include <QtTest>
#include <memory>

#include "platform/button.h"
#include "platform/drag_controller.h"
#include "platform/label.h"
#include "support_drag.h"
#include "support_drag_fixture.h"
#include "tests/support/application.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace drag = kavro::test;

namespace {

// The name of a drop target as the tests write it: the control's name,
// "Form1" for the window itself, "" for no target at all.
QString nameOf(const QObject* target) {
    return target ? target->objectName() : QString();
}

}  // namespace

class TestDragRefusals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { drag::SetUpWindowTests(); }
    void init();
    void cleanup();

    void refusedDropChangesNothing_data();
    void refusedDropChangesNothing();
    void clickWithoutMovement_data();
    void clickWithoutMovement();
    void pressOnACoveredDiskStartsNothing();
    void noDropWhileNoGameRuns_data();
    void noDropWhileNoGameRuns();

private:
    // Everything a refused drop must leave as it was.
    struct Snapshot {
        QStringList pieces;
        int count;
        QString caption;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {drag::Pieces(*form_), form_->game().Nb_Essais(), form_->Label_Essais->Caption()};
    }
    void verifyIdle() {
        QVERIFY(!form_->drag().dragging());
        QCOMPARE(drag::PointerShown(), QString("none"));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    std::unique_ptr<drag::DragFixture> fixture_;
    kavro::TForm1* form_ = nullptr;
    drag::Player* player_ = nullptr;
    std::unique_ptr<kavro::test::DialogRecorder> dialogs_;
};

void TestDragRefusals::init() {
    fixture_ = std::make_unique<drag::DragFixture>();
    form_ = &fixture_->form();
    player_ = &fixture_->player();
    dialogs_ = std::make_unique<kavro::test::DialogRecorder>();
}

void TestDragRefusals::cleanup() {
    QVERIFY(dialogs_->seen.empty());
    dialogs_.reset();
    fixture_.reset();
}

void TestDragRefusals::refusedDropChangesNothing_data() {
    QTest::addColumn<QString>("moves");   // played first, after "&Jouer"
    QTest::addColumn<char>("disk");       // the dragged disk
    QTest::addColumn<QPoint>("at");       // where it is let go, in form coordinates
    QTest::addColumn<QString>("target");  // what the drag finds there

    // Level 3 just started: A on B on C on L, M and R bare.
    QTest::newRow("pole of L") << "" << 'A' << QPoint(80, 100) << "Shape1";
    QTest::newRow("pole of M") << "" << 'A' << QPoint(264, 150) << "Shape2";
    QTest::newRow("pole of R") << "" << 'A' << QPoint(448, 150) << "Shape3";
    QTest::newRow("board frame, inside") << "" << 'A' << QPoint(160, 120) << "Bevel3";
    QTest::newRow("board frame, its line") << "" << 'A' << QPoint(0, 200) << "Bevel3";
    QTest::newRow("header box") << "" << 'A' << QPoint(120, 48) << "Bevel1";
    QTest::newRow("counter box") << "" << 'A' << QPoint(200, 36) << "Bevel2";
    QTest::newRow("emblem box") << "" << 'A' << QPoint(268, 30) << "Image2";
    QTest::newRow("label") << "" << 'A' << QPoint(60, 28) << "Label1";
    QTest::newRow("counter label") << "" << 'A' << QPoint(177, 25) << "Label_Essais";
    QTest::newRow("level label") << "" << 'A' << QPoint(350, 28) << "Label3";
    QTest::newRow("button Abandonner") << "" << 'A' << QPoint(155, 294) << "BAbandon";
    QTest::newRow("button Fermer") << "" << 'A' << QPoint(480, 294) << "BBQuitter";
    QTest::newRow("button Aide") << "" << 'A' << QPoint(264, 294) << "BBAide";
    QTest::newRow("button Solution") << "" << 'A' << QPoint(372, 294) << "BSolution";
    // Disabled while a game runs, the start button and the selector take no
    // mouse: the point falls through to what lies beneath.
    QTest::newRow("button Jouer, disabled") << "" << 'A' << QPoint(47, 294) << "Form1";
    QTest::newRow("selector, disabled") << "" << 'A' << QPoint(495, 28) << "Bevel1";
    QTest::newRow("window between buttons") << "" << 'A' << QPoint(210, 294) << "Form1";
    QTest::newRow("outside, left") << "" << 'A' << QPoint(-40, 150) << "";
    QTest::newRow("outside, above") << "" << 'A' << QPoint(200, -40) << "";
    QTest::newRow("outside, right") << "" << 'A' << QPoint(560, 150) << "";
    QTest::newRow("outside, below") << "" << 'A' << QPoint(260, 340) << "";
    QTest::newRow("covered disk B") << "" << 'A' << QPoint(80, 190) << "B";
    QTest::newRow("covered disk C") << "" << 'A' << QPoint(80, 214) << "C";
    QTest::newRow("covered base L") << "" << 'A' << QPoint(30, 240) << "L";
    QTest::newRow("the disk itself") << "" << 'A' << QPoint(90, 160) << "A";
    // A on R: B is on top of L.
    QTest::newRow("B onto A") << "AR" << 'B' << QPoint(448, 215) << "A";
    QTest::newRow("B onto itself") << "AR" << 'B' << QPoint(60, 190) << "B";
    QTest::newRow("B onto the disk below it") << "AR" << 'B' << QPoint(50, 214) << "C";
    // A on R, B on M, C alone on L.
    QTest::newRow("C onto narrower B") << "AR BM" << 'C' << QPoint(264, 215) << "B";
    QTest::newRow("C onto narrower A") << "AR BM" << 'C' << QPoint(448, 215) << "A";
    QTest::newRow("C onto its own base") << "AR BM" << 'C' << QPoint(20, 240) << "L";
    QTest::newRow("C onto covered base M") << "AR BM" << 'C' << QPoint(210, 245) << "M";
    QTest::newRow("C onto covered base R") << "AR BM" << 'C' << QPoint(500, 245) << "R";
}

void TestDragRefusals::refusedDropChangesNothing() {
    QFETCH(QString, moves);
    QFETCH(char, disk);
    QFETCH(QPoint, at);
    QFETCH(QString, target);
    fixture_->start();
    if (!fixture_->play(moves)) return;
    const Snapshot before = snapshot();

    player_->press(drag::MiddleOf(*form_->piece(disk)));
    QVERIFY(form_->drag().dragging());
    // Carried over an accepting base on the way, then to the place itself.
    player_->glideTo(drag::MiddleOf(*form_->M));
    player_->glideTo(at);
    QCOMPARE(nameOf(form_->drag().target()), target);
    QCOMPARE(drag::PointerShown(), QString("no-drop"));
    player_->release();

    verifyIdle();
    QVERIFY(snapshot() == before);
    QVERIFY(form_->game().En_Jeu());
}

void TestDragRefusals::clickWithoutMovement_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<char>("disk");
    QTest::newRow("A, which has no acceptance test") << "" << 'A';
    QTest::newRow("B, which refuses itself") << "AR" << 'B';
    QTest::newRow("C, alone on its base") << "AR BM" << 'C';
}

void TestDragRefusals::clickWithoutMovement() {
    QFETCH(QString, moves);
    QFETCH(char, disk);
    fixture_->start();
    if (!fixture_->play(moves)) return;
    const Snapshot before = snapshot();
    const QPoint middle = drag::MiddleOf(*form_->piece(disk));
    QWidget* focus = QApplication::focusWidget();

    player_->press(middle);
    QCOMPARE(form_->drag().source(), form_->piece(disk));
    QCOMPARE(form_->drag().target(), form_->piece(disk));
    player_->release();
    verifyIdle();
    QVERIFY(snapshot() == before);
    // A second click at the same place is no double click that moves anything.
    player_->click(middle);
    verifyIdle();
    QVERIFY(snapshot() == before);
    // The press went to the drag alone: the focus stayed where it was.
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestDragRefusals::pressOnACoveredDiskStartsNothing() {
    fixture_->start();
    const Snapshot before = snapshot();
    for (char disk : {'B', 'C'}) {
        player_->press(drag::MiddleOf(*form_->piece(disk)));
        QVERIFY(!form_->drag().dragging());
        QCOMPARE(drag::PointerShown(), QString("none"));
        player_->glideTo(drag::MiddleOf(*form_->R));
        QCOMPARE(drag::PointerShown(), QString("none"));
        player_->release();
        verifyIdle();
        QVERIFY(snapshot() == before);
    }
    // Nor the base beneath them all.
    player_->dragAndDrop(QPoint(20, 240), drag::MiddleOf(*form_->M));
    verifyIdle();
    QVERIFY(snapshot() == before);
}

void TestDragRefusals::noDropWhileNoGameRuns_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("before the first game") << "fresh";
    QTest::newRow("after an abandon") << "abandoned";
    QTest::newRow("after a won game") << "won";
    QTest::newRow("level 5 chosen") << "level 5";
}

void TestDragRefusals::noDropWhileNoGameRuns() {
    QFETCH(QString, state);
    if (state == "abandoned") {
        fixture_->start();
        if (!fixture_->play("AR BM")) return;
        player_->click(drag::MiddleOf(*form_->BAbandon));
    } else if (state == "won") {
        fixture_->start();
        fixture_->play("AR BM AB CR AL BC AB");
        QCOMPARE(dialogs_->seen.size(), size_t(1));
        dialogs_->seen.clear();
    } else if (state == "level 5") {
        fixture_->chooseLevel(5);
        QCOMPARE(int(form_->game().Niveau()), 5);
    }
    QVERIFY(!form_->game().En_Jeu());
    const Snapshot before = snapshot();

    // No disk can be picked up, wherever it is carried.
    QList<kavro::PieceShape*> disks, pieces;
    for (kavro::PieceShape* p : {form_->A, form_->B, form_->C, form_->D, form_->E, form_->F,
                                 form_->L, form_->M, form_->R}) {
        if (!p->Visible()) continue;
        pieces << p;
        if (!p->piece().isBase()) disks << p;
    }
    for (kavro::PieceShape* disk : disks) {
        for (kavro::PieceShape* target : pieces) {
            // The middle of the disk may be another disk's shared row; press
            // just below the top of its own rows.
            player_->press(disk->boundsRect().topLeft() + QPoint(disk->Width() / 2, 3));
            QVERIFY(!form_->drag().dragging());
            player_->glideTo(drag::MiddleOf(*target));
            player_->release();
            verifyIdle();
        }
    }
    QVERIFY(snapshot() == before);

    // Even a drag that did start would find every piece refusing it.
    form_->drag().begin(form_->A, drag::MiddleOf(*form_->A));
    player_->press(drag::MiddleOf(*form_->A));  // the left button, held
    QVERIFY(form_->drag().dragging());
    for (kavro::PieceShape* target : pieces) {
        player_->glideTo(drag::MiddleOf(*target));
        QCOMPARE(form_->drag().target(), target);
        QCOMPARE(drag::PointerShown(), QString("no-drop"));
    }
    player_->glideTo(drag::MiddleOf(*form_->R));
    player_->release();
    verifyIdle();
    QVERIFY(snapshot() == before);
}

KAVRO_APPLICATION_TEST_MAIN(TestDragRefusals)
#include "tst_drag_refusals.moc"
