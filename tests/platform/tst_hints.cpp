// Hints: which controls show one, with what text, where, and when they
// come and go.

#include <QCursor>
#include <QTest>
#include <QWheelEvent>

#include "platform/colors.h"
#include "platform/drag_controller.h"
#include "platform/hint_manager.h"
#include "support_windowed_form.h"

using kavro::test::WindowedForm;
using platform::HintManager;

namespace {

// A place of the form with no control: the form shows no hint.
const QPoint kBare(300, 200);

QWidget* hintWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("HintWindow")) return w;
    return nullptr;
}

}  // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { hints = new HintManager(this); }

    void init() {
        f = std::make_unique<WindowedForm>();
        QVERIFY(f->showActive());
        moveTo(kBare);
        hints->cancelHint();
    }
    void cleanup() { f.reset(); }

    void exactlyTheControlsWithAnEffectiveShowHint_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("close button") << "BBQuitter"
                                      << "Quitter le jeu";
        QTest::newRow("start button") << "BDemarrer"
                                      << "Commencer une nouvelle partie";
        QTest::newRow("solution button") << "BSolution"
                                         << "Choisissez la vitesse et validez";
        QTest::newRow("help button: follows the form") << "BBAide"
                                                       << "";
        QTest::newRow("selector: follows the form") << "SpinEdit1"
                                                    << "";
        QTest::newRow("piece with a link text") << "A"
                                                << "";
        QTest::newRow("label with its own ShowHint false") << "Label_Essais"
                                                           << "";
        QTest::newRow("disabled graphic control, cut at |") << "Marque"
                                                            << "Marque";
        QTest::newRow("disabled button: what lies beneath") << "BAbandon"
                                                            << "Sous le bouton";
        QTest::newRow("the form itself") << ""
                                         << "";
    }
    void exactlyTheControlsWithAnEffectiveShowHint() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        const QPoint at = control.isEmpty() ? kBare : centreOf(control);
        QCOMPARE(HintManager::hintTargetAt(f->form, f->form->mapToGlobal(at)).text, text);

        moveTo(at);
        QVERIFY(!hints->hintVisible());  // never before the pause
        if (text.isEmpty()) {
            QTest::qWait(HintManager::kHintPause + 300);
            QVERIFY(!hints->hintVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
            QCOMPARE(hints->hintText(), text);
        }
    }

    void disabledButtonWithNothingBeneathShowsNone() {
        f->start->setEnabled(false);
        const QPoint at = centreOf(QStringLiteral("BDemarrer"));
        QVERIFY(!HintManager::hintTargetAt(f->form, f->form->mapToGlobal(at)).control);
        moveTo(at);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!hints->hintVisible());
    }

    void controlDisabledUnderTheRestingPointerShowsNone() {
        moveTo(centreOf(QStringLiteral("BDemarrer")));
        f->start->setEnabled(false);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!hints->hintVisible());
    }

    void showsJustBelowThePointerOnTheHintBackground() {
        const QPoint at = centreOf(QStringLiteral("BBQuitter")) + QPoint(-7, 3);
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        QCOMPARE(hints->hintPos(), f->form->mapToGlobal(at) + QPoint(0, HintManager::kHintOffsetY));
        QWidget* window = hintWindow();
        QVERIFY(window);
        const QImage image = window->grab().toImage();
        QCOMPARE(image.pixelColor(1, 1), platform::clInfoBk());
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), platform::clInfoBk());
    }

    void hidesAfterItsTimeAndStaysHiddenOnTheSameControl() {
        const QPoint at = centreOf(QStringLiteral("Marque"));
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!hints->hintVisible(), HintManager::kHintHidePause + 3000);
        moveTo(at + QPoint(3, 1));
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!hints->hintVisible());
        // Straight on to a neighbour: a hint has shown, so no pause.
        moveTo(centreOf(QStringLiteral("Voisin")));
        QVERIFY(hints->hintVisible());
        QCOMPARE(hints->hintText(), QStringLiteral("Voisin"));
    }

    void straightToAnotherHintShowsAtOnceCrossingBareGroundPausesAgain() {
        moveTo(centreOf(QStringLiteral("Marque")));
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        moveTo(centreOf(QStringLiteral("Voisin")));
        QVERIFY(hints->hintVisible());
        QCOMPARE(hints->hintText(), QStringLiteral("Voisin"));
        moveTo(centreOf(QStringLiteral("Marque")));
        QCOMPARE(hints->hintText(), QStringLiteral("Marque"));

        moveTo(kBare);
        QVERIFY(!hints->hintVisible());
        moveTo(centreOf(QStringLiteral("Voisin")));
        QVERIFY(!hints->hintVisible());
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        QCOMPARE(hints->hintText(), QStringLiteral("Voisin"));
    }

    void movingOntoAControlWithoutHintHides() {
        moveTo(centreOf(QStringLiteral("BSolution")));
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        moveTo(centreOf(QStringLiteral("BBAide")));
        QVERIFY(!hints->hintVisible());
    }

    void leavingTheProgramsWindowsHides() {
        moveTo(centreOf(QStringLiteral("BSolution")));
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        QCursor::setPos(f->form->mapToGlobal(QPoint(f->form->width() + 40, f->form->height() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(!hints->hintVisible(), 1000);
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
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
        if (what == QStringLiteral("key")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        } else if (what == QStringLiteral("click")) {
            QTest::mouseClick(f->start, Qt::RightButton);
        } else {
            const QPointF local = f->start->mapFrom(f->form, at);
            QWheelEvent wheel(local, f->form->mapToGlobal(QPointF(at)), {}, QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f->start, &wheel);
        }
        QVERIFY(!hints->hintVisible());
        // And it is the pause again, not an instant show.
        moveTo(at + QPoint(2, 1));
        QVERIFY(!hints->hintVisible());
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
    }

    void noHintWhileADragRuns() {
        f->form->drag().begin(f->piece, f->piece->boundsRect().center());
        const QPoint at = centreOf(QStringLiteral("BBQuitter"));
        moveTo(at);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!hints->hintVisible());
        f->form->drag().cancel();
        moveTo(at + QPoint(1, 1));
        QTRY_VERIFY_WITH_TIMEOUT(hints->hintVisible(), 3000);
    }

private:
    QPoint centreOf(const QString& name) const {
        QObject* c = f->form->FindComponent(name);
        if (auto* w = qobject_cast<QWidget*>(c)) return w->geometry().center();
        if (auto* g = qobject_cast<platform::GraphicControl*>(c)) return g->boundsRect().center();
        return {};
    }
    void moveTo(const QPoint& formPoint) { QTest::mouseMove(f->form, formPoint); }

    HintManager* hints = nullptr;
    std::unique_ptr<WindowedForm> f;
};

QTEST_MAIN(TestHints)

#include "tst_hints.moc"
