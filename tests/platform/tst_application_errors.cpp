// The standard error report: an error that escapes an event handler is
// shown once, under the application's title, and the program goes on.

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "platform/application.h"
#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/graphic_control.h"
#include "platform/message_dialog.h"
#include "tests/support/application.h"
#include "tests/support/known_leak.h"

namespace {

class ThrowingWidget : public QWidget {
public:
    int pressesStarted = 0;
    int pressesFinished = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        ++pressesStarted;
        throw std::logic_error("Fin.");
        ++pressesFinished;
    }
};

class Block : public platform::GraphicControl {
public:
    using GraphicControl::GraphicControl;
    void paint(QPainter& painter) const override { painter.fillRect(boundsRect(), Qt::blue); }
};

}  // namespace

class TestApplicationErrors : public QObject {
    Q_OBJECT
private slots:
    void errorInTimerSlotIsReportedOnceAndTheLoopGoesOn();
    void errorInEventHandlerEndsTheHandlerThere();
    void errorThatIsNoStdException();
    void reportCancelsMouseCapture();
    void reportCancelsDrag();
    void realBoxFoundAndClosedFromTimer();
    void showExceptionDirectly();
};

void TestApplicationErrors::errorInTimerSlotIsReportedOnceAndTheLoopGoesOn() {
    QImage critical;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&critical](platform::MessageDialog& d) {
        critical = kavro::test::StandardIconImage(d, QStyle::SP_MessageBoxCritical);
    };
    int reached = 0;
    bool laterTimerFired = false;
    QTimer::singleShot(0, [&reached] {
        reached = 1;
        throw std::invalid_argument("'' n'est pas une valeur entière correcte");
        reached = 2;
    });
    QTimer::singleShot(20, [&laterTimerFired] { laterTimerFired = true; });

    QTRY_VERIFY(laterTimerFired);
    QCOMPARE(reached, 1);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    const kavro::test::SeenDialog& report = recorder.seen.front();
    QCOMPARE(report.text, QString("'' n'est pas une valeur entière correcte."));
    QCOMPARE(report.title, platform::Application::instance()->Title());
    QCOMPARE(report.type, platform::mtError);
    QVERIFY(!report.icon.isNull());
    QCOMPARE(report.icon, critical);
    QCOMPARE(report.captions, QStringList{"OK"});
    QVERIFY(report.modal);
}

void TestApplicationErrors::errorInEventHandlerEndsTheHandlerThere() {
    // The last resort, for an error thrown where no guard of the platform
    // stands (here a bare widget's own handler): Qt Widgets is built without
    // exception support, so what its frames between notify() and the handler
    // hold (about 270 bytes: a copy of the event point, a guard pointer) is
    // not freed when the error passes through them. The program's handlers
    // never take this road (guarded.h, tst_fault_handlers); this check alone
    // goes without the leak checker, and only for its own length.
    KAVRO_KNOWN_QT_LEAK();
    kavro::test::DialogRecorder recorder;
    ThrowingWidget widget;
    widget.resize(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(recorder.seen.front().text, QString("Fin."));
    QCOMPARE(widget.pressesStarted, 1);
    QCOMPARE(widget.pressesFinished, 0);

    // The widget still takes events afterwards.
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(recorder.seen.size(), std::size_t{2});
    QCOMPARE(widget.pressesStarted, 2);
}

void TestApplicationErrors::errorThatIsNoStdException() {
    kavro::test::DialogRecorder recorder;
    bool done = false;
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(20, [&done] { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(recorder.seen.front().text, QString("Erreur inattendue."));
    QCOMPARE(recorder.seen.front().type, platform::mtError);
}

void TestApplicationErrors::reportCancelsMouseCapture() {
    QWidget holder;
    holder.resize(100, 100);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    holder.grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), &holder);

    QWidget* grabberWhileShown = &holder;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&grabberWhileShown](platform::MessageDialog&) {
        grabberWhileShown = QWidget::mouseGrabber();
    };
    QTimer::singleShot(0, [] { throw std::runtime_error("x"); });
    QTRY_COMPARE(recorder.seen.size(), std::size_t{1});
    QCOMPARE(grabberWhileShown, nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestApplicationErrors::reportCancelsDrag() {
    platform::Form form;
    form.resize(200, 100);
    // Owned here, so that it goes before the form does.
    const std::unique_ptr<Block> block = std::make_unique<Block>(&form, "A", QRect(10, 10, 40, 20));
    block->setDragMode(platform::DragMode::dmAutomatic);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.drag().begin(block.get(), QPoint(20, 20));
    QVERIFY(form.drag().dragging());

    bool draggingWhileShown = true;
    kavro::test::DialogRecorder recorder;
    recorder.before = [&](platform::MessageDialog&) {
        draggingWhileShown = form.drag().dragging();
    };
    QTimer::singleShot(0, [] { throw std::runtime_error("x"); });
    QTRY_COMPARE(recorder.seen.size(), std::size_t{1});
    QVERIFY(!draggingWhileShown);
    QVERIFY(!form.drag().dragging());
}

// No hook: the report is the real dialog, found as the active modal widget
// and answered with Enter, as a player would.
void TestApplicationErrors::realBoxFoundAndClosedFromTimer() {
    QString title;
    QString text;
    int boxesSeen = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<platform::MessageDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++boxesSeen;
        title = box->windowTitle();
        text = box->text();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    poll.start();

    bool laterTimerFired = false;
    QTimer::singleShot(0, [] { throw std::out_of_range("Indice hors limites"); });
    QTimer::singleShot(50, [&laterTimerFired] { laterTimerFired = true; });
    QTRY_VERIFY(laterTimerFired);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    poll.stop();

    QCOMPARE(boxesSeen, 1);
    QCOMPARE(title, platform::Application::instance()->Title());
    QCOMPARE(text, QString("Indice hors limites."));
}

void TestApplicationErrors::showExceptionDirectly() {
    kavro::test::DialogRecorder recorder;
    platform::Application::instance()->ShowException(std::runtime_error("Déjà fait."));
    platform::Application::instance()->ShowException(QString());
    QCOMPARE(recorder.seen.size(), std::size_t{2});
    QCOMPARE(recorder.seen[0].text, QString("Déjà fait."));
    QCOMPARE(recorder.seen[1].text, QString());
    QCOMPARE(recorder.seen[1].captions, QStringList{"OK"});
}

KAVRO_APPLICATION_TEST_MAIN(TestApplicationErrors)
#include "tst_application_errors.moc"
