// Hints on the main window: the pointer rests on every control and every
// piece, and exactly three controls ever show a hint; the start button shows
// none while a game runs, the move counter never.

#include <QTest>
#include <memory>

#include "tests/support/application.h"
#include "tests/support/hints.h"
#include "platform/button.h"
#include "platform/hint_manager.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "support_form1.h"

using kavro::TForm1;
using platform::HintManager;

namespace {

// A place of the window where only the board's frame lies.
const QPoint kBare(350, 200);

}  // namespace

class TestForm1Hints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { hints = new HintManager(this); }
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        form->Timer1->stop();
        moveTo(kBare);
        hints->cancelHint();
    }
    void cleanup() { form.reset(); }

    void restingOnEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("level");
        // Points where the control is the one on top. The disks are looked at
        // on a tower of six, where every one of them shows.
        QTest::newRow("BBQuitter") << "BBQuitter" << QPoint(480, 294) << "Quitter le jeu" << 3;
        QTest::newRow("BDemarrer")
            << "BDemarrer" << QPoint(47, 294) << "Commencer une nouvelle partie" << 3;
        QTest::newRow("BSolution")
            << "BSolution" << QPoint(372, 294) << "Choisissez la vitesse et validez" << 3;
        QTest::newRow("BBAide") << "BBAide" << QPoint(264, 294) << "" << 3;
        QTest::newRow("BAbandon, disabled") << "BAbandon" << QPoint(155, 294) << "" << 3;
        QTest::newRow("SpinEdit1, text") << "SpinEdit1" << QPoint(490, 29) << "" << 3;
        QTest::newRow("SpinEdit1, arrow") << "SpinEdit1" << QPoint(508, 22) << "" << 3;
        QTest::newRow("Label_Essais") << "Label_Essais" << QPoint(177, 27) << "" << 3;
        QTest::newRow("Label1") << "Label1" << QPoint(90, 29) << "" << 3;
        QTest::newRow("Label3") << "Label3" << QPoint(390, 29) << "" << 3;
        QTest::newRow("Image2") << "Image2" << QPoint(268, 30) << "" << 3;
        QTest::newRow("Bevel1") << "Bevel1" << QPoint(230, 30) << "" << 3;
        QTest::newRow("Bevel4") << "Bevel4" << QPoint(246, 30) << "" << 3;
        QTest::newRow("Bevel2") << "Bevel2" << QPoint(205, 30) << "" << 3;
        QTest::newRow("Bevel3") << "Bevel3" << kBare << "" << 3;
        QTest::newRow("Shape1") << "Shape1" << QPoint(80, 79) << "" << 6;
        QTest::newRow("Shape2") << "Shape2" << QPoint(264, 150) << "" << 3;
        QTest::newRow("Shape3") << "Shape3" << QPoint(448, 150) << "" << 3;
        QTest::newRow("A") << "A" << QPoint(80, 96) << "" << 6;
        QTest::newRow("B") << "B" << QPoint(80, 120) << "" << 6;
        QTest::newRow("C") << "C" << QPoint(80, 144) << "" << 6;
        QTest::newRow("D") << "D" << QPoint(80, 168) << "" << 6;
        QTest::newRow("E") << "E" << QPoint(80, 192) << "" << 6;
        QTest::newRow("F") << "F" << QPoint(80, 216) << "" << 6;
        QTest::newRow("L") << "L" << QPoint(80, 240) << "" << 6;
        QTest::newRow("M") << "M" << QPoint(264, 240) << "" << 3;
        QTest::newRow("R") << "R" << QPoint(448, 240) << "" << 3;
    }
    void restingOnEveryControl() {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        QFETCH(QString, hint);
        QFETCH(int, level);
        form->SpinEdit1->setValue(level);
        QCOMPARE(int(form->game().Niveau()), level);
        // The point lies on that control.
        QObject* o = form->FindComponent(control);
        if (auto* w = qobject_cast<QWidget*>(o)) {
            QCOMPARE(form->childAt(at), w);
        } else {
            QCOMPARE(topmostAt(at), qobject_cast<platform::GraphicControl*>(o));
            QVERIFY(!form->childAt(at));
        }

        moveTo(at);
        QVERIFY(!kavro::test::HintShown());  // never before the pause
        if (hint.isEmpty()) {
            QTest::qWait(HintManager::kHintPause + 300);
            QVERIFY(!kavro::test::HintShown());
            QVERIFY(!HintManager::hintTargetAt(form.get(), form->mapToGlobal(at)).control);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), 3000);
            QCOMPARE(kavro::test::HintText(), hint);
            QCOMPARE(hints->hintControl(), qobject_cast<QWidget*>(o));
            QVERIFY(kavro::test::HintJustBelow(form->mapToGlobal(at)));
        }
    }

    void startButtonShowsNoneDuringAGame() {
        const QPoint at(47, 294);
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), 3000);
        kavro::test::click(form->BDemarrer);  // the click hides it
        QVERIFY(form->game().En_Jeu());
        QVERIFY(!kavro::test::HintShown());

        moveTo(kBare);
        moveTo(at);
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!kavro::test::HintShown());
        QVERIFY(!HintManager::hintTargetAt(form.get(), form->mapToGlobal(at)).control);

        // The abandon button, enabled now, has none of its own either.
        moveTo(QPoint(155, 294));
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!kavro::test::HintShown());

        // After the game the start button's hint is back.
        kavro::test::click(form->BAbandon);
        moveTo(kBare);
        moveTo(at);
        QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), 3000);
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Commencer une nouvelle partie"));
    }

    void counterShowsNoneWithACount() {
        kavro::test::click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}, {'A', 'B'}}));
        QCOMPARE(form->Label_Essais->Caption(), QStringLiteral("3"));
        for (int x = 176; x < form->Label_Essais->boundsRect().right(); x += 3) {
            QVERIFY(
                !HintManager::hintTargetAt(form.get(), form->mapToGlobal(QPoint(x, 28))).control);
        }
        moveTo(QPoint(179, 28));
        QTest::qWait(HintManager::kHintPause + 300);
        QVERIFY(!kavro::test::HintShown());
    }

    void fromOneHintStraightToAnother() {
        moveTo(QPoint(480, 294));
        QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), 3000);
        // BSolution lies 11 pixels left of BBQuitter, over bare window: the
        // pause comes back on the way.
        moveTo(QPoint(430, 294));
        QVERIFY(!kavro::test::HintShown());
        moveTo(QPoint(372, 294));
        QVERIFY(!kavro::test::HintShown());
        QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), 3000);
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Choisissez la vitesse et validez"));
        // Straight on to BBQuitter with no bare place between: at once, as
        // soon as the move has been handled, well before the pause.
        moveTo(QPoint(480, 294));
        QTRY_VERIFY_WITH_TIMEOUT(kavro::test::HintShown(), HintManager::kHintPause / 5);
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Quitter le jeu"));
    }

private:
    // The topmost visible graphic control at `p`, enabled or not.
    platform::GraphicControl* topmostAt(const QPoint& p) const {
        const auto& controls = form->graphicControls();
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if ((*it)->Visible() && (*it)->boundsRect().contains(p)) return *it;
        return nullptr;
    }
    void moveTo(const QPoint& p) { QTest::mouseMove(form.get(), p); }

    HintManager* hints = nullptr;
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Hints)
#include "tst_form1_hints.moc"
