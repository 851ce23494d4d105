// The solution window, driven through its player's steerable clock: with a
// manual clock no timer runs, and advance(ms) moves the animation on by
// exactly that much play time, so nothing here depends on the machine's speed.

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

#include "companion/board_places.h"
#include "companion/move_text.h"
#include "companion/solution_window.h"
#include "companion/speeds.h"
#include "companion/tower_view.h"
#include "platform/font.h"
#include "puzzle/board.h"
#include "puzzle/colour.h"
#include "puzzle/disk_look.h"
#include "tests/support/contrast.h"
#include "tests/support/pixels.h"

using companion::BoardPlaces;
using companion::Move;
using companion::SolutionPlayer;
using companion::SolutionWindow;
using State = SolutionPlayer::State;

class TstSolutionWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithTheTowerOnTheLeft_data();
    void startsWithTheTowerOnTheLeft();
    void playsTheWholeSolution_data();
    void playsTheWholeSolution();
    void eachMoveLiftsCarriesAndSetsDown();
    void showsTheGamesBoardWithRoomAboveThePoles();
    void pausesAndResumes();
    void stepsOneMoveAtATime();
    void startsAgain();
    void speedSetsTheLengthOfAMove();
    void drawsTheGameLook();
    void keyboardDrivesIt();
    void realTimerPlaysToTheEnd();
    void ticksKeepToTheClock();
    void textReadsOnTheLavender_data();
    void textReadsOnTheLavender();
    void closes();

private:
    std::unique_ptr<SolutionWindow> open(int disks, bool manualClock = true);
    static QPushButton* button(SolutionWindow& w, const char* name);
    static QString text(SolutionWindow& w, const char* label);
    static QColor pixel(SolutionWindow& w, QPoint p);
};

void TstSolutionWindow::initTestCase() {
    QApplication::setFont(platform::windowFont());
}

std::unique_ptr<SolutionWindow> TstSolutionWindow::open(int disks, bool manualClock) {
    auto w = std::make_unique<SolutionWindow>(disks);
    w->player().setManualClock(manualClock);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) qWarning("window not exposed");
    return w;
}

QPushButton* TstSolutionWindow::button(SolutionWindow& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(name);
    if (!b) qFatal("no button %s", name);
    return b;
}

QString TstSolutionWindow::text(SolutionWindow& w, const char* label) {
    auto* l = w.findChild<QLabel*>(label);
    if (!l) qFatal("no label %s", label);
    return l->text();
}

QColor TstSolutionWindow::pixel(SolutionWindow& w, QPoint p) {
    return kavro::test::at(kavro::test::renderForm(w.towerView()), p);
}

static QString counter(int k, int n) {
    return QString("Coup %1 / %2").arg(k).arg(n);
}

void TstSolutionWindow::startsWithTheTowerOnTheLeft_data() {
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("count");
    QTest::newRow("3") << 3 << "Coup 0 / 7";
    QTest::newRow("4") << 4 << "Coup 0 / 15";
    QTest::newRow("5") << 5 << "Coup 0 / 31";
    QTest::newRow("6") << 6 << "Coup 0 / 63";
}

void TstSolutionWindow::startsWithTheTowerOnTheLeft() {
    QFETCH(int, disks);
    QFETCH(QString, count);
    auto w = open(disks);
    QCOMPARE(w->windowTitle(),
             QString::fromUtf8("Solution des tours de Kavro – %1 disques").arg(disks));
    QCOMPARE(text(*w, "Compteur"), count);
    QCOMPARE(text(*w, "Etat"), QString("Choisissez la vitesse et validez."));
    QCOMPARE(text(*w, "NomVitesse"), QString("Moyenne"));
    QCOMPARE(w->player().state(), State::kReady);
    QCOMPARE(static_cast<int>(w->player().towers().stack(companion::kLeft).size()), disks);
    QVERIFY(!w->player().moveInFlight());

    QVERIFY(button(*w, "Valider")->isEnabled());
    QVERIFY(!button(*w, "Pause")->isEnabled());
    QVERIFY(button(*w, "PasAPas")->isEnabled());
    QVERIFY(!button(*w, "Recommencer")->isEnabled());
    QVERIFY(button(*w, "Fermer")->isEnabled());
    QCOMPARE(button(*w, "Valider")->text(), QString("&Valider"));
    QCOMPARE(button(*w, "Pause")->text(), QString("&Pause"));
    QCOMPARE(button(*w, "PasAPas")->text(), QString::fromUtf8("Pa&s à pas"));
    QCOMPARE(button(*w, "Recommencer")->text(), QString("&Recommencer"));
    QCOMPARE(button(*w, "Fermer")->text(), QString("&Fermer"));
    QVERIFY(!w->player().timerActive());
}

void TstSolutionWindow::playsTheWholeSolution_data() {
    QTest::addColumn<int>("disks");
    for (int n = 3; n <= 6; ++n) QTest::newRow(QByteArray::number(n)) << n;
}

void TstSolutionWindow::playsTheWholeSolution() {
    QFETCH(int, disks);
    auto w = open(disks);
    SolutionPlayer& player = w->player();
    const std::vector<Move> moves = companion::solveTowers(disks);
    const int total = static_cast<int>(moves.size());
    QCOMPARE(total, (1 << disks) - 1);

    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    QCOMPARE(player.state(), State::kPlaying);
    for (int k = 1; k <= total; ++k) {
        const Move& move = moves[static_cast<std::size_t>(k - 1)];
        // The move is counted from the moment its disk is lifted.
        QCOMPARE(text(*w, "Compteur"), counter(k, total));
        QVERIFY(player.moveInFlight() && *player.moveInFlight() == move);
        QCOMPARE(text(*w, "Etat"), QString::fromStdString(companion::describeMove(move)));
        player.advance(player.pathMs() - 1);
        QCOMPARE(player.movesMade(), k - 1);
        player.advance(1);
        QCOMPARE(player.movesMade(), k);
        QCOMPARE(player.towers().top(move.to), move.disk);
        QCOMPARE(text(*w, "Compteur"), counter(k, total));
        if (k < total) {
            // A short rest with the disk set down, then the next move.
            QVERIFY(!player.moveInFlight());
            player.advance(player.moveMs() - player.pathMs());
        }
    }
    QCOMPARE(player.state(), State::kFinished);
    QCOMPARE(text(*w, "Compteur"), counter(total, total));
    QVERIFY(player.towers().solved());
    QVERIFY(player.towers().stack(companion::kLeft).empty());
    QVERIFY(player.towers().stack(companion::kMiddle).empty());
    QCOMPARE(text(*w, "Etat"),
             QString::fromUtf8("Terminé : %1 coups, le moins possible pour %2 disques.")
                 .arg(total)
                 .arg(disks));
    QVERIFY(!button(*w, "Valider")->isEnabled());
    QVERIFY(!button(*w, "Pause")->isEnabled());
    QVERIFY(!button(*w, "PasAPas")->isEnabled());
    QVERIFY(button(*w, "Recommencer")->isEnabled());
    // Nothing more happens, however long one waits.
    player.advance(100000);
    QCOMPARE(player.movesMade(), total);
    QCOMPARE(text(*w, "Compteur"), counter(total, total));
}

void TstSolutionWindow::eachMoveLiftsCarriesAndSetsDown() {
    auto w = open(3);
    SolutionPlayer& player = w->player();
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    // The first move of three disks: the smallest from the top of the left tower to the right base.
    const QRect from = BoardPlaces::slot(0, companion::kLeft, 2);
    const QRect to = BoardPlaces::slot(0, companion::kRight, 0);
    const int carry = BoardPlaces::carryTop();
    QVERIFY(carry + kavro::Board::kPieceHeight < BoardPlaces::pole(companion::kLeft).top());

    std::vector<QRect> path;
    for (int t = 0; player.movesMade() == 0; t += 4) {
        const std::optional<QRect> r = w->towerView().flyingDiskRect();
        QVERIFY(r);
        QCOMPARE(r->size(), from.size());
        path.push_back(*r);
        if (r->top() == carry && r->left() > from.left() && r->left() < to.left()) {
            // Mid-carry: the disk is drawn in the air, and gone from its place.
            QCOMPARE(pixel(*w, r->center()), platform::toQColor(kavro::kDiskLooks[0].colour));
            QCOMPARE(pixel(*w, from.topLeft() + QPoint(3, 12)),
                     platform::toQColor(kavro::kWindowColour));
        }
        player.advance(4);
        QVERIFY(t < 10000);
    }
    QCOMPARE(path.front(), from);
    QVERIFY(!w->towerView().flyingDiskRect());

    std::size_t i = 0;
    int lifting = 0, carrying = 0, setting = 0;
    for (; i < path.size() && path[i].top() != carry; ++i) {  // lifted straight up
        QCOMPARE(path[i].left(), from.left());
        if (i > 0) QVERIFY(path[i].top() <= path[i - 1].top());
        ++lifting;
    }
    for (; i < path.size() && path[i].left() != to.left(); ++i) {  // carried across
        QCOMPARE(path[i].top(), carry);
        if (i > 0) QVERIFY(path[i].left() >= path[i - 1].left());
        ++carrying;
    }
    for (; i < path.size(); ++i) {  // set down
        QCOMPARE(path[i].left(), to.left());
        QVERIFY(path[i].top() >= path[i - 1].top());
        QVERIFY(path[i].top() <= to.top());
        ++setting;
    }
    QVERIFY(lifting > 3);
    QVERIFY(carrying > 3);
    QVERIFY(setting > 3);
    QCOMPARE(player.towers().top(companion::kRight), 0);
}

// The game's bases, poles and disks, each 32 rows higher in the view than in
// the game's window, and the path of the first move of three disks.
void TstSolutionWindow::showsTheGamesBoardWithRoomAboveThePoles() {
    const int lefts[] = {16, 200, 384};
    for (int peg = 0; peg < 3; ++peg) {
        QCOMPARE(BoardPlaces::base(peg), QRect(lefts[peg], 196, 129, 25));
        QCOMPARE(BoardPlaces::pole(peg), QRect(lefts[peg] + 56, 44, 17, 153));
    }
    // The lowest disk stands on its base as a move puts it, the others at the
    // spacing of a laid-out tower.
    QCOMPARE(BoardPlaces::slot(5, companion::kRight, 0), QRect(392, 171, 113, 25));
    QCOMPARE(BoardPlaces::slot(1, companion::kMiddle, 1), QRect(240, 147, 49, 25));
    QCOMPARE(BoardPlaces::slot(0, companion::kLeft, 2), QRect(64, 123, 33, 25));
    QCOMPARE(BoardPlaces::slot(0, companion::kLeft, 5), QRect(64, 51, 33, 25));
    QCOMPARE(BoardPlaces::carryTop(), 11);

    const Move first{0, companion::kLeft, companion::kRight};
    const std::pair<double, QRect> path[] = {
        {0.0, QRect(64, 123, 33, 25)},  {0.25, QRect(64, 23, 33, 25)},
        {0.5, QRect(272, 11, 33, 25)},  {0.75, QRect(432, 71, 33, 25)},
        {1.0, QRect(432, 171, 33, 25)},
    };
    for (const auto& [progress, place] : path)
        QCOMPARE(BoardPlaces::flight(first, 2, 0, progress), place);
}

void TstSolutionWindow::pausesAndResumes() {
    auto w = open(3);
    SolutionPlayer& player = w->player();
    QPushButton* pause = button(*w, "Pause");
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    player.advance(100);
    const QRect before = *w->towerView().flyingDiskRect();

    // Paused mid-move: the disk hangs where it is.
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(player.state(), State::kPaused);
    QCOMPARE(pause->text(), QString("Re&prendre"));
    QCOMPARE(text(*w, "Etat"), QString::fromUtf8("En pause : reprenez, ou avancez pas à pas."));
    QVERIFY(!player.running());
    player.advance(50000);
    QCOMPARE(*w->towerView().flyingDiskRect(), before);
    QCOMPARE(player.movesMade(), 0);
    QCOMPARE(text(*w, "Compteur"), counter(1, 7));

    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(player.state(), State::kPlaying);
    QCOMPARE(pause->text(), QString("&Pause"));
    player.advance(player.pathMs() - 100);
    QCOMPARE(player.movesMade(), 1);

    // Paused in the rest after a move: resuming finishes the rest first.
    player.advance(50);
    QTest::mouseClick(pause, Qt::LeftButton);
    player.advance(50000);
    QVERIFY(!player.moveInFlight());
    QCOMPARE(text(*w, "Compteur"), counter(1, 7));
    QTest::mouseClick(pause, Qt::LeftButton);
    player.advance(player.moveMs() - player.pathMs() - 50 - 1);
    QVERIFY(!player.moveInFlight());
    player.advance(1);
    QVERIFY(player.moveInFlight());
    QCOMPARE(text(*w, "Compteur"), counter(2, 7));
}

void TstSolutionWindow::stepsOneMoveAtATime() {
    auto w = open(3);
    SolutionPlayer& player = w->player();
    QPushButton* step = button(*w, "PasAPas");
    QPushButton* pause = button(*w, "Pause");

    // Straight from the start, without "Valider".
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(player.state(), State::kStepping);
    QCOMPARE(text(*w, "Compteur"), counter(1, 7));
    QVERIFY(!button(*w, "Valider")->isEnabled());
    QCOMPARE(pause->text(), QString("&Pause"));
    player.advance(player.pathMs());
    QCOMPARE(player.movesMade(), 1);
    QCOMPARE(player.state(), State::kPaused);
    QVERIFY(!player.moveInFlight());
    QCOMPARE(text(*w, "Compteur"), counter(1, 7));
    QCOMPARE(pause->text(), QString("Re&prendre"));
    player.advance(50000);
    QCOMPARE(player.movesMade(), 1);

    // Two presses, two moves, with the usual rest between them.
    QTest::mouseClick(step, Qt::LeftButton);
    QTest::mouseClick(step, Qt::LeftButton);
    player.advance(player.pathMs());
    QCOMPARE(player.movesMade(), 2);
    QCOMPARE(player.state(), State::kStepping);
    player.advance(player.moveMs() - player.pathMs());
    QCOMPARE(text(*w, "Compteur"), counter(3, 7));
    player.advance(player.pathMs());
    QCOMPARE(player.movesMade(), 3);
    QCOMPARE(player.state(), State::kPaused);

    // Resuming after a step starts the next move at once.
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(player.state(), State::kPlaying);
    QCOMPARE(text(*w, "Compteur"), counter(4, 7));
    // A step while playing finishes the move in flight, then pauses.
    player.advance(10);
    QTest::mouseClick(step, Qt::LeftButton);
    player.advance(player.moveMs() * 3);
    QCOMPARE(player.movesMade(), 4);
    QCOMPARE(player.state(), State::kPaused);

    // Step by step to the end.
    for (int k = 5; k <= 7; ++k) {
        QVERIFY(step->isEnabled());
        QTest::mouseClick(step, Qt::LeftButton);
        QCOMPARE(text(*w, "Compteur"), counter(k, 7));
        player.advance(player.pathMs());
        QCOMPARE(player.movesMade(), k);
    }
    QCOMPARE(player.state(), State::kFinished);
    QVERIFY(player.towers().solved());
    QVERIFY(!step->isEnabled());
    QVERIFY(!pause->isEnabled());
}

void TstSolutionWindow::startsAgain() {
    auto w = open(4);
    SolutionPlayer& player = w->player();
    w->findChild<QSlider*>("Vitesse")->setValue(4);
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    player.advance(player.moveMs() * 5 + 10);
    QCOMPARE(player.movesMade(), 5);

    QTest::mouseClick(button(*w, "Recommencer"), Qt::LeftButton);
    QCOMPARE(player.state(), State::kReady);
    QCOMPARE(text(*w, "Compteur"), counter(0, 15));
    QCOMPARE(text(*w, "Etat"), QString("Choisissez la vitesse et validez."));
    QCOMPARE(player.towers().stack(companion::kLeft), (std::vector<int>{3, 2, 1, 0}));
    QVERIFY(!player.moveInFlight());
    QVERIFY(button(*w, "Valider")->isEnabled());
    QVERIFY(!button(*w, "Recommencer")->isEnabled());
    QVERIFY(!button(*w, "Pause")->isEnabled());
    QCOMPARE(player.speed(), 4);  // the chosen speed stays
    player.advance(50000);
    QCOMPARE(player.movesMade(), 0);

    // And the whole solution plays again, from its first move.
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    QVERIFY(*player.moveInFlight() == companion::solveTowers(4).front());
    player.advance(player.moveMs() * 15);
    QCOMPARE(player.state(), State::kFinished);
    QCOMPARE(text(*w, "Compteur"), counter(15, 15));
    QVERIFY(player.towers().solved());

    // Also from the end.
    QTest::mouseClick(button(*w, "Recommencer"), Qt::LeftButton);
    QCOMPARE(player.state(), State::kReady);
    QCOMPARE(text(*w, "Compteur"), counter(0, 15));
    QCOMPARE(static_cast<int>(player.towers().stack(companion::kLeft).size()), 4);
}

void TstSolutionWindow::speedSetsTheLengthOfAMove() {
    auto w = open(3);
    SolutionPlayer& player = w->player();
    auto* slider = w->findChild<QSlider*>("Vitesse");
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), static_cast<int>(companion::kSpeeds.size()) - 1);
    QCOMPARE(slider->value(), companion::kDefaultSpeed);

    const char* names[] = {"Très lente", "Lente", "Moyenne", "Rapide", "Très rapide"};
    int previous = 1 << 30;
    for (int s = 0; s <= slider->maximum(); ++s) {
        slider->setValue(s);
        QCOMPARE(player.speed(), s);
        QCOMPARE(text(*w, "NomVitesse"), QString::fromUtf8(names[s]));
        QVERIFY(player.moveMs() < previous);  // each step to the right is faster
        previous = player.moveMs();
    }

    // The fastest speed lands the first move sooner than the slowest.
    slider->setValue(slider->maximum());
    const int fastPath = player.pathMs();
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    player.advance(fastPath);
    QCOMPARE(player.movesMade(), 1);

    QTest::mouseClick(button(*w, "Recommencer"), Qt::LeftButton);
    slider->setValue(0);
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    player.advance(fastPath);
    QCOMPARE(player.movesMade(), 0);
    const double progress = player.flightProgress();
    QVERIFY(progress > 0 && progress < 0.2);

    // A change of speed mid-move keeps the disk where it is.
    const QRect here = *w->towerView().flyingDiskRect();
    slider->setValue(3);
    QCOMPARE(player.flightProgress(), progress);
    QCOMPARE(*w->towerView().flyingDiskRect(), here);
}

void TstSolutionWindow::drawsTheGameLook() {
    auto w = open(6);
    const QColor lavender(223, 223, 255);
    const QColor silver(192, 192, 192);
    const QColor olive(128, 128, 0);
    const QColor black(0, 0, 0);
    const QColor colours[] = {QColor(128, 0, 128), QColor(255, 0, 255), QColor(0, 0, 255),
                              QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 0, 0)};
    QCOMPARE(w->palette().color(QPalette::Window), lavender);

    const QImage image = kavro::test::renderForm(w->towerView());
    for (int peg = 0; peg < 3; ++peg) {
        const QRect base = BoardPlaces::base(peg);
        QCOMPARE(image.pixelColor(base.center()), silver);
        QCOMPARE(image.pixelColor(base.center().x(), base.bottom()), olive);
        // Corners S div 4 = 6 pixels across: the corner pixel itself stays bare.
        QCOMPARE(image.pixelColor(base.bottomRight()), lavender);
        QCOMPARE(image.pixelColor(base.bottomRight() - QPoint(2, 0)), olive);
        const QRect pole = BoardPlaces::pole(peg);
        QCOMPARE(image.pixelColor(pole.topLeft()), olive);
        QCOMPARE(image.pixelColor(pole.center().x(), pole.top() + 2), silver);
    }
    for (int disk = 0; disk < 6; ++disk) {
        const QRect slot = BoardPlaces::slot(disk, companion::kLeft, 5 - disk);
        QCOMPARE(image.pixelColor(slot.left() + 4, slot.center().y()), colours[disk]);
        QCOMPARE(image.pixelColor(slot.left(), slot.center().y()), black);
        QCOMPARE(image.pixelColor(slot.right(), slot.center().y()), black);
        QCOMPARE(image.pixelColor(slot.topLeft()), lavender);
        QCOMPARE(image.pixelColor(slot.topLeft() + QPoint(2, 0)), black);
        QCOMPARE(image.pixelColor(slot.topLeft() + QPoint(1, 1)), black);
    }
    // The smallest disk on top: its top edge is drawn whole.
    const QRect top = BoardPlaces::slot(0, companion::kLeft, 5);
    QCOMPARE(image.pixelColor(top.center().x(), top.top()), black);
    // Nothing on the other bases yet.
    const QRect empty = BoardPlaces::slot(5, companion::kRight, 0);
    QCOMPARE(image.pixelColor(empty.left() + 4, empty.center().y()), lavender);

    // At the end, the same tower stands on the right base.
    w->player().start();
    w->player().advance(w->player().moveMs() * 63);
    const QImage end = kavro::test::renderForm(w->towerView());
    for (int disk = 0; disk < 6; ++disk) {
        const QRect left = BoardPlaces::slot(disk, companion::kLeft, 5 - disk);
        const QRect right = BoardPlaces::slot(disk, companion::kRight, 5 - disk);
        QCOMPARE(end.pixelColor(right.left() + 4, right.center().y()), colours[disk]);
        QCOMPARE(end.pixelColor(left.left() + 4, left.center().y()), lavender);
    }
}

void TstSolutionWindow::keyboardDrivesIt() {
    auto w = open(3);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    SolutionPlayer& player = w->player();
    // An accelerator presses its button the way a click does, with a short
    // visible press before the click: hence the waits.
    QCOMPARE(QApplication::focusWidget(), button(*w, "Valider"));

    QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(player.state(), State::kPlaying);
    QTest::keyClick(w->windowHandle(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(player.state(), State::kPaused);
    QTest::keyClick(w->windowHandle(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(player.state(), State::kPlaying);
    QTest::keyClick(w->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(player.state(), State::kStepping);
    QTest::keyClick(w->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(player.state(), State::kReady);
    QTest::keyClick(w->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), w->findChild<QSlider*>("Vitesse"));
    QTest::keyClick(w->windowHandle(), Qt::Key_End);
    QCOMPARE(player.speed(), static_cast<int>(companion::kSpeeds.size()) - 1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TstSolutionWindow::realTimerPlaysToTheEnd() {
    // The one test on the real clock: it checks that the timer drives the
    // animation and stops when nothing moves. It waits for the end without
    // asserting how long that takes.
    auto w = open(3, false);
    SolutionPlayer& player = w->player();
    w->findChild<QSlider*>("Vitesse")->setValue(static_cast<int>(companion::kSpeeds.size()) - 1);
    QVERIFY(!player.timerActive());
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    QVERIFY(player.timerActive());
    QTest::mouseClick(button(*w, "Pause"), Qt::LeftButton);
    QVERIFY(!player.timerActive());
    QTest::mouseClick(button(*w, "Pause"), Qt::LeftButton);
    QVERIFY(player.timerActive());
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), State::kFinished, 60000);
    QCOMPARE(text(*w, "Compteur"), counter(7, 7));
    QVERIFY(player.towers().solved());
    QVERIFY(!player.timerActive());
}

void TstSolutionWindow::ticksKeepToTheClock() {
    // The timer's ticks come 15.6 ms apart, as a 64 Hz system clock gives
    // them: each tick moves the solution on by the whole of that time,
    // fraction included, so that a move takes its 800 ms and not more.
    constexpr qint64 kTickNs = 15'600'000;
    SolutionPlayer player(3);
    QCOMPARE(player.moveMs(), 800);  // "Moyenne", the speed it starts at
    qint64 now = 0;
    int readings = 0;
    player.setClock([&] {
        ++readings;
        return now += kTickNs;
    });
    double worst = 0;
    int seen = 0;
    int secondLanded = 0;  // the reading at which the second move landed
    player.OnChange = [&] {
        if (player.movesMade() == 2 && !secondLanded) secondLanded = readings;
        if (!player.moveInFlight()) return;
        // The first reading is the start: the clock has run one tick less.
        const double clockMs = (readings - 1) * (kTickNs / 1e6);
        const double playedMs = player.movesMade() * double(player.moveMs()) +
                                player.flightProgress() * player.pathMs();
        worst = std::max(worst, std::abs(playedMs - clockMs));
        ++seen;
    };
    player.start();
    QTRY_VERIFY_WITH_TIMEOUT(player.movesMade() == 2, 30000);
    player.pause();
    QVERIFY2(seen > 60, qPrintable(QString::number(seen)));
    QVERIFY2(worst < 1e-6, qPrintable(QStringLiteral("%1 ms behind the clock").arg(worst)));
    // The second move landed on the tick that took the clock past 1440 ms:
    // its path ends 800 + 640 ms after the start.
    QCOMPARE(secondLanded - 1, int(std::ceil(1440 / 15.6)));
}

// The texts stand on the lavender: under any desktop theme they read there,
// whether the theme is the one at start or one the desktop changes to while
// the window is open.
void TstSolutionWindow::textReadsOnTheLavender_data() {
    QTest::addColumn<QPalette>("atStart");
    QTest::addColumn<QPalette>("later");
    QTest::addColumn<QColor>("ink");
    const QPalette light = QApplication::palette();
    const QPalette dark = kavro::test::darkPalette();
    QTest::newRow("light desktop: its own text") << light << light << QColor(Qt::black);
    QTest::newRow("dark desktop") << dark << dark << QColor(Qt::black);
    QTest::newRow("turns dark while open") << light << dark << QColor(Qt::black);
}

void TstSolutionWindow::textReadsOnTheLavender() {
    QFETCH(QPalette, atStart);
    QFETCH(QPalette, later);
    QFETCH(QColor, ink);
    kavro::test::PaletteScope scope(atStart);
    auto w = open(4);
    QApplication::setPalette(later);
    w->player().start();
    w->player().advance(100);  // a move in flight: its text shows below the board

    const QImage image = w->grab().toImage();
    const QColor lavender(223, 223, 255);
    int labels = 0;
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        ++labels;
        const QRect r = label->contentsRect().translated(label->pos());
        const kavro::test::Ink seen = kavro::test::inkIn(image, r);
        const QString what = label->text();
        QVERIFY2(seen.ground == lavender, qPrintable(what + ": " + seen.ground.name()));
        QVERIFY2(kavro::test::nearly(seen.ink, ink), qPrintable(what + ": ink " + seen.ink.name()));
        QVERIFY2(seen.contrast >= platform::kReadableContrast,
                 qPrintable(QStringLiteral("%1: %2").arg(what).arg(seen.contrast)));
    }
    QCOMPARE(labels, 4);  // the speed's caption and name, the counter, the move
}

void TstSolutionWindow::closes() {
    auto w = open(5);
    QVERIFY(w->isVisible());
    QTest::mouseClick(button(*w, "Valider"), Qt::LeftButton);
    QTest::mouseClick(button(*w, "Fermer"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TstSolutionWindow)
#include "tst_solution_window.moc"
