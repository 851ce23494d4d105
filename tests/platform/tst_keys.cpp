// The form's keyboard: the first focus, the tab order, the accelerators.

#include <QTest>

#include "support_windowed_form.h"

using kavro::test::WindowedForm;

namespace {

// Presses a key where Qt would deliver it: the focused control.
void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString()) {
    // The focused widget is looked up on every call, so after a press that moves the focus, the
    // next press goes to the new control. QVERIFY returns only from this helper: a missing focus
    // fails the test, but the caller keeps running.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    // sendEvent delivers both events at once, without the event queue. Any click, close query or
    // focus move is therefore done by the time press returns, and the counters can be checked
    // straight away.
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

}  // namespace

// Each slot gets a fresh WindowedForm from init, which cleanup releases. Tab orders, TabStop
// flags, captions, enabled states and click counters set by one test never carry over to the next.
class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<WindowedForm>(); }
    void cleanup() { f.reset(); }

    // With the form's own tab order, showing it active is expected to put the focus on the quit
    // button.
    void focusStartsOnTheFirstInTabOrder() {
        QVERIFY(f->showActive());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->quit));
    }

    // Each row pairs a key code with the text a keyboard would send along with it, so the control
    // sees a complete key event.
    void enterOrSpaceAtOnceAsksTheCloseQuestion_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
        QTest::newRow("Space") << int(Qt::Key_Space) << " ";
    }
    // The focus starts on the quit button, yet the key must raise exactly one close query and
    // count no quit click. The close question is asked in place of the button's own click.
    void enterOrSpaceAtOnceAsksTheCloseQuestion() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QVERIFY(f->showActive());
        press(key, {}, text);
        QCOMPARE(f->closeQueries, 1);
        QCOMPARE(f->quitClicks, 0);
    }

    // Escape and F1 are pressed twice: once on the first focused control and once in the spin
    // selector. Every counter must stay at zero, no change may be recorded, and the form must stay
    // shown.
    void escapeAndF1PressNothing() {
        QVERIFY(f->showActive());
        press(Qt::Key_Escape);
        press(Qt::Key_F1);
        f->spin->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Escape);
        press(Qt::Key_F1);
        QCOMPARE(f->closeQueries, 0);
        QCOMPARE(f->startClicks + f->quitClicks + f->helpClicks + f->solutionClicks, 0);
        QVERIFY(f->changes.isEmpty());
        QVERIFY(f->form->isVisible());
    }

    void firstFocusFollowsTabOrderNotCreationOrder() {
        // Reverse the order: the last made now comes first, and it is disabled.
        int order = 10;
        // Counting down from 10 in the listed order gives abandon 5, solution 6, help 7, spin 8,
        // start 9 and quit 10. Abandon is skipped, so solution, with 6, is expected to get the
        // first focus.
        for (QWidget* w : std::initializer_list<QWidget*>{f->quit, f->start, f->spin, f->help,
                                                          f->solution, f->abandon})
            platform::asWindowedControl(w)->TabOrder = order--;
        QVERIFY(f->showActive());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->solution));
    }

    void firstFocusSkipsWhatCannotTakeIt() {
        // With quit disabled and start hidden, spin is the first control that can take the focus.
        // Entering it is expected to select its whole text, the value 3.
        f->quit->setEnabled(false);
        f->start->setVisible(false);
        QVERIFY(f->showActive());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->spin));
        QCOMPARE(f->spin->selectedText(), QStringLiteral("3"));
    }

    void tabWalksTheEnabledControlsInTabOrder() {
        QVERIFY(f->showActive());
        // Starting from quit, Tab visits start, spin, help and solution, then wraps to quit and
        // start. Abandon is not yet enabled, so it never appears in the round.
        const QList<QWidget*> forward = {f->start,    f->spin, f->help,
                                         f->solution, f->quit, f->start};
        for (QWidget* expected : forward) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // Shift+Tab from start walks the same round backwards: quit, solution, help, spin.
        const QList<QWidget*> backward = {f->quit, f->solution, f->help, f->spin};
        for (QWidget* expected : backward) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // Enabling the abandon button puts it in the round, after the solution button.
        f->abandon->setEnabled(true);
        // The focus is put on solution directly, so the next Tab shows where the newly enabled
        // abandon button sits.
        f->solution->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->abandon));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->quit));
    }

    void tabFollowsTabOrderNotCreationOrder() {
        // Reversed, and the help button no tab stop: Tab passes it by.
        int order = 10;
        // The same countdown puts the order at solution 6, help 7, spin 8, start 9, quit 10, with
        // abandon 5 but disabled. With help also left out, the round is solution, spin, start,
        // quit and back to solution.
        for (QWidget* w : std::initializer_list<QWidget*>{f->quit, f->start, f->spin, f->help,
                                                          f->solution, f->abandon})
            platform::asWindowedControl(w)->TabOrder = order--;
        f->help->TabStop = false;
        QVERIFY(f->showActive());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->solution));
        const QList<QWidget*> forward = {f->spin, f->start, f->quit, f->solution};
        for (QWidget* expected : forward) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // From solution, Shift+Tab wraps back to quit, the last control in the round.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->quit));
        // It still takes the focus otherwise.
        f->help->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->help));
    }

    // A Tab that carries text is sent to the spin selector. It must act only as navigation: the
    // value stays 3, no beep sounds, and the focus moves on to help, the next in the default
    // order.
    void tabFromTheSelectorSelectsNothingTypedAndMovesOn() {
        QVERIFY(f->showActive());
        f->spin->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab, {}, QStringLiteral("\t"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->help));
        QCOMPARE(f->spin->Text(), QStringLiteral("3"));
        QCOMPARE(kavro::test::beeps(), 0);
    }

    // Each row gives the component name of the control to focus, the key, its modifiers as an int,
    // the key's text, and the component expected to be clicked once. An empty name means nothing
    // is clicked, and Form1 stands for the close query. The last column is the expected number of
    // beeps.
    void accelerators_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("beeps");
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        // On a button, a letter works alone, with Alt or with Shift. The rows expect J to press
        // BDemarrer, S BSolution, A BBAide and F the close question.
        QTest::newRow("Alt+J") << "BBAide" << int(Qt::Key_J) << alt << "j"
                               << "BDemarrer" << 0;
        QTest::newRow("J alone") << "BBAide" << int(Qt::Key_J) << 0 << "j"
                                 << "BDemarrer" << 0;
        QTest::newRow("Shift+J") << "BBAide" << int(Qt::Key_J) << shift << "J"
                                 << "BDemarrer" << 0;
        QTest::newRow("S alone") << "BDemarrer" << int(Qt::Key_S) << 0 << "s"
                                 << "BSolution" << 0;
        QTest::newRow("A alone") << "BSolution" << int(Qt::Key_A) << 0 << "a"
                                 << "BBAide" << 0;
        QTest::newRow("F: close question") << "BSolution" << int(Qt::Key_F) << 0 << "f"
                                           << "Form1" << 0;
        // In the selector a bare letter counts as typed input: nothing is pressed and one beep is
        // expected. Alt+J still reaches BDemarrer from there.
        QTest::newRow("J in the selector") << "SpinEdit1" << int(Qt::Key_J) << 0 << "j"
                                           << "" << 1;
        QTest::newRow("Alt+J in the selector") << "SpinEdit1" << int(Qt::Key_J) << alt << "j"
                                               << "BDemarrer" << 0;
        // For the B rows, nothing may be pressed and no beep may sound, whether or not Alt is
        // held.
        QTest::newRow("Alt+B, disabled") << "BBAide" << int(Qt::Key_B) << alt << "b"
                                         << "" << 0;
        QTest::newRow("B, disabled") << "BBAide" << int(Qt::Key_B) << 0 << "b"
                                     << "" << 0;
        // The Ctrl+J and Q rows also expect no click and no beep.
        QTest::newRow("Ctrl+J") << "BBAide" << int(Qt::Key_J) << int(Qt::ControlModifier) << "\x0a"
                                << "" << 0;
        QTest::newRow("no such letter") << "BBAide" << int(Qt::Key_Q) << 0 << "q"
                                        << "" << 0;
    }
    void accelerators() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, pressed);
        QFETCH(int, beeps);
        QVERIFY(f->showActive());
        // The control is found by the row's component name, and the cast must give a widget before
        // the focus is set on it.
        auto* target = qobject_cast<QWidget*>(f->form->FindComponent(focus));
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        // The beep count is reset after the focus is set and before the key is sent, so only beeps
        // caused by the key itself are counted.
        kavro::test::resetBeeps();
        press(key, Qt::KeyboardModifiers(modifiers), text);

        // The counters are copied after the press. Each entry must be 1 if it is the row's pressed
        // name and 0 otherwise, so an empty pressed name requires every counter to be zero.
        const QMap<QString, int> counts = {
            {"BDemarrer", f->startClicks}, {"BSolution", f->solutionClicks},
            {"BBAide", f->helpClicks},     {"BAbandon", f->abandonClicks},
            {"BBQuitter", f->quitClicks},  {"Form1", f->closeQueries}};
        for (auto it = counts.begin(); it != counts.end(); ++it)
            QCOMPARE(it.value(), it.key() == pressed ? 1 : 0);
        QCOMPARE(kavro::test::beeps(), beeps);
        // The selector's text must stay 3 in every row, including the ones that focus it and type
        // a letter.
        QCOMPARE(f->spin->Text(), QStringLiteral("3"));
        // The accelerator presses; it does not move the focus.
        QCOMPARE(QApplication::focusWidget(), target);
    }

    void acceleratorFollowsACaptionChange() {
        QVERIFY(f->showActive());
        // The accelerator follows the current caption. After the change, J must no longer press
        // start, and Alt+R must.
        f->start->setCaption(QStringLiteral("&Rejouer"));
        f->help->setFocus(Qt::TabFocusReason);
        press(Qt::Key_J, {}, QStringLiteral("j"));
        QCOMPARE(f->startClicks, 0);
        press(Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
        QCOMPARE(f->startClicks, 1);
    }

    void heldLetterPressesOnce() {
        QVERIFY(f->showActive());
        f->help->setFocus(Qt::TabFocusReason);
        // A first press and two auto-repeat presses of S (the last argument, true, marks a repeat)
        // are sent to help. Only the first may click solution.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), true);
        QApplication::sendEvent(f->help, &first);
        QApplication::sendEvent(f->help, &repeat);
        QApplication::sendEvent(f->help, &repeat);
        QCOMPARE(f->solutionClicks, 1);
    }

    void focusLeavingADisabledControlGoesOnInTabOrder() {
        // Tab order the reverse of creation order: solution, help, selector...
        int order = 10;
        // The countdown puts solution at 6 and help at 7; abandon, at 5, is disabled. Disabling
        // the focused solution button is expected to pass the focus to help.
        for (QWidget* w : std::initializer_list<QWidget*>{f->quit, f->start, f->spin, f->help,
                                                          f->solution, f->abandon})
            platform::asWindowedControl(w)->TabOrder = order--;
        QVERIFY(f->showActive());
        f->solution->setFocus(Qt::TabFocusReason);
        f->solution->setEnabled(false);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->help));
    }

private:
    std::unique_ptr<WindowedForm> f;
};

int main(int argc, char** argv) {
    // The application object is built before qExec, because the slots create and show widgets.
    kavro::test::CatchingApplication app(argc, argv);
    TestKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keys.moc"
