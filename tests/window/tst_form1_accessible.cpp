// The main window as Qt's accessibility offers it to a screen reader, read
// in the program itself: the elements, their names, roles, values and
// descriptions, and the events that tell of a change (the announcements
// among them). The same facts read through the desktop's accessibility bus
// are tests/window/accessibility_bus_test.sh's.
//
// Qt sends accessibility events only while its platform's accessibility is
// on, which a screen reader's bus turns on; here the test turns it on itself
// through Qt's platform interface, where its headers are installed, and
// checks the events. Without them the events go unchecked.

#include <QAccessible>
#include <QTest>
#include <QtTest/qtestaccessible.h>
#include <memory>
#ifdef KAVRO_TEST_QPA
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

#include "tests/support/application.h"
#include "platform/bevel.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/spin_edit.h"
#include "support_form1.h"
#include "window/announcer.h"
#include "window/keyboard_moves.h"
#include "window/piece_shape.h"

using kavro::test::pressKey;
using kavro::TForm1;
using kavro::test::DialogRecorder;

namespace {

QAccessibleInterface* elementOf(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString descriptionOf(QObject* o) {
    return elementOf(o)->text(QAccessible::Description);
}

// The events of one kind that the element of `o` raised since the last clear.
int eventsFor(QObject* o, QAccessible::Event type) {
    int n = 0;
    for (const QAccessibleEvent* e : QTestAccessibility::events())
        if (e->type() == type && e->object() == o) ++n;
    return n;
}

void pressBase(char base) {
    const int key = base == 'L' ? Qt::Key_1 : base == 'M' ? Qt::Key_2 : Qt::Key_3;
    pressKey(key, {}, QString(QChar('1' + (key - Qt::Key_1))));
}

}  // namespace

// Qt's recorder keeps a copy of every event and forgets them on
// clearEvents() without freeing them: they are freed here.
static void clearAccessibleEvents() {
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

class TestForm1Accessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QTestAccessibility::initialize();
#ifdef KAVRO_TEST_QPA
        if (QPlatformAccessibility* platform =
                QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
#endif
        eventsSeen = QAccessible::isActive();
        if (!eventsSeen) qWarning("Qt's accessibility is off: its events go unchecked");
        platform::setBeepSink([] {});
    }
    void cleanupTestCase() {
        platform::setBeepSink({});
        QTestAccessibility::cleanup();
    }
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        clearAccessibleEvents();
    }
    void cleanup() {
        form.reset();
        clearAccessibleEvents();
    }

    // Every element in reading order: the header, the board, the buttons
    // from left to right, then the announcements. The emblem is decoration
    // and is left out, as are the labels that name the counter and selector.
    void theWindowOffersItsElementsInReadingOrder() {
        QAccessibleInterface* window = elementOf(form.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), form->windowTitle());
        struct Expected {
            QAccessible::Role role;
            QString name;
        };
        const std::vector<Expected> expected{
            {QAccessible::StaticText, "Nombre d'essais : aucun"},
            {QAccessible::SpinBox, "Nombre de disques"},
            {QAccessible::Grouping, "Base de gauche"},
            {QAccessible::Grouping, "Base du milieu"},
            {QAccessible::Grouping, "Base de droite"},
            {QAccessible::Button, "Jouer"},
            {QAccessible::Button, "Abandonner"},
            {QAccessible::Button, "Aide"},
            {QAccessible::Button, "Solution"},
            {QAccessible::Button, "Fermer"},
            {QAccessible::Notification, ""},
        };
        QCOMPARE(window->childCount(), int(expected.size()));
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QVERIFY(child);
            QCOMPARE(child->role(), expected[std::size_t(i)].role);
            QCOMPARE(child->text(QAccessible::Name), expected[std::size_t(i)].name);
            QCOMPARE(child->parent(), window);
            QCOMPARE(window->indexOfChild(child), i);
        }
        QCOMPARE(window->indexOfChild(elementOf(form->Image2)), -1);
        QCOMPARE(descriptionOf(form->BDemarrer), QStringLiteral("Commencer une nouvelle partie"));
        QCOMPARE(descriptionOf(form->BBQuitter), QStringLiteral("Quitter le jeu"));
    }

    // Each element lies where the player sees it.
    void theElementsLieWhereTheyAreDrawn() {
        QAccessibleInterface* window = elementOf(form.get());
        const auto global = [this](const QRect& r) {
            return QRect(form->mapToGlobal(r.topLeft()), r.size());
        };
        QCOMPARE(elementOf(form->M)->rect(), global(form->M->boundsRect()));
        QCOMPARE(elementOf(form->Label_Essais)->rect(),
                 global(form->Label1->boundsRect() | form->Label_Essais->boundsRect()));
        for (QObject* o : std::initializer_list<QObject*>{form->L, form->R, form->BAbandon,
                                                          form->SpinEdit1, form->Label_Essais}) {
            const QPoint middle = elementOf(o)->rect().center();
            QCOMPARE(window->childAt(middle.x(), middle.y()), elementOf(o));
        }
    }

    void theSelectorIsASpinBoxFromThreeToSix() {
        QAccessibleInterface* selector = elementOf(form->SpinEdit1);
        QAccessibleValueInterface* value = selector->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 3);
        QCOMPARE(value->minimumValue().toInt(), 3);
        QCOMPARE(value->maximumValue().toInt(), 6);
        QCOMPARE(value->minimumStepSize().toInt(), 1);
        QVERIFY(selector->textInterface());
        QCOMPARE(selector->textInterface()->text(0, 1), QStringLiteral("3"));

        // Set through the screen reader, as an arrow would: the level changes.
        value->setCurrentValue(5);
        QCOMPARE(form->game().Niveau(), 5);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("5"));
        if (eventsSeen) QVERIFY(eventsFor(form->SpinEdit1, QAccessible::ValueChanged) >= 1);
        QCOMPARE(descriptionOf(form->L), QStringLiteral("rouge, jaune, vert, bleu, fuchsia, violet")
                                             .section(", ", 1));
        value->setCurrentValue(9);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("6"));

        // During a game the selector takes nothing, from anyone.
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        value->setCurrentValue(4);
        QCOMPARE(form->game().Niveau(), 6);
        QVERIFY(selector->state().disabled);
    }

    void basesListTheirDisksBottomFirst() {
        QCOMPARE(descriptionOf(form->L), QStringLiteral("bleu, fuchsia, violet"));
        QCOMPARE(descriptionOf(form->M), QStringLiteral("vide"));
        QCOMPARE(descriptionOf(form->R), QStringLiteral("vide"));
        QCOMPARE(elementOf(form->M)->text(QAccessible::Accelerator), QStringLiteral("2"));

        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        clearAccessibleEvents();
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}}));
        QCOMPARE(descriptionOf(form->L), QStringLiteral("bleu"));
        QCOMPARE(descriptionOf(form->M), QStringLiteral("fuchsia"));
        QCOMPARE(descriptionOf(form->R), QStringLiteral("violet"));
        // Each change said once, by the bases it concerns only.
        if (!eventsSeen) return;
        QCOMPARE(eventsFor(form->L, QAccessible::DescriptionChanged), 2);
        QCOMPARE(eventsFor(form->M, QAccessible::DescriptionChanged), 1);
        QCOMPARE(eventsFor(form->R, QAccessible::DescriptionChanged), 1);
    }

    void theCounterReadsItsValue() {
        QAccessibleInterface* counter = elementOf(form->Label_Essais);
        QCOMPARE(counter->valueInterface()->currentValue().toInt(), 0);
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}, {'B', 'M'}, {'A', 'B'}}));
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Nombre d'essais : 3"));
        QCOMPARE(counter->valueInterface()->currentValue().toInt(), 3);
        if (!eventsSeen) return;
        QCOMPARE(eventsFor(form->Label_Essais, QAccessible::NameChanged), 3);
        QCOMPARE(eventsFor(form->Label_Essais, QAccessible::ValueChanged), 3);
    }

    // Each announcement hides and shows the notification anew with its text,
    // which is how a screen reader comes to speak it.
    void picksPutsMovesAndRefusalsAreAnnounced() {
        kavro::Announcer* announcer = form->announcer();
        QAccessibleInterface* element = elementOf(announcer);
        QCOMPARE(element->role(), QAccessible::Notification);
        QVERIFY(element->state().invisible);

        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        struct Step {
            char base;
            QString said;
        };
        const std::vector<Step> steps{
            {'L', "Disque violet pris sur la base de gauche."},
            {'L', "Disque violet reposé sur la base de gauche."},
            {'L', "Disque violet pris sur la base de gauche."},
            {'R', "Disque violet posé sur la base de droite. Nombre d'essais : 1."},
            {'L', "Disque fuchsia pris sur la base de gauche."},
            {'R', "Impossible : le disque fuchsia ne va pas sur le disque violet. Il reste sur la "
                  "base de gauche."},
            {'M', "Aucun disque à prendre sur la base du milieu."},
        };
        for (const Step& step : steps) {
            clearAccessibleEvents();
            pressBase(step.base);
            QCOMPARE(element->text(QAccessible::Name), step.said);
            QVERIFY(!element->state().invisible);
            if (!eventsSeen) continue;
            QCOMPARE(eventsFor(announcer, QAccessible::NameChanged), 1);
            QCOMPARE(eventsFor(announcer, QAccessible::ObjectShow), 1);
            // The name is new before the element shows again.
            const auto events = QTestAccessibility::events();
            int nameAt = -1, showAt = -1;
            for (int i = 0; i < events.size(); ++i) {
                if (events[i]->object() != announcer) continue;
                if (events[i]->type() == QAccessible::NameChanged) nameAt = i;
                if (events[i]->type() == QAccessible::ObjectShow) showAt = i;
            }
            QVERIFY(nameAt < showAt);
        }
    }

    // The result of a game is a dialog, read as one, with its text.
    void theResultIsReadAsADialog() {
        DialogRecorder dialogs;
        QAccessible::Role role = QAccessible::NoRole;
        QString heard;
        dialogs.before = [&](platform::MessageDialog& dialog) {
            QAccessibleInterface* element = elementOf(&dialog);
            role = element->role();
            heard = element->text(QAccessible::Name) + ' ' +
                    element->text(QAccessible::Description);
            for (int i = 0; i < element->childCount(); ++i)
                heard += ' ' + element->child(i)->text(QAccessible::Name);
        };
        pressKey(Qt::Key_J, {}, QStringLiteral("j"));
        QVERIFY(kavro::test::play(*form, kavro::test::shortestGame(3)));
        QCOMPARE(dialogs.seen.size(), size_t(1));
        QVERIFY2(role == QAccessible::Dialog || role == QAccessible::AlertMessage,
                 qPrintable(QString::number(role)));
        QVERIFY2(heard.contains(QStringLiteral("BRAVO")), qPrintable(heard));
        QVERIFY2(heard.contains(QStringLiteral("Information")), qPrintable(heard));
    }

private:
    std::unique_ptr<TForm1> form;
    bool eventsSeen = false;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Accessible)
#include "tst_form1_accessible.moc"
