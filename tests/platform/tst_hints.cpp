// Hints: which controls show one, with what text, where, and when they
// come and go.

#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/drag_controller.h"
#include "platform/hint_manager.h"
#include "tests/support/hints.h"
#include "support_windowed_form.h"

using kavro::test::WindowedForm;
using platform::HintManager;
using kavro::test::HintShown;
using kavro::test::HintText;

namespace {

// A place of the form with no control: the form shows no hint.
const QPoint kBare(300, 200);

// "At once": as soon as the event loop has finished with the move, well
// before the pause.
constexpr int kAtOnce = HintManager::kHintPause / 5;

}  // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    // One manager for the whole run, owned by the test object, created before any form is shown.
    void initTestCase() { hints = new HintManager(this); }

    // A fresh form for each test. The pointer is parked on bare ground, and any pending hint is
    // cancelled, so no hint or timer from the previous test carries over and each test starts with
    // the full pause.
    void init() {
        f = std::make_unique<WindowedForm>();
        QVERIFY(f->showActive());
        moveTo(kBare);
        hints->cancelHint();
    }
    void cleanup() { f.reset(); }

    // A row with empty text expects no hint. That is checked twice: by the target hintTargetAt
    // reports, and by waiting past the pause with the real pointer.
    void exactlyTheButtonsWithAHint_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("close button") << "BBQuitter"
                                      << "Quitter le jeu";
        QTest::newRow("start button") << "BDemarrer"
                                      << "Commencer une nouvelle partie";
        QTest::newRow("solution button") << "BSolution"
                                         << "Choisissez la vitesse et validez";
        QTest::newRow("help button: no hint") << "BBAide"
                                              << "";
        QTest::newRow("selector: no hint") << "SpinEdit1"
                                           << "";
        QTest::newRow("piece with a link text") << "A"
                                                << "";
        QTest::newRow("label with a hint") << "Label_Essais"
                                           << "";
        QTest::newRow("disabled graphic control with a hint") << "Marque"
                                                              << "";
        QTest::newRow("graphic control with a hint") << "Voisin"
                                                     << "";
        QTest::newRow("disabled button over a control with a hint") << "BAbandon"
                                                                    << "";
        QTest::newRow("the form itself") << ""
                                         << "";
    }
    void exactlyTheButtonsWithAHint() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The form row has no control name, so it uses the bare point.
        const QPoint at = control.isEmpty() ? kBare : centreOf(control);
        // hintTargetAt takes a screen position, so the form point is mapped to global coordinates
        // first.
        QCOMPARE(HintManager::hintTargetAt(f->form, f->form->mapToGlobal(at)).text, text);

        moveTo(at);
        QVERIFY(!HintShown());  // never before the pause
        if (text.isEmpty()) {
            // Waits the pause plus a 300 ms margin before concluding that nothing will show.
            QTest::qWait(HintManager::kHintPause + 300);
            QVERIFY(!HintShown());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
            QCOMPARE(HintText(), text);
        }
    }

    void disabledButtonWithNothingBeneathShowsNone() {
        f->start->setEnabled(false);
        const QPoint at = centreOf(QStringLiteral("BDemarrer"));
        // Not just an empty text: no control is targeted at all, so nothing beneath the disabled
        // button takes its place.
        QVERIFY(!HintManager::hintTargetAt(f->form, f->form->mapToGlobal(at)).control);
        moveTo(at);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!HintShown());
    }

    void controlDisabledUnderTheRestingPointerShowsNone() {
        moveTo(centreOf(QStringLiteral("BDemarrer")));
        // The button is disabled after the pointer already rests on it, so the pause began over an
        // enabled control. That pending hint must still not appear.
        f->start->setEnabled(false);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!HintShown());
    }

    void showsJustBelowThePointerOnTheHintBackground() {
        // Offset from the button's centre, so the placement is checked against the pointer rather
        // than against the control.
        const QPoint at = centreOf(QStringLiteral("BBQuitter")) + QPoint(-7, 3);
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        QVERIFY(kavro::test::HintJustBelow(f->form->mapToGlobal(at)));
        // On the system's hint background.
        const QColor background = QApplication::palette().color(QPalette::ToolTipBase);
        const QImage image = kavro::test::ShownHint()->grab().toImage();
        // Samples one pixel in from two opposite corners, clear of any outer border line.
        QCOMPARE(image.pixelColor(1, 1), background);
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), background);
    }

    void hidesAfterItsTimeAndStaysHiddenOnTheSameControl() {
        const QPoint at = centreOf(QStringLiteral("BSolution"));
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        QElapsedTimer shown;
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(!HintShown(), HintManager::kHintHidePause + 3000);
        // Timed from when polling first saw the hint, so 300 ms of slack allows for the polling
        // delay.
        QVERIFY(shown.elapsed() >= HintManager::kHintHidePause - 300);
        // A small move on the same button keeps the hint hidden once it has timed out.
        moveTo(at + QPoint(3, 1));
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!HintShown());
        // Straight on to another button: a hint has shown, so no pause.
        moveTo(centreOf(QStringLiteral("BBQuitter")));
        // kAtOnce is a fifth of the pause; with a 500 ms pause that would be 100 ms, too short for
        // a fresh pause to finish.
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), kAtOnce);
        QCOMPARE(HintText(), QStringLiteral("Quitter le jeu"));
    }

    void straightToAnotherHintShowsAtOnceCrossingBareGroundPausesAgain() {
        moveTo(centreOf(QStringLiteral("BSolution")));
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        moveTo(centreOf(QStringLiteral("BBQuitter")));
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), kAtOnce);
        QCOMPARE(HintText(), QStringLiteral("Quitter le jeu"));
        moveTo(centreOf(QStringLiteral("BDemarrer")));
        QTRY_COMPARE_WITH_TIMEOUT(HintText(), QStringLiteral("Commencer une nouvelle partie"),
                                  kAtOnce);

        moveTo(kBare);
        QVERIFY(!HintShown());
        moveTo(centreOf(QStringLiteral("BBQuitter")));
        QVERIFY(!HintShown());
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        QCOMPARE(HintText(), QStringLiteral("Quitter le jeu"));
    }

    void movingOntoAControlWithoutHintHides() {
        moveTo(centreOf(QStringLiteral("BSolution")));
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        moveTo(centreOf(QStringLiteral("BBAide")));
        QVERIFY(!HintShown());
    }

    void leavingTheProgramsWindowsHides() {
        moveTo(centreOf(QStringLiteral("BSolution")));
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        // Moves the real cursor 40 px past the form's right edge at mid height, so the pointer
        // leaves the program's window rather than a synthetic event being sent.
        QCursor::setPos(f->form->mapToGlobal(QPoint(f->form->width() + 40, f->form->height() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(!HintShown(), 1000);
    }

    void keyClickOrWheelHides_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("key") << "key";
        QTest::newRow("click") << "click";
        QTest::newRow("wheel") << "wheel";
    }
    void keyClickOrWheelHides() {
        QFETCH(QString, what);
        const QPoint at = centreOf(QStringLiteral("BDemarrer"));
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
        if (what == QStringLiteral("key")) {
            // Shift is a key with no other effect on the form.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        } else if (what == QStringLiteral("click")) {
            // A right click, so the start button is not activated.
            QTest::mouseClick(f->start, Qt::RightButton);
        } else {
            const QPointF local = f->start->mapFrom(f->form, at);
            // One notch (120) of vertical wheel, given in the button's own coordinates and sent
            // straight to it.
            QWheelEvent wheel(local, f->form->mapToGlobal(QPointF(at)), {}, QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->start, &wheel);
        }
        QVERIFY(!HintShown());
        // And it is the pause again, not an instant show.
        moveTo(at + QPoint(2, 1));
        QVERIFY(!HintShown());
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
    }

    void noHintWhileADragRuns() {
        // Starts dragging the piece from its centre and leaves the drag running while the pointer
        // moves.
        f->form->drag().begin(f->piece, f->piece->boundsRect().center());
        const QPoint at = centreOf(QStringLiteral("BBQuitter"));
        moveTo(at);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!HintShown());
        f->form->drag().cancel();
        // After the drag is cancelled, a fresh move is needed to start the pause again.
        moveTo(at + QPoint(1, 1));
        QTRY_VERIFY_WITH_TIMEOUT(HintShown(), 3000);
    }

private:
    // Looks the control up by name. A widget gives the centre of its geometry, and a graphic
    // control the centre of its bounds. An unknown name gives (0, 0).
    QPoint centreOf(const QString& name) const {
        QObject* c = f->form->FindComponent(name);
        if (auto* w = qobject_cast<QWidget*>(c)) return w->geometry().center();
        if (auto* g = qobject_cast<platform::GraphicControl*>(c)) return g->boundsRect().center();
        return {};
    }
    // Points are in the form's coordinates.
    void moveTo(const QPoint& formPoint) { QTest::mouseMove(f->form, formPoint); }

    HintManager* hints = nullptr;
    std::unique_ptr<WindowedForm> f;
};

QTEST_MAIN(TestHints)

#include "tst_hints.moc"
