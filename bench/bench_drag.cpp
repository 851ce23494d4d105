// The cost of the mouse during a drag on the main window: one pointer
// movement (to another target and back, or within one target), beside the
// same movement with no drag running, and one accepted drop with the
// repaint it causes. Every event goes in through the window system's path,
// as the platform delivers a real one. A movement during a drag must paint
// nothing: the paint events are counted.
//
// Run: build/bench/bench_drag (QT_QPA_PLATFORM=offscreen for no display);
// Qt Test's options apply, e.g. -tickcounter or -minimumvalue.

#include <QFont>
#include <QtTest>
#include <memory>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/drag_controller.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot grab the pointer and says so at every drag.
void hushGrabMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support grabbing the mouse"))) return;
    previousHandler(type, context, message);
}

// Counts the paint events of the window and of its child widgets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& form) {
        watched_ << &form;
        for (QWidget* child : form.findChildren<QWidget*>()) watched_ << child;
        for (QObject* o : watched_) o->installEventFilter(this);
    }
    ~PaintCounter() override {
        for (QObject* o : watched_) o->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }

private:
    QList<QObject*> watched_;
};

}  // namespace

class BenchDrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void movementDuringDrag_data();
    void movementDuringDrag();
    void movementWithoutDrag_data();
    void movementWithoutDrag();
    void acceptedDropWithRepaint();

private:
    QPoint middleOf(char letter) const { return form_->piece(letter)->boundsRect().center(); }
    void press(const QPoint& p) { QTest::mousePress(window_, Qt::LeftButton, {}, p); }
    void move(const QPoint& p) { QTest::mouseMove(window_, p); }
    void release(const QPoint& p) { QTest::mouseRelease(window_, Qt::LeftButton, {}, p); }

    std::unique_ptr<kavro::TForm1> form_;
    QWindow* window_ = nullptr;
};

void BenchDrag::initTestCase() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    previousHandler = qInstallMessageHandler(hushGrabMessages);
}

void BenchDrag::init() {
    form_ = std::make_unique<kavro::TForm1>();
    // The emblem's tick paints once a second: not what is measured here.
    form_->Timer1->stop();
    form_->move(100, 100);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    window_ = form_->windowHandle();
    // A game of three disks, A on B on C on L.
    form_->BDemarrerClick(form_->BDemarrer);
    QVERIFY(form_->game().En_Jeu());
    QCoreApplication::processEvents();
}

void BenchDrag::cleanup() {
    if (QWidget::mouseGrabber() || form_->drag().dragging()) release(QPoint(160, 120));
    form_.reset();
}

void BenchDrag::movementDuringDrag_data() {
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("acceptsFirst");
    QTest::addColumn<bool>("acceptsSecond");
    // Bare R accepts A; B, covered by A, refuses it: each movement changes
    // target, with a leave, an enter and a move, and the pointer's shape.
    QTest::newRow("accepting R <-> refusing B")
        << QPoint(448, 240) << QPoint(80, 190) << true << false;
    // Two points within R: one question, no change of target or pointer.
    QTest::newRow("within R") << QPoint(440, 238) << QPoint(456, 244) << true << true;
    // Within the board's frame, which has no acceptance test.
    QTest::newRow("within the frame") << QPoint(160, 120) << QPoint(170, 124) << false << false;
}

void BenchDrag::movementDuringDrag() {
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, acceptsFirst);
    QFETCH(bool, acceptsSecond);
    press(middleOf('A'));
    QVERIFY(form_->drag().dragging());
    move(second);
    QCOMPARE(form_->drag().showsDropAllowed(), acceptsSecond);
    move(first);
    QCOMPARE(form_->drag().showsDropAllowed(), acceptsFirst);

    PaintCounter paints(*form_);
    bool toSecond = true;
    QBENCHMARK {
        move(toSecond ? second : first);
        toSecond = !toSecond;
    }
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);
    QVERIFY(form_->drag().dragging());
    QCOMPARE(form_->drag().showsDropAllowed(), toSecond ? acceptsFirst : acceptsSecond);

    release(QPoint(160, 120));
    QVERIFY(!form_->drag().dragging());
    QCOMPARE(form_->game().Nb_Essais(), 0);
}

void BenchDrag::movementWithoutDrag_data() {
    QTest::addColumn<bool>("buttonHeld");
    // The same path as a drag's movements, with the left button held after a
    // press on the frame, which starts no drag.
    QTest::newRow("button held, no drag") << true;
    // The pointer merely passing over the board.
    QTest::newRow("hovering") << false;
}

void BenchDrag::movementWithoutDrag() {
    QFETCH(bool, buttonHeld);
    const QPoint first(448, 240), second(80, 190);
    if (buttonHeld) press(QPoint(160, 120));
    QVERIFY(!form_->drag().dragging());
    move(first);

    PaintCounter paints(*form_);
    bool toSecond = true;
    QBENCHMARK {
        move(toSecond ? second : first);
        toSecond = !toSecond;
    }
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);
    if (buttonHeld) release(first);
}

void BenchDrag::acceptedDropWithRepaint() {
    // A goes from B to R and back, one accepted drop an iteration: a press,
    // one movement, the release with its drop, and the repaint of both places.
    const QPoint onR = middleOf('R');
    const QPoint onB = middleOf('B');
    PaintCounter paints(*form_);
    int drops = 0;
    QBENCHMARK {
        const bool toR = form_->game().board().at('A').below() == 'B';
        press(middleOf('A'));
        move(toR ? onR : onB);
        release(toR ? onR : onB);
        ++drops;
    }
    QCOMPARE(form_->game().Nb_Essais(), drops);
    QVERIFY(!form_->drag().dragging());
    // Each drop is on the screen before the next press.
    QVERIFY(paints.count >= drops);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BenchDrag bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_drag.moc"
