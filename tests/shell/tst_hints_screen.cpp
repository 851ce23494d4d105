// On a real X server with a window manager, as a player runs the game, with
// real pointer moves (the pointer warped on the server): a hint shows half a
// second after the pointer has come onto its control, however it came
// there: moved onto it, uncovered by a window of the game that closes over
// it, or back from outside the window at the very pixel it left; and at
// once, to stay, when the pointer jumps from a shown hint straight onto
// another hinted control.
// Elsewhere (offscreen, or with no window manager) it is skipped.

#include <QCursor>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/support/hints.h"
#include "platform/bit_btn.h"
#include "platform/help_engine.h"
#include "platform/help_window.h"
#include "platform/hint_manager.h"
#include "platform/message_dialog.h"
#include "shell/program.h"
#include "support_program.h"
#include "window/unit1.h"

using platform::HintManager;

namespace {

constexpr int kPause = HintManager::kHintPause;

// Waits for the hint and says how long it took, or -1 when none came.
qint64 msUntilHint(const QElapsedTimer& since) {
    if (!QTest::qWaitFor([] { return kavro::test::HintShown(); }, 10 * kPause)) return -1;
    return since.elapsed();
}

}  // namespace

class TestHintsScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (QT_QPA_PLATFORM=xcb)");
    }
    void init() {
        program_ = std::make_unique<kavro::Program>(*platform::Application::instance());
        QVERIFY(program_->start());
        game_ = program_->window();
        QVERIFY(QTest::qWaitForWindowActive(game_));
        if (!QTest::qWaitFor([this] { return game_->frameGeometry() != game_->geometry(); }, 5000))
            QSKIP("needs a window manager that frames the windows");
        game_->Timer1->stop();
        QVERIFY(HintManager::instance());

        // The pointer comes onto "&Fermer" and rests there: its hint.
        fermer_ = game_->BBQuitter->mapToGlobal(game_->BBQuitter->rect().center());
        QCursor::setPos(game_->screen(), game_->mapToGlobal(QPoint(350, 200)));
        QTest::qWait(100);
        QCursor::setPos(game_->screen(), fermer_);
        QElapsedTimer since;
        since.start();
        QVERIFY(msUntilHint(since) >= 0);
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Quitter le jeu"));
    }
    void cleanup() {
        program_.reset();
        game_ = nullptr;
    }

    // One move from "&Fermer" straight onto "&Jouer" or "&Solution", as a
    // quick flick of the mouse makes it: Qt then tells the control left that
    // the pointer has gone after the move itself, which must not take the
    // new hint away.
    void hintAtOnceWhenThePointerJumpsToAnotherHintedControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Jouer") << "BDemarrer" << "Commencer une nouvelle partie";
        QTest::newRow("Solution") << "BSolution" << "Choisissez la vitesse et validez";
    }
    void hintAtOnceWhenThePointerJumpsToAnotherHintedControl() {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        auto* target = game_->findChild<QWidget*>(control);
        QVERIFY(target);
        QCursor::setPos(game_->screen(), target->mapToGlobal(target->rect().center()));
        QTRY_COMPARE_WITH_TIMEOUT(kavro::test::HintText(), hint, kPause / 2);
        // Still there well after Qt's own tool tip would have faded out.
        QTest::qWait(kPause + 300);
        QCOMPARE(kavro::test::HintText(), hint);
    }

    void hintWhenAWindowClosesOverTheRestingPointer() {
        HintManager* hints = HintManager::instance();
        QTest::mouseClick(game_->BBAide, Qt::LeftButton);
        auto* engine = dynamic_cast<platform::HelpWindowEngine*>(program_->helpEngine());
        QVERIFY(engine);
        platform::HelpWindow* help = engine->window();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // The player has put the help window over the pointer.
        help->move(fermer_ - QPoint(help->width() / 2, help->height() / 2));
        QTRY_VERIFY(help->frameGeometry().contains(fermer_));
        QTRY_VERIFY(!kavro::test::HintShown());
        QTRY_VERIFY(!hints->hintControl());  // the pointer left the game's window
        QTest::qWait(300);

        help->closeButton()->click();
        QElapsedTimer since;
        since.start();
        QTRY_VERIFY(!engine->window());
        const qint64 ms = msUntilHint(since);
        QVERIFY2(ms >= kPause - 100, qPrintable(QString::number(ms)));
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Quitter le jeu"));
        QCOMPARE(QCursor::pos(), fermer_);
    }

    void hintWhenThePointerComesBackAtTheSamePixel() {
        HintManager* hints = HintManager::instance();
        // Out of the game's window, onto the bare desktop.
        const QRect outside = game_->frameGeometry().adjusted(-10, -10, 10, 10);
        const QRect area = game_->screen()->geometry();
        const QPoint away = outside.top() > area.top() + 5 ? QPoint(fermer_.x(), area.top() + 2)
                                                           : QPoint(fermer_.x(), area.bottom() - 2);
        QVERIFY(!outside.contains(away));
        QCursor::setPos(game_->screen(), away);
        QTRY_VERIFY(!kavro::test::HintShown());
        QTRY_VERIFY(!hints->hintControl());
        QTest::qWait(300);

        QCursor::setPos(game_->screen(), fermer_);
        QElapsedTimer since;
        since.start();
        const qint64 ms = msUntilHint(since);
        QVERIFY2(ms >= kPause - 100, qPrintable(QString::number(ms)));
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Quitter le jeu"));
    }

    void hintWhenAModalDialogClosesOverThePointerThatCameBack() {
        bool hintUnderTheDialog = true;
        kavro::test::DialogRecorder dialogs([&](platform::MessageDialog& dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Onto the close question, then back onto "&Fermer" while the
            // question still holds the game's window.
            QCursor::setPos(game_->screen(), dialog.frameGeometry().center());
            QTRY_VERIFY(!kavro::test::HintShown());
            QTest::qWait(300);
            QCursor::setPos(game_->screen(), fermer_);
            QTest::qWait(3 * kPause);
            hintUnderTheDialog = kavro::test::HintShown();
            dialog.buttons().back()->click();  // "&Non", as Escape would
        });
        game_->close();
        QCOMPARE(dialogs.seen.size(), std::size_t(1));
        QVERIFY(!hintUnderTheDialog);  // the game's window takes no pointer meanwhile

        QElapsedTimer since;
        since.start();
        const qint64 ms = msUntilHint(since);
        QVERIFY2(ms >= kPause - 100, qPrintable(QString::number(ms)));
        QCOMPARE(kavro::test::HintText(), QStringLiteral("Quitter le jeu"));
    }

private:
    std::unique_ptr<kavro::Program> program_;
    kavro::TForm1* game_ = nullptr;
    QPoint fermer_;
};

KAVRO_APPLICATION_TEST_MAIN(TestHintsScreen)
#include "tst_hints_screen.moc"
