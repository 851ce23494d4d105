// Errors thrown by the program's handlers: each place where the platform
// calls a handler reports the error there, once, and nothing of it reaches
// Qt's event dispatch (the application's notify() counts what does). The
// control is sound afterwards and keeps the state the handler reached.

#include <QCloseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "platform/application.h"
#include "platform/drag_controller.h"
#include "platform/form.h"
#include "platform/graphic_control.h"
#include "platform/guarded.h"
#include "tests/support/application.h"
#include "support_windowed_form.h"

using kavro::test::WindowedForm;

namespace {

// Counts the errors that come out of Qt's event dispatch, where only the
// last-resort catch of the real application would meet them.
class WatchingApplication : public platform::Application {
public:
    using platform::Application::Application;
    // Checks that an error thrown by a program handler, at each place the platform calls one,
    // gives exactly one error report and never reaches Qt's event dispatch. It also checks that
    // the control stays usable and keeps the state the handler reached. main builds a
    // WatchingApplication, whose escaped counts each exception leaving QApplication::notify; init
    // resets the count and tests expect it to stay 0. DialogRecorder collects the reports in seen,
    // with their text, title and type, and its before callback runs as a report is about to be
    // shown.
    int escaped = 0;
    // Catches every exception so the run goes on; an escaped one makes the event count as not
    // handled.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ++escaped;
        }
        return false;
    }
};

// The cast holds because main creates the one application as a WatchingApplication.
WatchingApplication* app() {
    return static_cast<WatchingApplication*>(QCoreApplication::instance());
}

// The offscreen platform has no pointer to grab and says so at every grab.
QtMessageHandler previousHandler = nullptr;
// The offscreen platform warns at every grab; only that message is dropped, and all others go to
// the saved handler.
void quietAboutGrabs(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support grabbing the mouse")) return;
    previousHandler(type, context, message);
}

enum class Site {
    MouseClick,
    SpaceKey,
    EnterKey,
    Letter,
    AltLetter,
    HelpButton,
    SelectorArrow,
    SelectorKey,
    SelectorDelete,
    CloseRequest,
    CloseButton,
    CloseHandler,
};

// A plain graphic control for the drag test, filled blue over its bounds.
class Block : public platform::GraphicControl {
public:
    using GraphicControl::GraphicControl;
    void paint(QPainter& painter) const override { painter.fillRect(boundsRect(), Qt::blue); }
};

enum class DragSite { AtPress, OnMove, LastAnswer, Drop };

}  // namespace

Q_DECLARE_METATYPE(Site)
Q_DECLARE_METATYPE(DragSite)

class TestFaultHandlers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(quietAboutGrabs); }
    void init() { app()->escaped = 0; }

    void windowedControlsReportTheirHandlersErrors_data();
    void windowedControlsReportTheirHandlersErrors();
    void dragHandlersErrorsAreReportedAndEndTheDrag_data();
    void dragHandlersErrorsAreReportedAndEndTheDrag();
    void guardedRunsReportsAndSaysWhetherItRanToItsEnd();
    void guardedTimerSlotKeepsTheErrorOutOfTheDispatch();
    void programWriteToTheSelectorStillThrowsToItsCaller();
};

void TestFaultHandlers::windowedControlsReportTheirHandlersErrors_data() {
    QTest::addColumn<Site>("site");
    QTest::newRow("mouse click") << Site::MouseClick;
    QTest::newRow("Space on the focused button") << Site::SpaceKey;
    QTest::newRow("Enter on the focused button") << Site::EnterKey;
    QTest::newRow("accelerator letter") << Site::Letter;
    QTest::newRow("Alt and the accelerator letter") << Site::AltLetter;
    QTest::newRow("help picture button") << Site::HelpButton;
    QTest::newRow("selector arrow") << Site::SelectorArrow;
    QTest::newRow("selector Up key") << Site::SelectorKey;
    QTest::newRow("selector Delete key") << Site::SelectorDelete;
    QTest::newRow("close request, query fails") << Site::CloseRequest;
    QTest::newRow("close picture button, query fails") << Site::CloseButton;
    QTest::newRow("close request, close handler fails") << Site::CloseHandler;
}

// The start, help and change handlers all throw, so a row reaching the wrong one, or more than
// one, makes calls exceed 1. The report adds a full stop, so "boum" is shown as "boum.".
void TestFaultHandlers::windowedControlsReportTheirHandlersErrors() {
    QFETCH(Site, site);
    WindowedForm f;
    QVERIFY(f.showActive());
    kavro::test::DialogRecorder reports;
    int calls = 0;
    auto fail = [&calls] {
        ++calls;
        throw std::runtime_error("boum");
    };
    f.start->OnClick = [&](QObject*) { fail(); };
    f.help->OnClick = [&](QObject*) { fail(); };
    f.spin->OnChange = [&](QObject*) { fail(); };
    // Only the close-handler row sets allowClose and makes OnClose throw; every other row makes
    // OnCloseQuery throw instead.
    if (site == Site::CloseHandler) {
        f.allowClose = true;
        f.form->OnClose = [&](QObject*, platform::CloseAction&) { fail(); };
    } else {
        f.form->OnCloseQuery = [&](QObject*, bool&) { fail(); };
    }

    switch (site) {
        case Site::MouseClick:
            QTest::mouseClick(f.start, Qt::LeftButton);
            break;
        case Site::SpaceKey:
            f.start->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.start, Qt::Key_Space);
            break;
        case Site::EnterKey:
            f.start->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.start, Qt::Key_Return);
            break;
        case Site::Letter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_J);
            break;
        case Site::AltLetter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
            break;
        case Site::HelpButton:
            QTest::mouseClick(f.help, Qt::LeftButton);
            break;
        case Site::SelectorArrow:
            QTest::mouseClick(f.spin, Qt::LeftButton, {}, f.spin->upButtonRect().center());
            break;
        case Site::SelectorKey:
            f.spin->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.spin, Qt::Key_Up);
            break;
        case Site::SelectorDelete:
            f.spin->setFocus(Qt::TabFocusReason);
            f.spin->selectAll();
            QTest::keyClick(f.spin, Qt::Key_Delete);
            break;
        case Site::CloseRequest:
        case Site::CloseHandler:
            f.form->close();
            break;
        case Site::CloseButton:
            QTest::mouseClick(f.quit, Qt::LeftButton);
            break;
    }

    QCOMPARE(calls, 1);
    QCOMPARE(reports.seen.size(), std::size_t{1});
    QCOMPARE(reports.seen.front().text, QStringLiteral("boum."));
    QCOMPARE(reports.seen.front().title, platform::Application::instance()->Title());
    QCOMPARE(reports.seen.front().type, platform::mtError);
    QCOMPARE(app()->escaped, 0);
    // The window stays, and nothing is left half pressed.
    QVERIFY(f.form->isVisible());
    QVERIFY(!f.start->isDown());
    QVERIFY(!f.help->isDown());
    QVERIFY(!f.quit->isDown());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestFaultHandlers::dragHandlersErrorsAreReportedAndEndTheDrag_data() {
    QTest::addColumn<DragSite>("site");
    QTest::newRow("answer at the press") << DragSite::AtPress;
    QTest::newRow("answer at a movement") << DragSite::OnMove;
    QTest::newRow("last answer at the release") << DragSite::LastAnswer;
    QTest::newRow("drop") << DragSite::Drop;
}

// The disk A refuses every question, so a failure at the press comes from A's enter. L leaves the
// offered yes, so it accepts.
void TestFaultHandlers::dragHandlersErrorsAreReportedAndEndTheDrag() {
    QFETCH(DragSite, site);
    platform::Form form;
    form.resize(200, 100);
    // Owned here, so that they go before the form does.
    const auto disk = std::make_unique<Block>(&form, "A", QRect(10, 10, 40, 20));
    const auto base = std::make_unique<Block>(&form, "L", QRect(100, 10, 40, 20));
    disk->setDragMode(platform::DragMode::dmAutomatic);

    // Each handler fails once, at its site; asked again (by the cancel that
    // the report makes) it answers normally.
    bool failed = false;
    // std::exchange returns the old flag, so only the first call throws; when the cancel asks
    // again, the handler returns normally.
    auto failOnce = [&failed] {
        if (std::exchange(failed, true)) return;
        throw std::runtime_error("boum");
    };
    disk->OnDragOver = [&](QObject*, QObject*, int, int, platform::DragState st, bool& accept) {
        accept = false;
        if (site == DragSite::AtPress && st == platform::DragState::dsDragEnter) failOnce();
    };
    base->OnDragOver = [&](QObject*, QObject*, int, int, platform::DragState st, bool&) {
        if (site == DragSite::OnMove && st == platform::DragState::dsDragMove) failOnce();
        if (site == DragSite::LastAnswer && st == platform::DragState::dsDragLeave) failOnce();
    };
    int drops = 0;
    base->OnDragDrop = [&](QObject*, QObject*, int, int) {
        ++drops;  // the state the handler reached stays
        if (site == DragSite::Drop) failOnce();
    };

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    kavro::test::DialogRecorder reports;
    bool draggingWhileShown = true;
    bool overrideCursorWhileShown = true;
    // Checked as the report is about to show: the drag and its cursor must already be gone, so the
    // dialog never runs inside a drag.
    reports.before = [&](platform::MessageDialog&) {
        draggingWhileShown = platform::DragController::current() != nullptr;
        overrideCursorWhileShown = QGuiApplication::overrideCursor() != nullptr;
    };

    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&form, QPoint(110, 20));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(110, 20));

    QVERIFY(failed);
    QCOMPARE(reports.seen.size(), std::size_t{1});
    QCOMPARE(reports.seen.front().text, QStringLiteral("boum."));
    QVERIFY(!draggingWhileShown);
    QVERIFY(!overrideCursorWhileShown);
    // Only the Drop row reaches OnDragDrop, and its count was raised before the throw, so it stays
    // at 1.
    QCOMPARE(drops, site == DragSite::Drop ? 1 : 0);
    QCOMPARE(app()->escaped, 0);
    QVERIFY(!form.drag().dragging());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    // The next drag runs normally, with a drop.
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(form.drag().dragging());
    QTest::mouseMove(&form, QPoint(112, 20));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(112, 20));
    QCOMPARE(drops, site == DragSite::Drop ? 2 : 1);
    QCOMPARE(reports.seen.size(), std::size_t{1});
}

// Guarded returns true only when the function ends normally. A std::exception reports its message,
// which here already ends in a full stop and gets no second one; any other thrown value reports
// the fixed unexpected-error text.
void TestFaultHandlers::guardedRunsReportsAndSaysWhetherItRanToItsEnd() {
    kavro::test::DialogRecorder reports;
    int ran = 0;
    QVERIFY(platform::Guarded([&ran] { ++ran; }));
    QVERIFY(!platform::Guarded([] { throw std::invalid_argument("Pas bon."); }));
    QVERIFY(!platform::Guarded([] { throw 42; }));
    QCOMPARE(ran, 1);
    QCOMPARE(reports.seen.size(), std::size_t{2});
    QCOMPARE(reports.seen[0].text, QStringLiteral("Pas bon."));
    QCOMPARE(reports.seen[1].text, QStringLiteral("Erreur inattendue."));
}

// The slot throws inside Guarded, so the timer's dispatch sees no error; QTRY_COMPARE turns the
// event loop until the zero-length timeout fires.
void TestFaultHandlers::guardedTimerSlotKeepsTheErrorOutOfTheDispatch() {
    kavro::test::DialogRecorder reports;
    QTimer timer;
    timer.setSingleShot(true);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] {
        platform::Guarded([&ticks] {
            ++ticks;
            throw std::runtime_error("tic");
        });
    });
    timer.start(0);
    QTRY_COMPARE(ticks, 1);
    QCOMPARE(reports.seen.size(), std::size_t{1});
    QCOMPARE(reports.seen.front().text, QStringLiteral("tic."));
    QCOMPARE(app()->escaped, 0);
}

// The game writes the selector itself and relies on the error coming back
// to it, out of the write: no report there.
void TestFaultHandlers::programWriteToTheSelectorStillThrowsToItsCaller() {
    // The first write runs outside any event handler, before the form is shown.
    WindowedForm f;
    kavro::test::DialogRecorder reports;
    f.spin->OnChange = [&f](QObject*) {
        if (f.spin->Text().isEmpty()) throw std::invalid_argument("vide");
    };
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.spin->setText(QString()));
    QVERIFY(reports.seen.empty());
    // Inside a click, the same write ends the click and is reported there.
    f.start->OnClick = [&f](QObject*) {
        f.spin->setText(QStringLiteral("4"));
        f.spin->setText(QString());
    };
    QVERIFY(f.showActive());
    QTest::mouseClick(f.start, Qt::LeftButton);
    QCOMPARE(reports.seen.size(), std::size_t{1});
    QCOMPARE(reports.seen.front().text, QStringLiteral("vide."));
    QCOMPARE(f.spin->Text(), QString());
    QCOMPARE(app()->escaped, 0);
}

// A hand-written main stands in for QTEST_MAIN, so the application is a WatchingApplication.
int main(int argc, char** argv) {
    WatchingApplication app(argc, argv);
    // A fixed 96 DPI keeps sizes in pixels the same on every machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFaultHandlers tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_fault_handlers.moc"
