// The solution window as a screen reader finds it: every control by a
// French name and its role, the counter and the move in words readable as
// they change.

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

#include "platform/font.h"
#include "companion/solution_window.h"
#include "companion/tower_view.h"

using companion::SolutionWindow;

// Checks the solution window through Qt's accessibility interfaces, the objects a screen reader
// queries, rather than through the widgets themselves.
class TstSolutionAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setFont(platform::windowFont()); }

    void everyControlHasAFrenchNameAndRole() {
        // Three disks make 2^3 − 1 = 7 moves, hence the total in "Coup 0 / 7".
        SolutionWindow w(3);
        // With a manual clock no timer runs and only advance() moves play time, so the step below
        // lands at a known moment.
        w.player().setManualClock(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One row per control: the object found by its object name, then the role and accessible
        // name expected for it.
        struct Expected {
            QObject* object;
            QAccessible::Role role;
            QString name;
        };
        const std::vector<Expected> expected{
            {w.findChild<QSlider*>("Vitesse"), QAccessible::Slider, "Vitesse"},
            {w.findChild<QLabel*>("NomVitesse"), QAccessible::StaticText, "Moyenne"},
            {w.findChild<QLabel*>("Compteur"), QAccessible::StaticText, "Coup 0 / 7"},
            {w.findChild<QLabel*>("Etat"), QAccessible::StaticText,
             "Choisissez la vitesse et validez."},
            {w.findChild<QPushButton*>("Valider"), QAccessible::Button, "Valider"},
            {w.findChild<QPushButton*>("Pause"), QAccessible::Button, "Pause"},
            {w.findChild<QPushButton*>("PasAPas"), QAccessible::Button,
             QString::fromUtf8("Pas à pas")},
            {w.findChild<QPushButton*>("Recommencer"), QAccessible::Button, "Recommencer"},
            {w.findChild<QPushButton*>("Fermer"), QAccessible::Button, "Fermer"},
            {&w.towerView(), QAccessible::Client, "Plateau"},
        };
        // A missing child fails at QVERIFY(e.object) before its interface is queried.
        for (const Expected& e : expected) {
            QVERIFY(e.object);
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(e.object);
            QVERIFY(element);
            QCOMPARE(element->role(), e.role);
            QCOMPARE(element->text(QAccessible::Name), e.name);
        }
        // This interface is kept and read again after the step, so it must report the label's new
        // text, not a copy taken now.
        auto* counter = QAccessible::queryAccessibleInterface(w.findChild<QLabel*>("Compteur"));
        QCOMPARE(counter->text(QAccessible::Description),
                 QString::fromUtf8("Coups joués sur le total"));
        QAccessibleInterface* speed =
            QAccessible::queryAccessibleInterface(w.findChild<QSlider*>("Vitesse"));
        // The slider must expose a value interface, not only a name, so its position can be read
        // and set.
        QVERIFY(speed->valueInterface());

        // One step: the counter and the move in words read the new state.
        w.findChild<QPushButton*>("PasAPas")->click();
        // A step plays one move, then pauses; 60000 ms is far past the 800 ms a move takes at the
        // starting speed, so the move has landed and no second one starts.
        w.player().advance(60000);
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Coup 1 / 7"));
        auto* move = QAccessible::queryAccessibleInterface(w.findChild<QLabel*>("Etat"));
        // The accessible name must match whatever the label shows after the step.
        QCOMPARE(move->text(QAccessible::Name), w.findChild<QLabel*>("Etat")->text());
        QCOMPARE(move->text(QAccessible::Description), QStringLiteral("Coup en cours"));
    }
};

QTEST_MAIN(TstSolutionAccessible)
#include "tst_solution_accessible.moc"
