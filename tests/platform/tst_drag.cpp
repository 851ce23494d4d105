// The drag machine between controls, driven by mouse and key events on a
// form with a few recording controls:
//   L (base)  accepts, records;         C (disk)  draggable, refuses itself;
//   A (disk)  draggable, no handlers;   M (base)  accepts, records;
//   B (disk)  not draggable, accepts;   a push button; a frame beneath M.

#include <QDialog>
#include <QPushButton>
#include <QtTest>

#include "platform/bevel.h"
#include "platform/cursors.h"
#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/shape.h"
#include "tests/support/pixels.h"

using namespace platform;

namespace {

// Tests the form's drag machine. A left press on a control in automatic drag mode starts a drag at
// once. Each later movement asks the control under the pointer through OnDragOver, with enter,
// move and leave states in coordinates local to that control, and a release or a cancel ends the
// drag. init builds a fresh form for every test, makeShape wires recording handlers into calls_
// and drops_, and refuses_ lets a test make one control refuse in one state. stateName turns a
// DragState into the word used in those records.
QString stateName(DragState s) {
    switch (s) {
        case DragState::dsDragEnter:
            return "enter";
        case DragState::dsDragLeave:
            return "leave";
        case DragState::dsDragMove:
            return "move";
    }
    return "?";
}

// The offscreen platform has no pointer to grab and says so at every grab.
QtMessageHandler previousHandler = nullptr;
// Drops only the grab warning and hands every other message to the handler that initTestCase saved
// in previousHandler.
void quietAboutGrabs(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support grabbing the mouse")) return;
    previousHandler(type, context, message);
}

// True only when an override cursor is set and sameCursor matches it with the expected one; with
// no override cursor it is false and nothing is dereferenced.
bool showsCursor(const QCursor& expected) {
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown && sameCursor(*shown, expected);
}

}  // namespace

// Each slot runs between init and cleanup, so every test starts with a new form, empty records and
// no drag running.
class TestDrag : public QObject {
    Q_OBJECT
private slots:
    // Installed once for the whole run; previousHandler keeps the earlier handler so that other
    // messages still get through.
    void initTestCase() { previousHandler = qInstallMessageHandler(quietAboutGrabs); }
    void init();
    void cleanup();

    void pressStartsAtOnceOnThePressedControl();
    void clickWithoutMovementAsksThePressedControlOnly();
    void enterMoveLeaveInOrderWithOwnCoordinates();
    void pointerShowsTheAnswer();
    void releaseOverYesDropsAfterTheDragIsCleared();
    void releaseUsesTheLastMovementNotTheReleasePoint();
    void lastLeaveAnswerDecides_data();
    void lastLeaveAnswerDecides();
    void rightButtonReleaseDrops();
    void escapeCancelsWhateverIsUnderThePointer();
    void cancelDragCancels();
    void pressOnManualControlStartsNothing();
    void secondPressOfDoubleClickStarts();
    void outsideTheWindowThereIsNoTarget();
    void overAButtonTheButtonIsTheTarget();
    void disabledButtonPassesThePointToTheForm();
    void hiddenControlIsFoundThrough();
    void mouseAndKeysReachNothingElse();
    void anotherWindowTakingOverCancels_data();
    void anotherWindowTakingOverCancels();
    void modalWindowOpeningCancels();
    void deletedSourceEndsTheDrag();
    void movementRepaintsNothing();

private:
    // One OnDragOver call: its text as "sender state source x,y", and whether the form's drag was
    // running while the handler ran.
    struct Call {
        QString text;
        bool dragging;
    };
    Shape* makeShape(const QString& name, const QRect& r, bool draggable, bool handlers);
    void press(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(form_, b, {}, p);
    }
    void move(const QPoint& p) { QTest::mouseMove(form_, p); }
    void release(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(form_, b, {}, p);
    }
    // Only the texts, so tests can compare the order of calls against a QStringList.
    QStringList calls() const {
        QStringList out;
        for (const Call& c : calls_) out << c.text;
        return out;
    }
    // Every piece of a drag must be gone: the form's drag, the controller's current drag, the
    // override cursor and the mouse grab.
    void verifyIdle() {
        QVERIFY(!form_->drag().dragging());
        QCOMPARE(DragController::current(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    Form* form_ = nullptr;
    Bevel* frame_ = nullptr;
    Shape *l_ = nullptr, *c_ = nullptr, *a_ = nullptr, *m_ = nullptr, *b_ = nullptr;
    QPushButton* button_ = nullptr;
    // Filled by the OnDragOver lambdas in call order; tests clear it to look only at what follows.
    std::vector<Call> calls_;
    // One entry per OnDragDrop, as "target source x,y", with the coordinates local to the target.
    std::vector<QString> drops_;
    // Answer of each control by state; a missing entry means yes, except
    // that a disk always refuses itself.
    QHash<QString, bool> refuses_;
};

// Inside points of each control, in form coordinates.
static const QPoint kOnL(25, 210), kOnC(50, 186), kOnA(70, 160), kOnM(210, 212), kOnB(210, 186);
// kOnFormOnly lies on no control, and kOnFrame lies inside the frame but below M, whose rows end
// at y 225.
static const QPoint kOnButton(260, 30), kOnFormOnly(380, 120), kOnFrame(205, 242);

// Automatic mode lets a left press start a drag; manual mode starts none. A control made without
// handlers can still be a target, but it is never asked, and the drag then shows no (see A in
// pointerShowsTheAnswer).
Shape* TestDrag::makeShape(const QString& name, const QRect& r, bool draggable, bool handlers) {
    auto* s = new Shape(form_, name, r);
    s->setShapeType(TShapeType::stRoundRect);
    s->setDragMode(draggable ? DragMode::dmAutomatic : DragMode::dmManual);
    if (!handlers) return s;
    s->OnDragOver = [this](QObject* sender, QObject* source, int x, int y, DragState st,
                           bool& accept) {
        // The platform offers yes before each handler answers, so the handler only ever turns it
        // into no.
        QVERIFY(accept);
        calls_.push_back({QString("%1 %2 %3 %4,%5")
                              .arg(sender->objectName(), stateName(st), source->objectName())
                              .arg(x)
                              .arg(y),
                          form_->drag().dragging()});
        // A control refuses when it is the source, or when refuses_ holds true for its name joined
        // with the state, e.g. "Mmove"; a missing key reads as false, which means yes.
        accept = sender != source && !refuses_.value(sender->objectName() + stateName(st));
    };
    s->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
        // A drop must come only after the drag is fully cleared, so the idle checks have to hold
        // inside the drop handler.
        verifyIdle();
        drops_.push_back(
            QString("%1 %2 %3,%4").arg(sender->objectName(), source->objectName()).arg(x).arg(y));
    };
    return s;
}

void TestDrag::init() {
    calls_.clear();
    drops_.clear();
    refuses_.clear();
    form_ = new Form;
    // Placed at 100,100, so form points differ from global ones and findTarget calls must map with
    // mapToGlobal.
    form_->setGeometry(100, 100, 400, 300);
    frame_ = new Bevel(form_, "Bevel3", QRect(180, 150, 200, 100));
    frame_->setShape(TBevelShape::bsFrame);
    l_ = makeShape("L", QRect(20, 200, 129, 25), false, true);
    c_ = makeShape("C", QRect(40, 176, 81, 25), true, true);
    a_ = makeShape("A", QRect(60, 152, 33, 25), true, false);
    m_ = makeShape("M", QRect(200, 200, 129, 25), false, true);
    b_ = makeShape("B", QRect(200, 176, 81, 25), false, true);
    button_ = new QPushButton("&Jouer", form_);
    button_->setGeometry(250, 20, 89, 29);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void TestDrag::cleanup() {
    // Ends any drag a failed test left running, so no grab or override cursor leaks into the next
    // test; the cursor check after deletion proves it.
    CancelDrag();
    delete form_;
    form_ = nullptr;
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The drag starts on the press itself, with no movement. The source is also the first target and
// is asked enter, then move, at C-local 10,10 (50-40, 186-176), and the form takes the mouse grab.
void TestDrag::pressStartsAtOnceOnThePressedControl() {
    press(kOnC);
    QVERIFY(form_->drag().dragging());
    QCOMPARE(DragController::current(), &form_->drag());
    QCOMPARE(form_->drag().source(), c_);
    QCOMPARE(form_->drag().target(), c_);
    QCOMPARE(QWidget::mouseGrabber(), form_);
    // The disk stays in its place.
    QCOMPARE(c_->boundsRect(), QRect(40, 176, 81, 25));
    QCOMPARE(calls(), QStringList({"C enter C 10,10", "C move C 10,10"}));
    QVERIFY(calls_.front().dragging);
}

// A release without any movement asks C a last time with leave; C refuses itself, so nothing is
// dropped.
void TestDrag::clickWithoutMovementAsksThePressedControlOnly() {
    press(kOnC);
    release(kOnC);
    QCOMPARE(calls(), QStringList({"C enter C 10,10", "C move C 10,10", "C leave C 10,10"}));
    QVERIFY(drops_.empty());
    verifyIdle();
}

// Each control gets coordinates from its own corner, and a leave uses the new pointer position.
// Leaving C for kOnL gives 25-40, 210-176 = -15,34, and leaving L for A gives 70-20, 160-200 =
// 50,-40. A has no handlers, so M sees an enter with no leave from A.
void TestDrag::enterMoveLeaveInOrderWithOwnCoordinates() {
    press(kOnC);
    move(kOnL);                 // C -> L
    move(kOnL + QPoint(3, 2));  // within L
    move(kOnA);                 // L -> A, which has no handler: no call
    move(kOnM);                 // A -> M
    QCOMPARE(calls(), QStringList({"C enter C 10,10", "C move C 10,10", "C leave C -15,34",
                                   "L enter C 5,10", "L move C 5,10", "L move C 8,12",
                                   "L leave C 50,-40", "M enter C 10,12", "M move C 10,12"}));
    QCOMPARE(form_->drag().target(), m_);
}

// The override cursor shows the answer to the last question: crDrag for yes, and crNoDrop for a
// refusal, for a control without handlers and for the bare form.
void TestDrag::pointerShowsTheAnswer() {
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    press(kOnC);  // the disk refuses itself
    QVERIFY(showsCursor(crNoDrop()));
    QVERIFY(!form_->drag().showsDropAllowed());
    move(kOnL);
    QVERIFY(showsCursor(crDrag()));
    QVERIFY(form_->drag().showsDropAllowed());
    move(kOnA);  // no handler: no
    QVERIFY(showsCursor(crNoDrop()));
    move(kOnM);
    QVERIFY(showsCursor(crDrag()));
    // Only M's move answer changes; the next movement within M asks again and flips the cursor.
    refuses_["Mmove"] = true;
    move(kOnM + QPoint(1, 0));
    QVERIFY(showsCursor(crNoDrop()));
    move(kOnFormOnly);  // the form takes no drop
    QVERIFY(showsCursor(crNoDrop()));
    QCOMPARE(form_->drag().target(), form_);
    release(kOnFormOnly);
    verifyIdle();
}

// At the release the target is asked leave while the drag still runs; the drag is then cleared,
// and only then is OnDragDrop called.
void TestDrag::releaseOverYesDropsAfterTheDragIsCleared() {
    press(kOnC);
    move(kOnM);
    calls_.clear();
    release(kOnM);
    QCOMPARE(calls(), QStringList({"M leave C 10,12"}));
    QVERIFY(calls_.front().dragging);  // the last question comes before the clearing
    QCOMPARE(drops_, std::vector<QString>({"M C 10,12"}));
    verifyIdle();
    // Nothing more happens on further mouse activity.
    move(kOnL);
    release(kOnL);
    QCOMPARE(drops_.size(), size_t(1));
}

// The target comes from the last movement: the release at kOnA still drops on M, at M's
// coordinates 10,12.
void TestDrag::releaseUsesTheLastMovementNotTheReleasePoint() {
    press(kOnC);
    move(kOnM);
    release(kOnA);  // no movement to A came before the release
    QCOMPARE(drops_, std::vector<QString>({"M C 10,12"}));
}

// The move answer only sets the cursor; the leave answer at the release decides the drop, so "no,
// then yes at the end" still drops.
void TestDrag::lastLeaveAnswerDecides_data() {
    QTest::addColumn<bool>("moveRefused");
    QTest::addColumn<bool>("leaveRefused");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("yes, yes") << false << false << true;
    QTest::newRow("yes, then no at the end") << false << true << false;
    QTest::newRow("no, then yes at the end") << true << false << true;
    QTest::newRow("no, no") << true << true << false;
}

void TestDrag::lastLeaveAnswerDecides() {
    QFETCH(bool, moveRefused);
    QFETCH(bool, leaveRefused);
    QFETCH(bool, dropped);
    refuses_["Mmove"] = moveRefused;
    refuses_["Mleave"] = leaveRefused;
    press(kOnC);
    move(kOnM);
    QCOMPARE(form_->drag().showsDropAllowed(), !moveRefused);
    release(kOnM);
    QCOMPARE(drops_.size(), size_t(dropped ? 1 : 0));
    verifyIdle();
}

// A right press during a left drag changes nothing; the right release drops on L, and the later
// left release finds no drag.
void TestDrag::rightButtonReleaseDrops() {
    press(kOnC);
    move(kOnL);
    press(kOnL, Qt::RightButton);
    QVERIFY(form_->drag().dragging());
    release(kOnL, Qt::RightButton);
    QCOMPARE(drops_, std::vector<QString>({"L C 5,10"}));
    verifyIdle();
    release(kOnL);
    QCOMPARE(drops_.size(), size_t(1));
}

// Escape asks the current target leave and drops nothing, even though M accepts.
void TestDrag::escapeCancelsWhateverIsUnderThePointer() {
    press(kOnC);
    move(kOnM);
    QVERIFY(showsCursor(crDrag()));
    calls_.clear();
    QTest::keyClick(form_, Qt::Key_Escape);
    QCOMPARE(calls(), QStringList({"M leave C 10,12"}));
    QVERIFY(drops_.empty());
    verifyIdle();
    release(kOnM);
    QVERIFY(drops_.empty());
}

void TestDrag::cancelDragCancels() {
    // With no drag running, CancelDrag must do nothing; during a drag it asks the target leave, as
    // Escape does.
    CancelDrag();  // nothing runs: nothing happens
    press(kOnC);
    move(kOnL);
    calls_.clear();
    CancelDrag();
    QCOMPARE(calls(), QStringList({"L leave C 5,10"}));
    verifyIdle();
    release(kOnL);
    QVERIFY(drops_.empty());
    QCOMPARE(calls_.size(), size_t(1));
}

// Only a left press on an enabled control in automatic mode starts a drag: B is manual, and the
// right button starts nothing.
void TestDrag::pressOnManualControlStartsNothing() {
    press(kOnB);
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    move(kOnM);
    release(kOnM);
    QVERIFY(calls_.empty());
    QVERIFY(drops_.empty());
    // Nor does a press of another button on a draggable control.
    press(kOnC, Qt::RightButton);
    release(kOnC, Qt::RightButton);
    QVERIFY(calls_.empty());
    // Nor a disabled one: the press reaches the control beneath.
    c_->setEnabled(false);
    press(kOnC);
    QVERIFY(!form_->drag().dragging());
}

// Events are sent straight to the form to fix their exact order and button states.
void TestDrag::secondPressOfDoubleClickStarts() {
    const QPoint global = form_->mapToGlobal(kOnC);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(kOnC), QPointF(global), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(form_, &e);
    };
    // As Qt delivers a double click: press, release, press, double click, release.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    QVERIFY(form_->drag().dragging());
    // A double-click event during a running drag starts no second drag; the enter count stays at
    // 2.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    QVERIFY(form_->drag().dragging());
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    verifyIdle();
    QCOMPARE(calls().filter("enter").size(), 2);
    // A double click alone starts it too.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    QVERIFY(form_->drag().dragging());
    QCOMPARE(calls().filter("enter").size(), 3);
}

// Outside the window findTarget finds nothing. C, the last target, gets its leave at -90,-226
// (-50-40, -50-176), and the release then asks no one and drops nothing.
void TestDrag::outsideTheWindowThereIsNoTarget() {
    press(kOnC);
    move(QPoint(-50, -50));
    QCOMPARE(form_->drag().target(), nullptr);
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(QPoint(-50, -50))), nullptr);
    QVERIFY(showsCursor(crNoDrop()));
    QCOMPARE(calls().last(), QString("C leave C -90,-226"));
    calls_.clear();
    release(QPoint(-50, -50));
    QVERIFY(calls_.empty());
    QVERIFY(drops_.empty());
    verifyIdle();
}

// A button can be the target but is never asked. The cursor shows no, C's leave is at 260-40,
// 30-176 = 220,-146, and the release neither drops nor clicks the button.
void TestDrag::overAButtonTheButtonIsTheTarget() {
    int clicks = 0;
    connect(button_, &QPushButton::clicked, this, [&] { ++clicks; });
    press(kOnC);
    move(kOnButton);
    QCOMPARE(form_->drag().target(), button_);
    QVERIFY(showsCursor(crNoDrop()));
    QCOMPARE(calls().last(), QString("C leave C 220,-146"));
    release(kOnButton);
    QVERIFY(drops_.empty());
    QCOMPARE(clicks, 0);
    verifyIdle();
}

// findTarget passes over a disabled button and finds what lies beneath it: the form, or a graphic
// control placed there.
void TestDrag::disabledButtonPassesThePointToTheForm() {
    button_->setEnabled(false);
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(kOnButton)), form_);
    // A graphic control beneath a disabled button is found.
    Shape under(form_, "under", QRect(240, 10, 120, 50));
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(kOnButton)), &under);
    button_->setEnabled(true);
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(kOnButton)), button_);
}

// A hidden control is passed over, so the frame beneath M becomes the target; the frame has no
// handlers, so the cursor shows no.
void TestDrag::hiddenControlIsFoundThrough() {
    m_->setVisible(false);
    press(kOnC);
    move(kOnM);
    QCOMPARE(form_->drag().target(), frame_);
    QVERIFY(showsCursor(crNoDrop()));
    release(kOnM);
    QVERIFY(drops_.empty());
    QVERIFY(calls().filter("M ").isEmpty());
    // Shown again, it is found again.
    m_->setVisible(true);
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(kOnM)), m_);
    QCOMPARE(DragController::findTarget(form_->mapToGlobal(kOnFrame)), frame_);
}

// While the drag holds the grab, keys and mouse events aimed at the focused button click nothing,
// including Alt+J for its accelerator; once the drag ends, Space clicks it once.
void TestDrag::mouseAndKeysReachNothingElse() {
    int clicks = 0;
    connect(button_, &QPushButton::clicked, this, [&] { ++clicks; });
    button_->setFocus();
    press(kOnC);
    QTest::keyClick(button_, Qt::Key_Space);
    QTest::keyClick(button_, Qt::Key_J, Qt::AltModifier);
    QTest::mousePress(button_, Qt::RightButton);
    QTest::mouseRelease(button_, Qt::MiddleButton);
    QCOMPARE(clicks, 0);
    QVERIFY(form_->drag().dragging());
    release(kOnC);
    verifyIdle();
    QTest::keyClick(button_, Qt::Key_Space);
    QCOMPARE(clicks, 1);
}

void TestDrag::anotherWindowTakingOverCancels_data() {
    QTest::addColumn<bool>("grab");
    QTest::newRow("activation") << false;
    QTest::newRow("mouse capture") << true;
}

// The form is made active again after other is shown. Losing activation cancels later, hence
// QTRY_VERIFY; a grab by another window is noticed at the next movement. Either way M gets one
// leave and nothing drops.
void TestDrag::anotherWindowTakingOverCancels() {
    QFETCH(bool, grab);
    QWidget other;
    other.setGeometry(600, 100, 100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    press(kOnC);
    move(kOnM);
    calls_.clear();
    if (grab) {
        other.grabMouse();
        move(kOnM + QPoint(2, 0));
        other.releaseMouse();
    } else {
        other.activateWindow();
        QTRY_VERIFY(!form_->drag().dragging());
    }
    QCOMPARE(calls(), QStringList({"M leave C 10,12"}));
    QVERIFY(drops_.empty());
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Showing a modal dialog cancels the drag at once, with no turn of the event loop before the
// checks.
void TestDrag::modalWindowOpeningCancels() {
    press(kOnC);
    move(kOnL);
    QDialog dialog(form_);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(drops_.empty());
    dialog.hide();
}

// Deleting the source mid-drag ends the drag at the next movement; c_ is cleared so that nothing
// refers to the deleted control.
void TestDrag::deletedSourceEndsTheDrag() {
    press(kOnC);
    move(kOnM);
    delete c_;
    c_ = nullptr;
    move(kOnL);
    QVERIFY(!form_->drag().dragging());
    release(kOnL);
    QVERIFY(drops_.empty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Paints still pending from showing the form are flushed before the filter is installed, so only
// paints caused by the movements are counted. The point list covers every control, the frame, the
// bare form and the outside, and the size check on calls_ proves the handlers really ran.
void TestDrag::movementRepaintsNothing() {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    QCoreApplication::processEvents();
    form_->installEventFilter(&counter);
    button_->installEventFilter(&counter);
    press(kOnC);
    for (const QPoint& p :
         {kOnL, kOnA, kOnM, kOnB, kOnButton, kOnFrame, kOnFormOnly, QPoint(-20, -20), kOnC})
        move(p);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QVERIFY(calls_.size() > 10);
    release(kOnC);
}

QTEST_MAIN(TestDrag)
#include "tst_drag.moc"
