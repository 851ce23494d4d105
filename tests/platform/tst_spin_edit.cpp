// The level selector: value from text, steps and clamping, the change
// handler's contract, the refused editor, the arrows held down.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "tests/support/application.h"
#include "tests/support/contrast.h"
#include "support_windowed_form.h"

using kavro::test::WindowedForm;

namespace {

// Tests the level selector, a platform::SpinEdit, on a new WindowedForm for every test function
// and data row: init shows the form, focuses the field and clears the recorded OnChange texts, the
// beep count and the application's caught list, and cleanup destroys the form. Data rows give a
// starting text and an Action, which act turns into a click on an arrow or a key press. As the
// rows show, a text reads as its whole number or, failing that, as 3; steps stay between 3 and 6;
// OnChange runs once for each real change of the text. Errors thrown by OnChange are checked for
// where they surface, and the drawing tests grab the field and measure the grey of its pixels.
enum class Action { UpArrow, DownArrow, UpKey, DownKey };

// Arrow actions click the centre of the button's rectangle, so one press and one release on it;
// key actions send one press and release of Up or Down straight to the field.
void act(platform::SpinEdit* spin, Action a) {
    switch (a) {
        case Action::UpArrow:
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upButtonRect().center());
            break;
        case Action::DownArrow:
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downButtonRect().center());
            break;
        case Action::UpKey:
            QTest::keyClick(spin, Qt::Key_Up);
            break;
        case Action::DownKey:
            QTest::keyClick(spin, Qt::Key_Down);
            break;
    }
}

// The colour of the darkest pixel inside `r` of `image`.
int darkest(const QImage& image, const QRect& r) {
    // Starts at 255, the lightest value qGray gives, so a rectangle with no pixels reads as 255;
    // both ends of each range are included.
    int best = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) best = std::min(best, qGray(image.pixel(x, y)));
    return best;
}

}  // namespace

// Lets QTest::addColumn<Action> and QFETCH carry an Action in data rows.
Q_DECLARE_METATYPE(Action)

class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    // A new form for each row means no text, handler or focus carries over from the test before;
    // the field starts at "3".
    void init() {
        f = std::make_unique<WindowedForm>();
        QVERIFY(f->showActive());
        f->spin->setFocus(Qt::OtherFocusReason);
        f->changes.clear();
        kavro::test::resetBeeps();
        app()->caught.clear();
    }
    // Destroying the form also drops any OnChange a test set.
    void cleanup() { f.reset(); }

    // "4.5" reads as 3 like letters do, as it is not a whole number; "9" and "-1" are kept though
    // outside 3..6.
    void valueReadsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digit") << "5" << 5;
        QTest::newRow("empty reads as MinValue") << "" << 3;
        QTest::newRow("letters read as MinValue") << "x" << 3;
        QTest::newRow("not clamped on reading") << "9" << 9;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("not a whole number") << "4.5" << 3;
    }
    void valueReadsTheText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        f->spin->setText(text);
        QCOMPARE(f->spin->Value(), value);
    }

    // At an end (6 up, 3 down) the text stays and OnChange does not run. Empty text steps from its
    // reading of 3: up writes 4, down writes "3", which is still a change from empty. Out-of-range
    // text is clamped, not stepped: 9 up gives 6, 1 down gives 3.
    void stepsAndClamping_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("after");
        QTest::newRow("3 up arrow") << "3" << Action::UpArrow << "4";
        QTest::newRow("5 down arrow") << "5" << Action::DownArrow << "4";
        QTest::newRow("4 Up key") << "4" << Action::UpKey << "5";
        QTest::newRow("4 Down key") << "4" << Action::DownKey << "3";
        QTest::newRow("6 up arrow: nothing") << "6" << Action::UpArrow << "6";
        QTest::newRow("6 Up key: nothing") << "6" << Action::UpKey << "6";
        QTest::newRow("3 down arrow: nothing") << "3" << Action::DownArrow << "3";
        QTest::newRow("3 Down key: nothing") << "3" << Action::DownKey << "3";
        QTest::newRow("empty up arrow") << "" << Action::UpArrow << "4";
        QTest::newRow("empty down arrow") << "" << Action::DownArrow << "3";
        QTest::newRow("empty Up key") << "" << Action::UpKey << "4";
        QTest::newRow("9 up clamps to 6") << "9" << Action::UpArrow << "6";
        QTest::newRow("1 down clamps to 3") << "1" << Action::DownArrow << "3";
    }
    void stepsAndClamping() {
        QFETCH(QString, before);
        QFETCH(Action, action);
        QFETCH(QString, after);
        // The write itself may run OnChange, so the list is cleared afterwards to keep only what
        // the action caused.
        f->spin->setText(before);
        f->changes.clear();
        act(f->spin, action);
        QCOMPARE(f->spin->Text(), after);
        // One OnChange per change of the text, none when it stays.
        const QStringList expected = after == before ? QStringList() : QStringList{after};
        QCOMPARE(f->changes, expected);
    }

    // Traced: "3" to "4" runs the handler once, and its own write of the same text adds no call;
    // writing "4" again and setValue(4) add none; setValue(10) writes the clamped "6" and makes
    // the second call.
    void programWritesRunOnChangeInsideTheWrite() {
        QString seenInside;
        int calls = 0;
        f->spin->OnChange = [&](QObject* sender) {
            QCOMPARE(sender, static_cast<QObject*>(f->spin));
            seenInside = f->spin->Text();
            ++calls;
            // Writing the same text from inside the handler runs nothing more.
            f->spin->setText(f->spin->Text());
        };
        f->spin->setText(QStringLiteral("4"));
        QCOMPARE(calls, 1);
        QCOMPARE(seenInside, QStringLiteral("4"));
        f->spin->setText(QStringLiteral("4"));
        f->spin->setValue(4);
        QCOMPARE(calls, 1);
        f->spin->setValue(10);
        QCOMPARE(calls, 2);
        QCOMPARE(seenInside, QStringLiteral("6"));
    }

    // A program write is kept as given: "12" is neither shortened nor clamped, unlike setValue's
    // 10 above.
    void programWritesAreNotCut() {
        f->spin->setText(QStringLiteral("12"));
        QCOMPARE(f->spin->Text(), QStringLiteral("12"));
    }

    // From 3 the held arrow steps 4, 5, 6 and then stops at the top with no further OnChange;
    // waiting three intervals there and kRepeatDelay after the release shows no step after 6.
    void heldUpArrowRepeatsAndStops() {
        platform::SpinEdit* spin = f->spin;
        const QPoint up = spin->upButtonRect().center();
        QTest::mousePress(spin, Qt::LeftButton, {}, up);
        QVERIFY(f->changes.isEmpty());  // a press alone steps nothing
        QTRY_COMPARE_WITH_TIMEOUT(spin->Text(), QStringLiteral("6"), 5000);
        QTest::qWait(3 * platform::SpinEdit::kRepeatInterval);
        QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
        QTest::qWait(platform::SpinEdit::kRepeatDelay);
        QCOMPARE(f->changes, (QStringList{"4", "5", "6"}));
        QCOMPARE(spin->Text(), QStringLiteral("6"));
    }

    // The pointer leaves the arrow before the first repeat; a wait past the delay and three
    // intervals then gives no step. Back on the arrow it steps to 5.
    void heldArrowStepsOnlyWhileThePointerIsOnIt() {
        platform::SpinEdit* spin = f->spin;
        const QPoint down = spin->downButtonRect().center();
        const QPoint text(4, spin->height() / 2);
        spin->setText(QStringLiteral("6"));
        f->changes.clear();
        QTest::mousePress(spin, Qt::LeftButton, {}, down);
        QTest::mouseMove(spin, text);
        QTest::qWait(platform::SpinEdit::kRepeatDelay + 3 * platform::SpinEdit::kRepeatInterval);
        QVERIFY(f->changes.isEmpty());
        QTest::mouseMove(spin, down);
        QTRY_COMPARE_WITH_TIMEOUT(spin->Text(), QStringLiteral("5"), 5000);
        QTest::mouseMove(spin, text);
        // Taken once the pointer is off the arrow again, so the wait and the release that follow
        // must add nothing.
        const int stepped = f->changes.size();
        QTest::qWait(3 * platform::SpinEdit::kRepeatInterval);
        // Released away from the arrow: no step of its own.
        QTest::mouseRelease(spin, Qt::LeftButton, {}, text);
        QCOMPARE(f->changes.size(), stepped);
    }

    // The press alone focuses the field and selects the whole text "3"; the step to 4 comes with
    // the release.
    void pressingAnArrowFocusesAndSelects() {
        f->start->setFocus(Qt::OtherFocusReason);
        QVERIFY(!f->spin->hasFocus());
        QTest::mousePress(f->spin, Qt::LeftButton, {}, f->spin->upButtonRect().center());
        QVERIFY(f->spin->hasFocus());
        QCOMPARE(f->spin->selectedText(), QStringLiteral("3"));
        QTest::mouseRelease(f->spin, Qt::LeftButton, {}, f->spin->upButtonRect().center());
        QCOMPARE(f->spin->Text(), QStringLiteral("4"));
    }

    // Every typed key is refused, whether the caret is at the end or the text is selected: Return
    // and Enter included, the text stays "3", no OnChange runs and exactly one beep sounds.
    void typingIsRefusedWithABeep_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("digit 5") << int(Qt::Key_5) << "5" << false;
        QTest::newRow("digit 5 over the selection") << int(Qt::Key_5) << "5" << true;
        QTest::newRow("letter") << int(Qt::Key_Q) << "q" << false;
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << false;
        QTest::newRow("Backspace over the selection") << int(Qt::Key_Backspace) << "\b" << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "\r" << false;
    }
    void typingIsRefusedWithABeep() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        // end(false) puts the caret after the text with nothing selected.
        if (selectAll)
            f->spin->selectAll();
        else
            f->spin->end(false);
        // The event carries its text as a typed key would, and goes straight to the field.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(f->spin, &press);
        QCOMPARE(f->spin->Text(), QStringLiteral("3"));
        QVERIFY(f->changes.isEmpty());
        QCOMPARE(kavro::test::beeps(), 1);
    }

    // Both key families for cut and paste are refused: the text stays "3" and the clipboard still
    // holds "5", so a cut copied nothing either.
    void cutAndPasteAreRefused_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Del") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
        QTest::newRow("Shift+Ins") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    void cutAndPasteAreRefused() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QApplication::clipboard()->setText(QStringLiteral("5"));
        f->spin->selectAll();
        QTest::keyClick(f->spin, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f->spin->Text(), QStringLiteral("3"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5"));
        QVERIFY(f->changes.isEmpty());
    }

    // Only where the platform has a selection clipboard does a middle click paste from it;
    // elsewhere the test is skipped.
    void middleButtonPastesNothing() {
        QClipboard* clipboard = QApplication::clipboard();
        if (!clipboard->supportsSelection()) QSKIP("no selection clipboard on this platform");
        clipboard->setText(QStringLiteral("5"), QClipboard::Selection);
        f->spin->end(false);
        QTest::mouseClick(f->spin, Qt::MiddleButton, {}, QPoint(4, 10));
        QCOMPARE(f->spin->Text(), QStringLiteral("3"));
    }

    // Delete over the selection empties the field and reports the empty text once, while Value
    // still reads 3; the next up arrow then writes 4. The second round shows down from empty
    // writes "3" and reports it.
    void deleteEmptiesAndTheNextArrowWritesAgain() {
        f->spin->selectAll();
        QTest::keyClick(f->spin, Qt::Key_Delete);
        QCOMPARE(f->spin->Text(), QString());
        QCOMPARE(f->changes, QStringList{QString()});
        QCOMPARE(f->spin->Value(), 3);
        act(f->spin, Action::UpArrow);
        QCOMPARE(f->changes, (QStringList{QString(), "4"}));

        f->spin->selectAll();
        QTest::keyClick(f->spin, Qt::Key_Delete);
        act(f->spin, Action::DownArrow);
        QCOMPARE(f->changes, (QStringList{QString(), "4", QString(), "3"}));
    }

    // The handler throws on empty text after recording it; a program write lets the exception
    // reach its caller, the empty text stays, and the application's caught list stays empty.
    void anErrorInOnChangeLeavesTheWrite() {
        f->spin->OnChange = [this](QObject*) {
            f->changes << f->spin->Text();
            bool ok = false;
            f->spin->Text().toInt(&ok);
            if (!ok) throw std::invalid_argument("'' n'est pas une valeur entière correcte");
        };
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f->spin->setText(QString()));
        QCOMPARE(f->changes, QStringList{QString()});
        // The field is sound afterwards: the next arrow writes 4 and reports it.
        act(f->spin, Action::UpArrow);
        QCOMPARE(f->changes, (QStringList{QString(), "4"}));
        QVERIFY(app()->caught.isEmpty());
    }

    // The handler throws only on empty text, so the later "3" brings no second report.
    void anErrorInOnChangeIsReportedInThePlayersEvent() {
        kavro::test::DialogRecorder reports;
        f->spin->OnChange = [this](QObject*) {
            f->changes << f->spin->Text();
            if (f->spin->Text().isEmpty()) throw std::invalid_argument("vide");
        };
        f->spin->selectAll();
        // Handed straight to the field, as the application's notify() hands
        // it: the error is reported there and does not come out of the event.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // Calling event() directly, not through QApplication, shows the field reporting the error
        // itself.
        QObject* field = f->spin;
        bool escaped = false;
        try {
            field->event(&del);
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        // One dialog, whose text is the exception's message with a full stop added.
        QCOMPARE(reports.seen.size(), std::size_t{1});
        QCOMPARE(reports.seen.front().text, QStringLiteral("vide."));
        QCOMPARE(f->changes, QStringList{QString()});
        QCOMPARE(f->spin->Text(), QString());
        act(f->spin, Action::DownArrow);
        QCOMPARE(f->changes, (QStringList{QString(), "3"}));
        QCOMPARE(reports.seen.size(), std::size_t{1});
        QVERIFY(app()->caught.isEmpty());
    }

    // The handler throws at the held arrow's first step; after the report and a further
    // kRepeatDelay no other step has been made, though the button is never released.
    void anErrorInOnChangeStopsAHeldArrow() {
        kavro::test::DialogRecorder reports;
        f->spin->OnChange = [this](QObject*) {
            f->changes << f->spin->Text();
            throw std::runtime_error("boum");
        };
        QTest::mousePress(f->spin, Qt::LeftButton, {}, f->spin->upButtonRect().center());
        QTRY_COMPARE_WITH_TIMEOUT(reports.seen.size(), std::size_t{1}, 5000);
        QTest::qWait(platform::SpinEdit::kRepeatDelay);
        // One step, one error: no error repeated every tenth of a second.
        QCOMPARE(f->changes, QStringList{"4"});
        QCOMPARE(reports.seen.size(), std::size_t{1});
        QVERIFY(app()->caught.isEmpty());
    }

    // The menu's own loop would hold sendEvent, so a zero-delay timer reads it and clicks
    // Supprimer, which closes the menu and lets sendEvent return. The list has no cut or paste
    // entry, and the deletion is reported as one empty text.
    void contextMenuIsFrenchAndItsDeleteClears() {
        f->spin->selectAll();
        QStringList entries;
        QTimer::singleShot(0, this, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* remove = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                QString text = a->text();
                text.remove(u'&');
                entries << text;
                if (text == QStringLiteral("Supprimer")) remove = a;
            }
            QVERIFY(remove && remove->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        });
        const QPoint at(4, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f->spin->mapToGlobal(at));
        QApplication::sendEvent(f->spin, &event);
        // Checked after sendEvent returns, once the timer has read the menu.
        QCOMPARE(entries, (QStringList{"Annuler", "Copier", "Supprimer", "Tout sélectionner"}));
        QCOMPARE(f->spin->Text(), QString());
        QCOMPARE(f->changes, QStringList{QString()});
    }

    // Entering by Tab from start selects the whole text "3".
    void tabbingInSelectsTheText() {
        f->start->setFocus(Qt::OtherFocusReason);
        f->spin->deselect();
        QTest::keyClick(f->start, Qt::Key_Tab);
        QVERIFY(f->spin->hasFocus());
        QCOMPARE(f->spin->selectedText(), QStringLiteral("3"));
    }

    // The arrows are black on the buttons' face where black reads there, as
    // on a light desktop; on a dark desktop's face they are white.
    void arrowsReadOnTheirFaceUnderAnyDesktop_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("light desktop: black") << QApplication::palette() << QColor(Qt::black);
        QTest::newRow("dark desktop: white") << kavro::test::darkPalette() << QColor(Qt::white);
    }
    // The face colour and ink are read 2 pixels inside each button, and their contrast must reach
    // kReadableContrast.
    void arrowsReadOnTheirFaceUnderAnyDesktop() {
        QFETCH(QPalette, desktop);
        QFETCH(QColor, ink);
        f->spin->setPalette(desktop);
        const QImage image = f->spin->grab().toImage();
        for (const QRect& button : {f->spin->upButtonRect(), f->spin->downButtonRect()}) {
            // Inside the button's bevel.
            const kavro::test::Ink seen = kavro::test::inkIn(image, button.adjusted(2, 2, -2, -2));
            QCOMPARE(seen.ground, desktop.color(QPalette::Button));
            QCOMPARE(seen.ink, ink);
            QVERIFY2(seen.contrast >= platform::kReadableContrast,
                     qPrintable(QString::number(seen.contrast)));
        }
    }

    // Disabling moves focus away; clicks, keys and a press held past the delay and two intervals
    // change no text and run no OnChange.
    void disabledTakesNothing() {
        platform::SpinEdit* spin = f->spin;
        spin->setText(QStringLiteral("4"));
        f->changes.clear();
        spin->setEnabled(false);
        QVERIFY(!spin->hasFocus());
        act(spin, Action::UpArrow);
        act(spin, Action::DownArrow);
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::mousePress(spin, Qt::LeftButton, {}, spin->upButtonRect().center());
        QTest::qWait(platform::SpinEdit::kRepeatDelay + 2 * platform::SpinEdit::kRepeatInterval);
        QTest::mouseRelease(spin, Qt::LeftButton, {}, spin->upButtonRect().center());
        QCOMPARE(spin->Text(), QStringLiteral("4"));
        QVERIFY(f->changes.isEmpty());
        QVERIFY(!spin->hasFocus());
    }

    // Both arrows share one width and left edge and sit one above the other. Up's height equals
    // half the sum rounded down, so up is as high as down or one pixel less: heights 9 and 10 give
    // (9+10)/2 = 9.
    void arrowsSitInsideTheBorderAtTheRightEnd() {
        platform::SpinEdit* spin = f->spin;
        const QRect up = spin->upButtonRect();
        const QRect down = spin->downButtonRect();
        QCOMPARE(up.width(), platform::SpinEdit::kButtonWidth);
        QCOMPARE(down.width(), platform::SpinEdit::kButtonWidth);
        QCOMPARE(up.left(), down.left());
        QCOMPARE(down.top(), up.bottom() + 1);
        QCOMPARE(up.height(), (up.height() + down.height()) / 2);
        // At least one pixel is left on every side for the field's border.
        QVERIFY(up.top() > 0 && down.bottom() < spin->height() - 1);
        // The arrows' right edge falls within the last three pixels before the border column.
        QVERIFY(up.right() < spin->width() - 1 && up.right() >= spin->width() - 4);
        // Nearly as high as the inside of the field.
        QVERIFY(up.height() + down.height() >= spin->height() - 6);
    }

    void arrowsShowBlackTrianglesGreyedWhenDisabled() {
        platform::SpinEdit* spin = f->spin;
        const QRect up = spin->upButtonRect().adjusted(2, 2, -2, -2);
        const QRect down = spin->downButtonRect().adjusted(2, 2, -2, -2);
        // Focus and selection are moved off the field so no selection highlight colours the digit
        // or the arrows.
        f->start->setFocus(Qt::OtherFocusReason);
        spin->deselect();
        QImage enabled = spin->grab().toImage();
        // 0 means a pure black pixel in each triangle.
        QCOMPARE(darkest(enabled, up), 0);
        QCOMPARE(darkest(enabled, down), 0);
        spin->setEnabled(false);
        QImage disabled = spin->grab().toImage();
        QVERIFY(darkest(disabled, up) > 60);
        QVERIFY(darkest(disabled, down) > 60);
        // The digit, left of the arrows, is greyed too.
        const QRect digit(2, 2, spin->upButtonRect().left() - 4, spin->height() - 4);
        QVERIFY(darkest(enabled, digit) < 60);
        QVERIFY(darkest(disabled, digit) > 60);
    }

private:
    // Valid only because main builds a CatchingApplication before any test runs.
    static kavro::test::CatchingApplication* app() {
        return static_cast<kavro::test::CatchingApplication*>(QCoreApplication::instance());
    }

    std::unique_ptr<WindowedForm> f;
};

int main(int argc, char** argv) {
    // Built before the test object so every widget and app() find it.
    kavro::test::CatchingApplication app(argc, argv);
    TestSpinEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spin_edit.moc"
