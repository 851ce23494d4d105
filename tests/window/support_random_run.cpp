/*
 * Drives the game's main window with random input drawn from one seed, and checks after every
 * event that the window, the board and the dialogs behave as the game's rules say. Every mouse
 * press, move, release, key and wait goes through send(). send() counts the event and records the
 * state before it in before_. It then runs the input and hands the result to checkAfter, which
 * compares it with the board invariants, with the state before, and with an Expectation worked out
 * beforehand when the input started from a clean state. Dialogs are checked and answered inside a
 * hook while they are still open, context menus by a polling timer, and a second timer aborts a
 * run whose event never ends. play() returns an empty string, or a report with the seed, the
 * failing event and the last notes so that the run can be replayed.
 */
#include "support_random_run.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/drag_controller.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "support_drag.h"
#include "support_form1.h"
#include "tests/support/board.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace kavro::test {

namespace {

// The colour the window must show after every event and while a result is shown; checkAfter and
// checkResult compare Color() with it.
constexpr platform::TColor kWindowColour = 0xFFDFDF;
// How many notes history_ keeps for a failure or hang report; note() drops the oldest beyond this.
constexpr std::size_t kHistory = 40;
// Far beyond anything an event takes: only a dialog or a menu that nobody
// answers holds an event that long.
constexpr qint64 kHangLimitMs = 60000;
// The exact text the error report must carry when the selector is emptied; checkReport compares
// the whole text with it.
const QString kReport = QStringLiteral("'' n'est pas une valeur enti\u00e8re correcte.");
// onDialog classes a dialog as the close question only when its text is exactly this.
const QString kQuestion = QStringLiteral("Voulez-vous vraiment quitter le jeu");
// The result text for a game won in the least moves; checkAfter counts a game as perfect when the
// last result dialog shows it.
const QString kBravo = QStringLiteral("BRAVO");
// The result text for a longer game, with %1 filled by leastMoves. onDialog matches only its first
// 20 characters because the number varies, while checkResult compares the whole text with
// arg(least).
const QString kLonger = QStringLiteral("C'est bien, mais on pouvait y arriver en %1 coups");
// Letters keyPress sends plain or with Alt; forKey decides, from the captions of the enabled
// buttons, which of them, if any, press a button.
constexpr char kAccelerators[] = "JRBASF";
// Letters keyPress also sends; the draw uses sizeof minus one so the terminating null is never
// picked.
constexpr char kOtherLetters[] = "CDEGHIKLMNOPQTUVWXYZ";

// Only the left and right buttons are ever used, so every other button is named "right".
QString nameOf(Qt::MouseButton b) {
    return b == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right");
}

// A point as "x,y" for the notes and reports.
QString text(const QPoint& p) {
    return QString("%1,%2").arg(p.x()).arg(p.y());
}

// A key with its modifiers as Qt writes the sequence, for example "Alt+F".
QString nameOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString();
}

// Qt Test takes the origin for "the middle of the window".
QPoint notOrigin(const QPoint& p) {
    // The origin is sent one pixel lower instead, so a press meant for the top-left corner does
    // not land in the middle; the notes still show the point that was drawn.
    return p.isNull() ? QPoint(0, 1) : p;
}

// What an arrow writes over `shown`: the number one up or down, kept to
// 3..6; a field that shows no number counts as 3, the lowest level.
int stepped(const QString& shown, int step) {
    // Worked through: "4" stepped +1 gives 5; "6" stepped +1 gives 7, kept to 6; an empty field
    // fails toInt, counts as 3, and stepped -1 gives 2, kept to 3.
    bool ok = false;
    const int value = shown.toInt(&ok);
    return std::max(3, std::min(6, (ok ? value : 3) + step));
}

// The letter after the "&" of a caption, in upper case.
QChar acceleratorOf(const QString& caption) {
    // Only the first "&" counts: "&Jouer" gives 'J'. A caption with no "&", or with "&" as its
    // last character, gives a null QChar that matches no key.
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

// The poles and the bases, which the game fills white or silver.
std::array<const platform::Shape*, 6> markedOf(const kavro::TForm1& f) {
    // The order, the three poles and then L, M and R, is the order of the fills on look()'s
    // "marked" line.
    return {f.Shape1, f.Shape2, f.Shape3, f.L, f.M, f.R};
}

// The first line where two looks part, for a report.
QString firstDifference(const QStringList& was, const QStringList& is) {
    // Only the lines both lists have are compared. When all of those match, a difference can only
    // be one of length.
    for (qsizetype i = 0; i < std::min(was.size(), is.size()); ++i)
        if (was[i] != is[i]) return QString("\"%1\" became \"%2\"").arg(was[i], is[i]);
    return QStringLiteral("the looks differ in length");
}

}  // namespace

// draw_ starts from the same seed, so a seed and an event count replay the same run.
RandomRun::RandomRun(std::uint32_t seed, int events) : seed_(seed), events_(events), draw_(seed) {
    // The help engine is put on the application so help_ can count the HELP_CONTENTS and HELP_QUIT
    // commands the window sends; takeBefore records these counts.
    if (auto* app = platform::Application::instance()) app->setHelpEngine(&help_);
    // Each message dialog passes through onDialog while it is shown and modal, so it is checked
    // and answered before its caller goes on.
    platform::MessageDialog::setShownHook([this](platform::MessageDialog& d) { onDialog(d); });
    // The selector's context menu runs a loop of its own; it is answered from there.
    menuWatch_.setInterval(10);
    // The timer keeps firing inside the menu's own event loop. Whenever the active popup is a
    // QMenu, answerMenu picks an entry or closes it.
    QObject::connect(&menuWatch_, &QTimer::timeout, [this] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) answerMenu(menu);
    });
    // Once a second watchForHang looks at how long the current event has run.
    hangWatch_.setInterval(1000);
    QObject::connect(&hangWatch_, &QTimer::timeout, [this] { watchForHang(); });
}

// The hook is removed first, so no dialog opened while the window is destroyed calls back into a
// run that is going away; the help engine is detached last.
RandomRun::~RandomRun() {
    platform::MessageDialog::setShownHook({});
    form_.reset();
    if (auto* app = platform::Application::instance()) app->setHelpEngine(nullptr);
}

// Runs events until the first failure or until events_ events have been sent; a single gesture may
// send several events.
QString RandomRun::play() {
    // A fresh window exists before either watcher starts.
    newForm();
    menuWatch_.start();
    hangWatch_.start();
    while (failure_.isEmpty() && index_ < events_) gesture();
    // The watchers stop so that no menu is answered and no hang is reported between runs.
    menuWatch_.stop();
    hangWatch_.stop();
    // Qt Test keeps the buttons it was told are down; the next run starts with none.
    if (form_)
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            if (held_ & b) QTest::mouseRelease(window(), b, {}, QPoint(-20, -20));
    // Buttons still held are released above, outside the window at (-20,-20), when a window
    // remains.
    held_ = {};
    // An empty string means the run passed.
    if (failure_.isEmpty()) return {};
    // index_ is the number of the failing event, because send() counts an event before running it
    // and nothing is sent after a failure.
    QString report = QString("Seed %1 failed at event %2 of %3: %4\n")
                         .arg(seed_)
                         .arg(index_)
                         .arg(events_)
                         .arg(failure_);
    // The replay line uses index_ as the event count, so a replay stops at the failing event.
    report +=
        QString("Replay: KAVRO_RANDOM_SEED=%1 KAVRO_RANDOM_EVENTS=%2\n").arg(seed_).arg(index_);
    report += "The last events:\n";
    for (const QString& line : history_) report += "  " + line + "\n";
    // form_ can be empty when newForm() failed to show a window, so the window's state is added
    // only when one exists.
    if (form_) report += "The window now:\n  " + look().join("\n  ") + "\n";
    return report;
}

// The companion starts are the entries of solutionLevels_, one for each run of the solution
// button's handler.
QString RandomRun::summary() const {
    return QString(
               "seed %1: %2 events; %3 drags, %4 perfect and %5 longer games, %6 abandons, "
               "%7 error reports, %8 close questions, %9 closes")
               .arg(seed_)
               .arg(index_)
               .arg(drags_)
               .arg(perfectGames_)
               .arg(longerGames_)
               .arg(abandons_)
               .arg(reports_)
               .arg(questions_)
               .arg(closes_) +
           QString(", %1 windows shown again, %2 context menus, %3 probes behind dialogs, "
                   "%4 companion starts")
               .arg(reshows_)
               .arg(menus_)
               .arg(probes_)
               .arg(solutionLevels_.size());
}

// ---- The window -----------------------------------------------------------

void RandomRun::newForm() {
    // The old window is destroyed before the new one is made.
    form_.reset();
    // showForm1() gives an empty pointer when the window cannot be made active.
    form_ = kavro::test::showForm1();
    if (!form_) {
        fail("the main window could not be made active");
        return;
    }
    // Buttons Qt Test still holds from the old window are released at a point outside the new one.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
        if (held_ & b) QTest::mouseRelease(window(), b, {}, QPoint(-20, -20));
    held_ = {};
    // The counters and marks below belong to one window; played_ stays false until a game in this
    // window ends, which decides between "&Jouer" and "&Rejouer".
    drops_ = 0;
    delivered_ = 0;
    played_ = false;
    emptyAllowed_ = false;
    style_ = Style::Wander;
    // Every run of the selector's change handler and of the solution
    // button's handler is counted on its way.
    auto change = form_->SpinEdit1->OnChange;
    // The original handler is copied into the wrapper and still runs after the count, so changes_
    // rises by one for each change whatever the handler then does.
    form_->SpinEdit1->OnChange = [this, change](QObject* s) {
        ++changes_;
        change(s);
    };
    // Every drop the window delivers is counted; unless it ended the game
    // (and the board was laid out anew), the disk then stands on the target.
    for (char letter : {'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'}) {
        // Disk A is left out, since it carries no drop handler.
        kavro::PieceShape* piece = form_->piece(letter);
        auto drop = piece->OnDragDrop;
        piece->OnDragDrop = [this, drop](QObject* sender, QObject* source, int x, int y) {
            // delivered_ counts every drop the window hands to a piece, accepted or refused;
            // checkAfter and checkResult compare it with Nb_Essais during a game.
            ++delivered_;
            // Only dialogs opened by this drop are looked at, from this index on.
            const std::size_t dialogs = seen_.size();
            drop(sender, source, x, y);
            // A drop that opened a result dialog ended the game, and the board was laid out anew,
            // so the link check below is skipped for it.
            bool judged = false;
            for (std::size_t i = dialogs; i < seen_.size(); ++i)
                judged = judged || seen_[i].kind == Seen::Result;
            const auto* target = qobject_cast<kavro::PieceShape*>(sender);
            const auto* disk = qobject_cast<kavro::PieceShape*>(source);
            // The disk must name the target as what it stands on, and the target must name the
            // disk as what stands on it.
            if (!judged && target && disk)
                check(disk->piece().below() == target->letter() &&
                          target->piece().above() == disk->letter(),
                      QString("the drop of %1 on %2 did not put it there")
                          .arg(QChar(disk->letter()))
                          .arg(QChar(target->letter())));
        };
    }
    // The level is recorded before the original handler runs, so checkExpectation can compare the
    // last entry with the level shown.
    auto solution = form_->BSolution->OnClick;
    form_->BSolution->OnClick = [this, solution](QObject* s) {
        solutionLevels_ << QString::number(form_->game().Niveau());
        solution(s);
    };
    note("a new main window");
    // A new window must show level 3's layout; each fault becomes a failure, and only the first is
    // kept.
    for (const std::string& f : layoutFaults(form_->game().board(), 3))
        fail("new window: " + QString::fromStdString(f));
    // A ready window offers "&Jouer", keeps "A&bandonner" disabled and shows "3" in the selector.
    check(form_->BDemarrer->isEnabled() && form_->BDemarrer->Caption() == "&Jouer" &&
              !form_->BAbandon->isEnabled() && form_->SpinEdit1->Text() == "3",
          "the new window is not ready for its first game");
}

// Qt Test sends all mouse and key events to this handle, in the form's coordinates.
QWindow* RandomRun::window() const {
    return form_->windowHandle();
}

// Line by line, the pieces, the game's state, the counter, the buttons, the selector, the fills of
// the poles and bases, and the window's visibility and colour. Events that must change nothing
// compare two of these lists.
QStringList RandomRun::look() const {
    const kavro::TForm1& f = *form_;
    const kavro::Game& g = f.game();
    QStringList l = Pieces(f);
    l << QString("En_Jeu %1, Nb_Essais %2, Niveau %3")
             .arg(g.En_Jeu())
             .arg(g.Nb_Essais())
             .arg(int(g.Niveau()));
    l << QString("Label_Essais \"%1\"").arg(f.Label_Essais->Caption());
    l << QString("BDemarrer %1 \"%2\"").arg(f.BDemarrer->isEnabled()).arg(f.BDemarrer->Caption());
    l << QString("BAbandon %1").arg(f.BAbandon->isEnabled());
    l << QString("SpinEdit1 %1 \"%2\"").arg(f.SpinEdit1->isEnabled()).arg(f.SpinEdit1->Text());
    QString fills;
    // Each fill is written in six hex digits padded with zeros, so a changed colour shows as a
    // changed line.
    for (const platform::Shape* s : markedOf(f))
        fills += QString(" %1").arg(s->BrushColor(), 6, 16, QChar('0'));
    l << "marked" + fills;
    l << QString("window %1, colour %2").arg(f.isVisible()).arg(f.Color(), 6, 16, QChar('0'));
    return l;
}

// The drag state is read from the window's own drag controller.
bool RandomRun::dragging() const {
    return form_->drag().dragging();
}

// ---- One event -----------------------------------------------------------

template <typename Action>
void RandomRun::send(const QString& what, Action action, Expectation expectation) {
    // After a failure, past the event limit, or without a window, nothing is sent, so a gesture of
    // several events stops where it is.
    if (!failure_.isEmpty() || index_ >= events_ || !form_) return;
    // Each event of a multi-step gesture counts on its own, so index_ numbers single events, not
    // gestures.
    ++index_;
    note(what);
    // The snapshot is taken before seen_ is cleared and the expectation is set, while the previous
    // event's dialogs are closed.
    takeBefore();
    seen_.clear();
    // The expectation is also kept in expectation_, because checkResult runs inside action() when
    // a drop wins.
    expectation_ = expectation;
    // eventClock_ is valid only while the input runs, so watchForHang measures nothing between
    // events.
    eventClock_.restart();
    action();
    eventClock_.invalidate();
    checkAfter(expectation);
    expectation_ = {};
    // A window that closed during the event is counted. Play then goes on either in a new window
    // or in the same one shown again.
    if (!form_->isVisible() && failure_.isEmpty()) {
        ++closes_;
        // Play goes on in a new window, or in the same one shown again as
        // the close left it.
        if (draw_.percent(50)) {
            // newForm() resets the per-window counters and checks the fresh window's layout.
            newForm();
        } else {
            // A window shown again keeps its game state as the close left it, and the checks of
            // the next event apply to it.
            ++reshows_;
            note("the window shown again");
            form_->show();
            form_->activateWindow();
            // A window that cannot be made active again ends the run, because the following keys
            // would not reach it.
            if (!QTest::qWaitForWindowActive(form_.get())) fail("the window did not come back");
        }
    }
}

// ---- Gestures -------------------------------------------------------------

void RandomRun::gesture() {
    // The player types at the game's window; a dialog that has gone may
    // have left it inactive, and keys reach only the active window.
    if (!form_->isActiveWindow()) {
        // Without this wait, a key sent right after a dialog closes could go nowhere and be taken
        // for a key that did nothing.
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get()))
            fail("the main window cannot be made active");
    }
    // The enumerators index the weight lists below; each list has eleven weights, one for each of
    // them.
    enum { Press, Move, Release, RandomDrag, Solving, Button, Arrow, Hold, Key, Double, Pause };
    int choice = 0;
    if (!form_->game().En_Jeu()) {
        // Between games there is no solving move, so Solving weighs 0. Hold can be drawn only
        // here, because a hold during a game would run the arrows while the selector is disabled.
        choice = draw_.weighted({8, 5, 5, 8, 0, 26, 12, 1, 24, 4, 1});
    } else {
        switch (style_) {
            case Style::Wander:
                // Style is drawn by checkAfter when a game starts: Wander favours random drags,
                // Solve favours solving moves.
                choice = draw_.weighted({10, 8, 6, 30, 6, 12, 2, 0, 16, 5, 1});
                break;
            case Style::Solve:
                choice = draw_.weighted({6, 5, 4, 18, 34, 10, 2, 0, 14, 3, 0});
                break;
            case Style::Perfect:
                // Only the solving moves move disks, as far as chance lets them.
                choice = draw_.weighted({2, 3, 2, 0, 60, 6, 1, 0, 8, 0, 0});
                break;
        }
    }
    // Each gesture sends its own events through send().
    switch (choice) {
        case Press:
            return loosePress();
        case Move:
            return looseMove();
        case Release:
            return looseRelease();
        case RandomDrag:
            return randomDrag();
        case Solving:
            return solvingMove();
        case Button:
            return buttonClick();
        case Arrow:
            return arrowClick(draw_.percent(50));
        case Hold:
            return arrowHold();
        case Key:
            return keyPress();
        case Double:
            return doubleClick();
        default:
            return pause();
    }
}

// Three presses out of four use the left button at a random point.
void RandomRun::loosePress() {
    if (draw_.percent(75)) return press(somewhere(), Qt::LeftButton);
    // The right button opens the selector's context menu, whose "Supprimer"
    // empties it as Delete does.
    const QRect field = form_->SpinEdit1->geometry().adjusted(2, 2, -18, -2);
    press(draw_.percent(30) ? inside(field) : somewhere(), Qt::RightButton);
}

void RandomRun::looseMove() {
    // Moves from the last pointer position in 1 to 4 equal steps. From (0,0) to (100,40) in 4
    // steps, the pointer passes through (25,10), (50,20), (75,30) and (100,40).
    const QPoint from = position_;
    const QPoint to = somewhere();
    const int steps = draw_.between(1, 4);
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
}

void RandomRun::looseRelease() {
    Qt::MouseButton button = draw_.percent(75) ? Qt::LeftButton : Qt::RightButton;
    // With a button held that is not the one drawn, the held one is released instead, left first;
    // with none held, the drawn one is released anyway.
    if (held_ && !(held_ & button))
        button = held_ & Qt::LeftButton ? Qt::LeftButton : Qt::RightButton;
    release(button);
}

void RandomRun::randomDrag() {
    // Every visible disk is a candidate, and the draggable ones are also collected apart.
    const kavro::Board& board = form_->game().board();
    QString disks;
    QString draggable;
    for (const kavro::Piece& p : board.pieces())
        if (!p.isBase() && p.visible) {
            disks += QChar(p.letter);
            if (p.draggable) draggable += QChar(p.letter);
        }
    // Seven times in ten the disk comes from the draggable ones when there are any. Otherwise any
    // visible disk is taken, whose drag the window may refuse.
    const QString from = !draggable.isEmpty() && draw_.percent(70) ? draggable : disks;
    const char disk = from[draw_.below(int(from.size()))].toLatin1();
    // Drags aimed at a stack target its top piece through topOf. The others end at a random point
    // with no target, so no drop expectation is formed for them.
    if (draw_.percent(65)) {
        const char target = topOf(board, "LMR"[draw_.below(3)]);
        aimedDrag(disk, middleOf(target), target);
    } else {
        aimedDrag(disk, somewhere(), 0);
    }
}

void RandomRun::solvingMove() {
    // nextSolvingMove gives {0, 0} when no move is left, and then the gesture becomes a random
    // drag.
    const auto [disk, target] = nextSolvingMove(form_->game().board());
    if (!form_->game().En_Jeu() || disk == 0) return randomDrag();
    aimedDrag(disk, middleOf(target), target);
}

void RandomRun::aimedDrag(char disk, const QPoint& to, char target) {
    // What the drop must do is known when the drag starts clean, from the
    // board as it is now, and aimed at the middle of a piece.
    const bool wasClean = clean();
    // Without a clean start, or without a target, the expectation stays Unknown and only the
    // general checks apply.
    const Expectation atTheEnd = wasClean && target ? forDrop(disk, target) : Expectation{};
    ++drags_;
    // The drag starts at the middle of the disk's bounds.
    const QPoint from = middleOf(disk);
    press(from, Qt::LeftButton);
    const int steps = draw_.between(1, 5);
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
    // The four endings weigh 75 for a left release, 10 for a right press and release, 10 for
    // Escape and then a release, and 5 for leaving the button held.
    switch (draw_.weighted({75, 10, 10, 5})) {
        case 0:
            release(Qt::LeftButton, atTheEnd);
            break;
        case 1:
            // The right button pressed and released while the left is down
            // ends the drag as a release; the left one comes up later.
            press(to, Qt::RightButton);
            release(Qt::RightButton, atTheEnd);
            break;
        case 2:
            // When the drag started clean, Escape must end it with nothing moved, and the release
            // that follows must not drop either.
            key(Qt::Key_Escape, {}, wasClean ? Expectation{Expectation::NoDrop} : Expectation{});
            release(Qt::LeftButton, wasClean ? Expectation{Expectation::NoDrop} : Expectation{});
            break;
        default:
            break;  // still held: the next gestures go on from there
    }
}

void RandomRun::buttonClick() {
    kavro::TForm1& f = *form_;
    // The five buttons index the weights 0 to 4; the sixth weight, 24, clicks a selector arrow
    // instead.
    QWidget* const buttons[] = {f.BDemarrer, f.BAbandon, f.BBAide, f.BSolution, f.BBQuitter};
    const int choice = draw_.weighted({30, 20, 9, 9, 8, 24});
    if (choice == 5) return arrowClick(draw_.percent(50));
    QWidget* button = buttons[choice];
    // forButton runs before the click, from the state the click meets.
    const Expectation expectation = clean() ? forButton(button) : Expectation{};
    send(
        "click " + button->objectName(),
        [&] {
            // mouseClick presses and releases, so the left button is no longer held afterwards.
            QTest::mouseClick(window(), Qt::LeftButton, {}, middleOf(button));
            held_ &= ~Qt::MouseButtons(Qt::LeftButton);
        },
        expectation);
}

void RandomRun::arrowClick(bool up) {
    // The expected number is worked out from the text before the click.
    const Expectation expectation = clean() ? forArrow(up) : Expectation{};
    send(
        QString("click the selector's %1 arrow").arg(up ? "up" : "down"),
        [&] {
            // The click lands in the middle of the arrow's rectangle, in window coordinates.
            QTest::mouseClick(window(), Qt::LeftButton, {}, arrowPoint(up));
            held_ &= ~Qt::MouseButtons(Qt::LeftButton);
        },
        expectation);
}

void RandomRun::arrowHold() {
    // A hold needs a fresh left press, so with the left button already down a plain click is sent
    // instead.
    if (held_ & Qt::LeftButton) return arrowClick(draw_.percent(50));
    const bool up = draw_.percent(50);
    press(arrowPoint(up), Qt::LeftButton);
    // Clear of the steps' times (400 ms, then every 100 ms) by 50 ms.
    const int wait[] = {150, 450, 650};
    const int ms = wait[draw_.below(3)];
    // The hold is one event with no expectation, since the number of repeats is not predicted.
    send(QString("hold for %1 ms").arg(ms), [ms] { QTest::qWait(ms); });
    // Three times in ten the button stays down, and later gestures go on with it held.
    if (draw_.percent(70)) release(Qt::LeftButton);
}

void RandomRun::keyPress() {
    Qt::Key k = Qt::Key_Tab;
    Qt::KeyboardModifiers m;
    bool plain = true;  // what the key does can be told beforehand
    // Sixteen weights for the sixteen cases below, in order.
    switch (draw_.weighted({10, 4, 8, 8, 8, 10, 4, 6, 6, 12, 12, 5, 3, 3, 3, 3})) {
        case 0:
            k = Qt::Key_Tab;
            break;
        case 1:
            k = Qt::Key_Tab;
            m = Qt::ShiftModifier;
            break;
        case 2:
            k = Qt::Key_Return;
            break;
        case 3:
            k = Qt::Key_Space;
            break;
        case 4:
            k = Qt::Key_Escape;
            break;
        case 5:
            k = Qt::Key_Delete;
            break;
        case 6:
            k = Qt::Key_Home;
            break;
        case 7:
            k = Qt::Key_Up;
            break;
        case 8:
            k = Qt::Key_Down;
            break;
        case 9:
            // Qt::Key values for A to Z equal the upper-case ASCII codes, so the letter converts
            // straight to a key.
            k = Qt::Key(kAccelerators[draw_.below(6)]);
            break;
        case 10:
            k = Qt::Key(kAccelerators[draw_.below(6)]);
            m = Qt::AltModifier;
            break;
        case 11:
            k = Qt::Key(kOtherLetters[draw_.below(int(sizeof kOtherLetters) - 1)]);
            break;
        case 12:
            k = Qt::Key(kOtherLetters[draw_.below(int(sizeof kOtherLetters) - 1)]);
            m = Qt::AltModifier;
            break;
        case 13:
            k = Qt::Key_Backtab;
            m = Qt::ShiftModifier;
            break;
        case 14:
            k = Qt::Key_Backspace;
            // Backspace and '5' edit the selector's text in ways forKey does not predict, so they
            // get no expectation.
            plain = false;
            break;
        default:
            k = Qt::Key_5;
            plain = false;
            break;
    }
    // An expectation is formed only from a clean state and for keys whose effect can be told
    // beforehand.
    key(k, m, clean() && plain ? forKey(k, m) : Expectation{});
}

void RandomRun::doubleClick() {
    // The pointer position is updated inside the event, so later releases and moves go on from the
    // double click's point.
    const QPoint p = somewhere();
    const Qt::MouseButton button = draw_.percent(80) ? Qt::LeftButton : Qt::RightButton;
    send(QString("double click %1 at %2").arg(nameOf(button), text(p)), [&] {
        position_ = p;
        QTest::mouseDClick(window(), button, {}, notOrigin(p));
        held_ &= ~Qt::MouseButtons(button);
    });
}

void RandomRun::pause() {
    // A wait of 20 to 400 ms lets timers, such as the arrow's repeat, act with no input.
    const int ms = draw_.between(20, 400);
    send(QString("wait %1 ms").arg(ms), [ms] { QTest::qWait(ms); });
}

// ---- Points ---------------------------------------------------------------

QPoint RandomRun::inside(const QRect& r) {
    // Each coordinate is offset from the top-left corner by an amount drawn from the rectangle's
    // width or height.
    return QPoint(r.left() + draw_.below(r.width()), r.top() + draw_.below(r.height()));
}

// Seven targets weigh 35 for a visible disk, 15 for a base, 5 for a pole, 10 for a control, 15 for
// the band from y 60 down 213 rows, 5 for the band above it, and 15 for outside the window.
QPoint RandomRun::somewhere() {
    kavro::TForm1& f = *form_;
    switch (draw_.weighted({35, 15, 5, 10, 15, 5, 15})) {
        case 0: {
            QString disks;
            for (const kavro::Piece& p : f.game().board().pieces())
                if (!p.isBase() && p.visible) disks += QChar(p.letter);
            // At least one disk is visible at any level, so the string is never empty when the
            // draw is made.
            return inside(f.piece(disks[draw_.below(int(disks.size()))].toLatin1())->boundsRect());
        }
        case 1:
            return inside(f.piece("LMR"[draw_.below(3)])->boundsRect());
        case 2: {
            const platform::Shape* poles[] = {f.Shape1, f.Shape2, f.Shape3};
            return inside(poles[draw_.below(3)]->boundsRect());
        }
        case 3: {
            const QWidget* controls[] = {f.BBQuitter, f.BDemarrer, f.SpinEdit1,
                                         f.BBAide,    f.BSolution, f.BAbandon};
            return inside(controls[draw_.below(6)]->geometry());
        }
        case 4:
            return inside(QRect(0, 60, f.width(), 213));
        case 5:
            return inside(QRect(0, 0, f.width(), 60));
        default: {
            // Outside the window, on one of its four sides.
            const int side = draw_.below(4);
            // Side 0 lies left of the window, 1 right of it, 2 above and 3 below, each up to 80
            // pixels away and spread along that side.
            if (side == 0) return QPoint(-draw_.between(1, 80), draw_.between(-80, 400));
            if (side == 1) return QPoint(f.width() + draw_.below(80), draw_.between(-80, 400));
            if (side == 2) return QPoint(draw_.between(-80, 600), -draw_.between(1, 80));
            return QPoint(draw_.between(-80, 600), f.height() + draw_.below(80));
        }
    }
}

// The middle of a piece's bounds, which aimed drags press on and drop at.
QPoint RandomRun::middleOf(char letter) const {
    return form_->piece(letter)->boundsRect().center();
}

QPoint RandomRun::middleOf(const QWidget* control) const {
    return control->geometry().center();
}

// The arrow's rectangle is in the spin box's own coordinates, and mapTo brings it into the form's,
// where Qt Test sends the click.
QPoint RandomRun::arrowPoint(bool up) const {
    const platform::SpinEdit* spin = form_->SpinEdit1;
    return spin->mapTo(form_.get(), (up ? spin->upButtonRect() : spin->downButtonRect()).center());
}

// ---- Events and what they are expected to do ------------------------------

void RandomRun::press(const QPoint& at, Qt::MouseButton button, Expectation expectation) {
    // held_ is set before the press, so a dialog opened by the press already sees the button as
    // down.
    send(
        QString("press %1 at %2").arg(nameOf(button), text(at)),
        [&] {
            position_ = at;
            held_ |= button;
            QTest::mousePress(window(), button, {}, notOrigin(at));
        },
        expectation);
}

void RandomRun::release(Qt::MouseButton button, Expectation expectation) {
    // The release lands where the pointer last was; held_ is cleared before it is sent.
    send(
        QString("release %1 at %2").arg(nameOf(button), text(position_)),
        [&] {
            held_ &= ~Qt::MouseButtons(button);
            QTest::mouseRelease(window(), button, {}, notOrigin(position_));
        },
        expectation);
}

void RandomRun::moveTo(const QPoint& to) {
    // position_ follows every move, so a later release happens at the last point moved to.
    send("move to " + text(to), [&] {
        position_ = to;
        QTest::mouseMove(window(), notOrigin(to));
    });
}

void RandomRun::key(Qt::Key k, Qt::KeyboardModifiers m, Expectation expectation) {
    // Keys go to the main window's handle, so they reach whatever widget holds the focus there.
    send(
        "key " + nameOf(k, m), [&] { QTest::keyClick(window(), k, m); }, expectation);
}

// Only with no button held, no drag running and the window shown is the effect of the next input
// predicted.
bool RandomRun::clean() const {
    return !held_ && !dragging() && form_->isVisible();
}

// A disabled button must do nothing. Each enabled button has its own expectation, and the quit
// button must ask the close question.
Expectation RandomRun::forButton(QWidget* button) const {
    const kavro::TForm1& f = *form_;
    if (!button->isEnabled()) return {Expectation::Nothing};
    if (button == f.BDemarrer) return {Expectation::Start};
    if (button == f.BAbandon) return {Expectation::Abandon};
    if (button == f.BBAide) return {Expectation::Help};
    if (button == f.BSolution) return {Expectation::Solution};
    if (button == f.BBQuitter) return {Expectation::Question};
    return {};
}

Expectation RandomRun::forKey(Qt::Key k, Qt::KeyboardModifiers m) const {
    const kavro::TForm1& f = *form_;
    const platform::SpinEdit* spin = f.SpinEdit1;
    QWidget* focus = QApplication::focusWidget();
    const bool onSelector = focus == spin;
    // A plain letter typed into the selector is refused. Otherwise, the first enabled button whose
    // accelerator is the letter is pressed, with Alt or without: J against "&Jouer" gives Start.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        // The selector takes the letters typed into it, and refuses them.
        if (!(m & Qt::AltModifier) && onSelector) return {Expectation::Nothing};
        for (platform::Button* b :
             {static_cast<platform::Button*>(f.BBQuitter), f.BDemarrer,
              static_cast<platform::Button*>(f.BBAide), f.BSolution, f.BAbandon})
            if (b->isEnabled() && acceleratorOf(b->Caption()) == QChar(k)) return forButton(b);
        return {Expectation::Nothing};
    }
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Space:
            // Return and Space press the focused button only when it belongs to this window;
            // otherwise nothing is expected.
            if (auto* b = qobject_cast<platform::Button*>(focus); b && b->window() == &f)
                return forButton(b);
            return {Expectation::Nothing};
        case Qt::Key_Delete: {
            // Delete empties the selector only when it has text and either a selection or the
            // cursor at 0, as with "3" and the cursor before the digit.
            const bool clears = onSelector && !spin->Text().isEmpty() &&
                                (spin->hasSelectedText() || spin->cursorPosition() == 0);
            return {clears ? Expectation::Empty : Expectation::Nothing};
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!onSelector) return {Expectation::Nothing};
            // Up and Down act only when the selector has the focus, stepping its number within 3
            // to 6.
            return {Expectation::Step, stepped(spin->Text(), k == Qt::Key_Up ? 1 : -1)};
        default:
            return {Expectation::Nothing};
    }
}

Expectation RandomRun::forArrow(bool up) const {
    const platform::SpinEdit* spin = form_->SpinEdit1;
    // A disabled selector ignores its arrows.
    if (!spin->isEnabled()) return {Expectation::Nothing};
    return {Expectation::Step, stepped(spin->Text(), up ? 1 : -1)};
}

Expectation RandomRun::forDrop(char disk, char target) const {
    const kavro::Game& g = form_->game();
    const kavro::Piece& s = g.board().at(disk);
    const kavro::Piece& t = g.board().at(target);
    // Disk A carries no drop handler; it is narrower than every disk anyway.
    const bool accepted = g.En_Jeu() && s.visible && s.draggable && t.visible &&
                          t.above() == kavro::kNone && target != disk && target != 'A' &&
                          s.width < t.width;
    // The drop is refused unless a game runs, the disk is visible and draggable, the target is
    // visible, bare, another piece and not A, and the disk is narrower than the target.
    if (!accepted) return {Expectation::NoDrop};
    return {Expectation::Drop, 0, disk, target};
}

// ---- Checks ---------------------------------------------------------------

void RandomRun::takeBefore() {
    // The snapshot of everything the checks after the event compare with, including the help and
    // change counters.
    const kavro::Game& g = form_->game();
    before_.pieces = g.board().pieces();
    before_.look = look();
    before_.playing = g.En_Jeu();
    before_.niveau = g.Niveau();
    before_.essais = g.Nb_Essais();
    before_.selector = form_->SpinEdit1->Text();
    before_.abandonEnabled = form_->BAbandon->isEnabled();
    before_.helpContents = help_.count(platform::HELP_CONTENTS);
    before_.helpQuits = help_.count(platform::HELP_QUIT);
    before_.solutions = int(solutionLevels_.size());
    before_.changes = changes_;
}

// Disks whose left, top or visibility differ from the snapshot, in the order of before_.pieces;
// bases are skipped.
QString RandomRun::movedDisks() const {
    QString moved;
    const kavro::Board& board = form_->game().board();
    for (const kavro::Piece& was : before_.pieces) {
        if (was.isBase()) continue;
        const kavro::Piece& is = board.at(was.letter);
        if (was.left != is.left || was.top != is.top || was.visible != is.visible)
            moved += QChar(was.letter);
    }
    return moved;
}

// General checks valid after any event, then the state's move from before to now, then the event's
// own expectation.
void RandomRun::checkAfter(const Expectation& expectation) {
    if (!failure_.isEmpty()) return;
    const kavro::TForm1& f = *form_;
    const kavro::Game& g = f.game();
    const kavro::Board& board = g.board();
    const bool playing = g.En_Jeu();
    const int niveau = g.Niveau();
    const QString selector = f.SpinEdit1->Text();
    int results = 0;
    int reports = 0;
    bool perfect = false;
    bool yes = false;
    // perfect follows the last result seen; more than one result fails below in any case.
    for (const Seen& s : seen_) {
        if (s.kind == Seen::Result) {
            ++results;
            perfect = s.text == kBravo;
        }
        if (s.kind == Seen::Report) ++reports;
        if (s.kind == Seen::Question && s.yes) yes = true;
    }
    const bool judged = results > 0;

    // The board.
    for (const std::string& fault : boardFaults(board, playing, niveau))
        fail("board: " + QString::fromStdString(fault));
    // The visible disks must number the level, and the bottom disk's letter is 'A' plus level
    // minus one: at level 4, 'D'.
    int visible = 0;
    for (const kavro::Piece& p : board.pieces()) visible += !p.isBase() && p.visible ? 1 : 0;
    check(niveau >= 3 && niveau <= 6 && visible == niveau && board.Disque_Bas() == 'A' + niveau - 1,
          QString("%1 disks shown at level %2, bottom disk %3")
              .arg(visible)
              .arg(niveau)
              .arg(QChar(board.Disque_Bas())));
    check(f.Color() == kWindowColour, "the window's colour was not put back");
    check(results <= 1, "two results in one event");

    // From the state before to the state now; the model follows.
    if (judged) {
        // A result ends a game, resets the counters and sets played_, and the game counts as
        // perfect or longer.
        check(before_.playing, "a result without a game");
        check(niveau == 3, "the level is not 3 after a game");
        check(f.BAbandon->isEnabled() == !perfect,
              "BAbandon after the result dialog: enabled only after a longer game");
        drops_ = 0;
        delivered_ = 0;
        played_ = true;
        ++(perfect ? perfectGames_ : longerGames_);
    } else if (before_.playing && playing) {
        // During a game, at most one disk may move per event, and only one that was draggable
        // before.
        check(niveau == before_.niveau, "the level changed during a game");
        const QString moved = movedDisks();
        check(moved.size() <= 1, "several disks moved at once: " + moved);
        if (moved.size() == 1) {
            // The moved disk's entry is found by its letter's distance from 'A'.
            check(before_.pieces[std::size_t(moved[0].toLatin1() - 'A')].draggable,
                  "disk " + moved + " moved, which could not be picked up");
            ++drops_;
        }
    } else if (before_.playing) {
        // A game that stopped with no result was abandoned; the level stays and "A&bandonner"
        // turns off.
        check(niveau == before_.niveau, "the level changed with the abandon");
        check(!f.BAbandon->isEnabled(), "BAbandon still enabled after an abandon");
        drops_ = 0;
        delivered_ = 0;
        played_ = true;
        ++abandons_;
    } else if (playing) {
        // A start keeps every piece where it was and every link as it was; the play style for the
        // game is drawn here.
        check(movedDisks().isEmpty(), "the start moved disks: " + movedDisks());
        for (const kavro::Piece& was : before_.pieces)
            check(board.at(was.letter).link == was.link, "the start changed the links");
        drops_ = 0;
        delivered_ = 0;
        style_ = Style(draw_.weighted({50, 40, 10}));
    } else {
        // Between games, "A&bandonner" may stay enabled only if it already was, as after a longer
        // game.
        check(before_.abandonEnabled || !f.BAbandon->isEnabled(), "BAbandon enabled between games");
    }

    // The state table.
    const platform::TColor fill = playing ? platform::clWhite : platform::clSilver;
    // All six marked shapes must share the state's fill: white during a game, silver otherwise.
    bool filled = true;
    for (const platform::Shape* s : markedOf(f)) filled = filled && s->BrushColor() == fill;
    check(filled, QString("the poles and bases are not all %1").arg(playing ? "white" : "silver"));
    if (playing) {
        check(!f.BDemarrer->isEnabled() && !f.SpinEdit1->isEnabled() && f.BAbandon->isEnabled(),
              "a game runs, yet BDemarrer, SpinEdit1 or BAbandon is not as it should be");
        // The check fails only when L and M both read "XX" while the game runs.
        check(board.at('L').link != "XX" || board.at('M').link != "XX",
              "every disk is on R and the game goes on");
    } else {
        check(f.BDemarrer->isEnabled() && f.SpinEdit1->isEnabled(),
              "between games BDemarrer and SpinEdit1 should be enabled");
        for (const std::string& fault : layoutFaults(board, niveau))
            fail("between games the board is not level " + QString::number(niveau) +
                 "'s: " + QString::fromStdString(fault));
    }
    // Any control tagged 1 must be a Shape filled like the poles and bases.
    for (platform::GraphicControl* c : f.graphicControls()) {
        if (c->Tag != 1) continue;
        const auto* shape = qobject_cast<const platform::Shape*>(c);
        check(shape && shape->BrushColor() == fill,
              c->name() + " is marked (Tag 1) and not " + (playing ? "white" : "silver"));
    }
    // During a game, the game's count must equal the drops the window delivered to its pieces.
    if (playing)
        check(g.Nb_Essais() == delivered_,
              QString("Nb_Essais is %1 after %2 drops delivered by the window")
                  .arg(g.Nb_Essais())
                  .arg(delivered_));
    // Outside a game the count must be 0, and the counter label is then empty rather than "0".
    const int count = playing ? drops_ : 0;
    check(g.Nb_Essais() == count,
          QString("Nb_Essais is %1 after %2 drops").arg(g.Nb_Essais()).arg(count));
    check(f.Label_Essais->Caption() == (count ? QString::number(count) : QString()),
          QString("the counter shows \"%1\" after %2 drops")
              .arg(f.Label_Essais->Caption())
              .arg(count));
    // The start button reads "&Rejouer" once a game in this window has ended and "&Jouer" before
    // that.
    check(f.BDemarrer->Caption() == (played_ ? "&Rejouer" : "&Jouer"),
          "BDemarrer reads " + f.BDemarrer->Caption());

    // The selector shows the level, or nothing once the player has emptied it.
    reports_ += reports;
    // An error report allows the selector to stay empty until it shows a number again.
    if (reports) emptyAllowed_ = true;
    if (selector.isEmpty()) {
        check(emptyAllowed_, "the selector is empty and no error was reported");
    } else {
        check(selector == QString::number(niveau),
              QString("the selector shows \"%1\" at level %2").arg(selector).arg(niveau));
        emptyAllowed_ = false;
    }
    // Exactly one report is expected when the selector goes from text to empty, and none
    // otherwise.
    check(reports == (!before_.selector.isEmpty() && selector.isEmpty() ? 1 : 0),
          QString("%1 error reports while the selector went from \"%2\" to \"%3\"")
              .arg(reports)
              .arg(before_.selector, selector));

    // No drag outlives the left button, a dialog or a cancel, and the
    // pointer is put back with it.
    if (!(held_ & Qt::LeftButton)) check(!dragging(), "a drag runs with the left button up");
    // A dialog must end any drag, even with the left button still held.
    if (!seen_.empty()) check(!dragging(), "a drag runs after a dialog");
    if (dragging()) {
        const auto* source = qobject_cast<const kavro::PieceShape*>(form_->drag().source());
        check(source && source->Visible() && source->piece().draggable,
              "the drag carries no draggable disk");
        // During a drag the pointer shows either the drag shape or the refusal shape.
        const QString pointer = PointerShown();
        check(pointer == "drag" || pointer == "no-drop", "the pointer during a drag: " + pointer);
    } else {
        check(PointerShown() == "none",
              "the pointer was not put back: " + PointerShown());
    }

    // The window closes on a yes to the close question, and only then, with
    // one HELP_QUIT to the help engine.
    const bool closed = !f.isVisible();
    // The window closes only on a yes to the close question, with exactly one HELP_QUIT sent.
    check(closed == yes, closed ? "the window closed without a yes" : "a yes left the window open");
    check(help_.count(platform::HELP_QUIT) - before_.helpQuits == (closed ? 1 : 0),
          QString("%1 HELP_QUIT for %2 closes").arg(help_.count(platform::HELP_QUIT) - before_.helpQuits).arg(closed));

    // Per-event expectations come last, after the state they refer to has been checked.
    checkExpectation(expectation, judged);
}

// Checks the outcome that the event's expectation names; Unknown adds nothing.
void RandomRun::checkExpectation(const Expectation& e, bool judged) {
    if (!failure_.isEmpty()) return;
    const kavro::TForm1& f = *form_;
    const kavro::Game& g = f.game();
    const int niveau = g.Niveau();
    const QString selector = f.SpinEdit1->Text();
    const bool noDialog = seen_.empty();
    // Compares look() with the snapshot and names the first differing line.
    const auto sameLook = [this](const char* what) {
        const QStringList now = look();
        check(now == before_.look,
              QString("%1 changed the game: %2").arg(what, firstDifference(before_.look, now)));
    };
    switch (e.kind) {
        case Expectation::Unknown:
            return;
        case Expectation::Nothing:
            check(noDialog, "a dialog opened where nothing should happen");
            sameLook("an event that should do nothing");
            return;
        case Expectation::Start:
            // A start must open no dialog and begin a game where none ran.
            check(noDialog && g.En_Jeu() && !before_.playing, "\"&Jouer\" started no game");
            return;
        case Expectation::Abandon:
            check(noDialog && !g.En_Jeu() && niveau == before_.niveau && !f.BAbandon->isEnabled() &&
                      selector == QString::number(niveau),
                  "\"A&bandonner\" did not abandon as it should");
            return;
        case Expectation::Help:
            check(noDialog && help_.count(platform::HELP_CONTENTS) == before_.helpContents + 1,
                  QString("%1 help commands for one press of \"&Aide\"")
                      .arg(help_.count(platform::HELP_CONTENTS) - before_.helpContents));
            sameLook("\"&Aide\"");
            return;
        case Expectation::Solution:
            // The solution button must have run its handler once, recording the level shown.
            check(noDialog && solutionLevels_.size() == before_.solutions + 1 &&
                      solutionLevels_.back() == QString::number(niveau),
                  "\"&Solution\" did not start one companion with the level");
            sameLook("\"&Solution\"");
            return;
        case Expectation::Question:
            // Exactly one close question must open; when it is answered no, the window must look
            // as before.
            check(seen_.size() == 1 && seen_[0].kind == Seen::Question,
                  QString("%1 dialogs where one close question should be").arg(seen_.size()));
            if (!seen_.empty() && !seen_[0].yes) sameLook("a close question answered no");
            return;
        case Expectation::Step: {
            // The selector must show the stepped number and the level must follow. The change
            // handler runs only when the text changes: "6" stepped up writes "6" again, with no
            // run and no change.
            const QString written = QString::number(e.value);
            check(noDialog && selector == written && niveau == e.value,
                  QString("the selector should show %1: it shows \"%2\", level %3")
                      .arg(written, selector)
                      .arg(niveau));
            const int changes = changes_ - before_.changes;
            check(changes == (written != before_.selector ? 1 : 0),
                  QString("%1 runs of the change handler writing \"%2\" over \"%3\"")
                      .arg(changes)
                      .arg(written, before_.selector));
            if (written == before_.selector) sameLook("writing the number shown");
            return;
        }
        case Expectation::Empty:
            // The report may have met a close request of the program's own.
            check(!seen_.empty() && seen_[0].kind == Seen::Report && selector.isEmpty() &&
                      niveau == before_.niveau && movedDisks().isEmpty() &&
                      changes_ == before_.changes + 1,
                  "Delete on the selected digit should empty the selector and report once");
            return;
        case Expectation::Drop: {
            // A drop that ends the game was checked while its dialog was open.
            if (judged) return;
            // The disk is read after the drop, the target as it was before.
            const kavro::Piece& disk = g.board().at(e.disk);
            // The target's index in kLetters gives its place in the snapshot.
            const kavro::Piece& target = before_.pieces[std::size_t(
                std::find(kavro::Board::kLetters.begin(), kavro::Board::kLetters.end(), e.target) -
                kavro::Board::kLetters.begin())];
            // The disk is centred on the target with halves rounded down. With the target's left
            // at 100 and width 80 and a disk 40 wide, the left is 100 + 40 - 20 = 120, and the top
            // is the target's top minus the disk's height.
            const int left = target.left + target.width / 2 - disk.width / 2;
            const int top = target.top - disk.height;
            check(noDialog && g.Nb_Essais() == before_.essais + 1 && disk.left == left &&
                      disk.top == top && disk.below() == e.target,
                  QString("%1 should have been dropped on %2 at %3,%4")
                      .arg(QChar(e.disk))
                      .arg(QChar(e.target))
                      .arg(left)
                      .arg(top));
            return;
        }
        case Expectation::NoDrop:
            // A refused or cancelled drop moves nothing, counts no move and leaves no drag
            // running.
            check(noDialog && movedDisks().isEmpty() && g.Nb_Essais() == before_.essais &&
                      !dragging(),
                  "a refused or cancelled drop moved something");
            return;
    }
}

// Only the first failure is kept; checks after it cannot replace it.
void RandomRun::fail(const QString& what) {
    if (failure_.isEmpty()) failure_ = what;
}

// ---- Dialogs and menus ----------------------------------------------------

void RandomRun::onDialog(platform::MessageDialog& dialog) {
    // depth_ counts nested dialogs, for example a close question opened while a report is shown.
    ++depth_;
    // The keys go to the active window, as a player's do.
    static_cast<void>(QTest::qWaitForWindowActive(&dialog));
    // A dialog that matches none of the tests below keeps the kind it starts with.
    Seen seen;
    seen.text = dialog.text();
    // The result texts are tested first, then the question's text, then the error type.
    if (seen.text == kBravo || seen.text.startsWith(kLonger.left(20)))
        seen.kind = Seen::Result;
    else if (seen.text == kQuestion)
        seen.kind = Seen::Question;
    else if (dialog.type() == platform::mtError)
        seen.kind = Seen::Report;
    // The entry's index is kept because dialogs nested in this one push entries of their own
    // before the answer is stored.
    const std::size_t at = seen_.size();
    seen_.push_back(seen);
    note(QString("  dialog \"%1\"").arg(seen.text));
    switch (seen.kind) {
        case Seen::Result:
            checkResult(dialog);
            break;
        case Seen::Report:
            checkReport(dialog);
            break;
        case Seen::Question:
            checkQuestion(dialog);
            break;
        case Seen::Other:
            fail("an unexpected dialog: " + seen.text);
            break;
    }
    // Only the outermost dialog is probed, in one case out of five.
    if (depth_ == 1 && draw_.percent(20)) probeBehind(dialog);
    // In eight cases out of a hundred, a close asked by the program lands behind a dialog other
    // than the question, which may open a nested question.
    if (depth_ == 1 && seen.kind != Seen::Question && draw_.percent(8)) closeBehind();
    // The answer is stored for checkAfter, which closes the window only after a yes.
    seen_[at].yes = answer(dialog, seen.kind);
    --depth_;
}

// Runs while the result dialog is open, inside the winning drop.
void RandomRun::checkResult(platform::MessageDialog& dialog) {
    const kavro::TForm1& f = *form_;
    const kavro::Game& g = f.game();
    // The winning drop is the one move added to the count taken before the event.
    const int count = before_.essais + 1;
    const int least = leastMoves(g.Niveau());
    const QString shown = dialog.text();
    const bool perfect = shown == kBravo;
    check(before_.playing, "a result dialog without a game");
    check(g.Nb_Essais() == delivered_,
          QString("the result dialog opened at %1 moves after %2 drops delivered by the window")
              .arg(g.Nb_Essais())
              .arg(delivered_));
    check(g.Nb_Essais() == count && f.Label_Essais->Caption() == QString::number(count),
          QString("the result dialog opened at %1 moves, \"%2\" shown, after %3 drops")
              .arg(g.Nb_Essais())
              .arg(f.Label_Essais->Caption())
              .arg(count));
    // A game in the least moves is met by BRAVO as information; any other count gets the warning
    // text with the least number filled in.
    if (count == least)
        check(perfect && dialog.type() == platform::mtInformation &&
                  dialog.windowTitle() == "Information",
              "a game in the least number of moves is not met by \"BRAVO\"");
    else
        check(shown == kLonger.arg(least) && dialog.type() == platform::mtWarning &&
                  dialog.windowTitle() == "Avertissement",
              QString("after %1 moves of %2: \"%3\"").arg(count).arg(least).arg(shown));
    // While the result shows, no game runs and both the start button and the selector are off;
    // "A&bandonner" stays on only after a longer game.
    check(!g.En_Jeu() && !f.BDemarrer->isEnabled() && !f.SpinEdit1->isEnabled() &&
              f.BAbandon->isEnabled() == !perfect,
          "while the result is shown the controls are not as they should be");
    bool white = true;
    for (const platform::Shape* s : markedOf(f))
        white = white && s->BrushColor() == platform::clWhite;
    check(white, "the poles and bases are not white while the result is shown");
    for (const std::string& fault : boardFaults(g.board(), false, g.Niveau()))
        fail("judging: " + QString::fromStdString(fault));
    // Every disk must be on R, bottom first: at level 4, "DCBA".
    const std::array<std::string, 3> now = stacks(g.board());
    check(now[0].empty() && now[1].empty() &&
              QString::fromStdString(now[2]) == QString("FEDCBA").right(g.Niveau()),
          "the result dialog opened with disks off R");
    const QString moved = movedDisks();
    check(moved.size() == 1, "the winning event moved " + moved);
    // expectation_ names a drop only when the drag was aimed from a clean state.
    if (expectation_.kind == Expectation::Drop)
        check(moved == QString(QChar(expectation_.disk)) &&
                  g.board().at(expectation_.disk).below() == expectation_.target,
              "the winning drop is not the one aimed at");
    check(f.Color() == kWindowColour, "the window's colour is not back for the result");
    check(QApplication::activeModalWidget() == &dialog, "the result dialog is not modal");
    check(!dragging(), "a drag runs under the result dialog");
}

void RandomRun::checkReport(platform::MessageDialog& dialog) {
    const kavro::Game& g = form_->game();
    // The report's title must be the application's title.
    check(dialog.text() == kReport && dialog.type() == platform::mtError &&
              dialog.windowTitle() == platform::Application::instance()->Title(),
          "the error report is not the one for an emptied selector");
    check(form_->SpinEdit1->Text().isEmpty(), "an error report with the selector not empty");
    check(!before_.selector.isEmpty(), "an error report for a selector already empty");
    check(
        g.Niveau() == before_.niveau && movedDisks().isEmpty() && !g.En_Jeu() && g.Nb_Essais() == 0,
        "the failed level change changed the game");
    check(!dragging(), "a drag runs under the error report");
}

void RandomRun::checkQuestion(platform::MessageDialog& dialog) {
    // Every close question is counted, whether the player or the program asked for it.
    ++questions_;
    QStringList captions;
    for (const QAbstractButton* b : dialog.buttons()) captions << b->text();
    check(dialog.windowTitle() == "Confirmation" && dialog.type() == platform::mtConfirmation &&
              captions == QStringList({"&Oui", "&Non"}),
          "the close question is not as it should be");
    // A request of the player's own changes nothing before the answer.
    if (depth_ == 1) {
        // The comparison is made only at depth 1, since an inner question follows a dialog that
        // may have changed the game.
        const QStringList now = look();
        check(now == before_.look,
              "the close request changed the game: " + firstDifference(before_.look, now));
    }
    check(!dragging(), "a drag runs under the close question");
}

// Sends one to three clicks or keys to the main window while a modal dialog is open; none may
// change the game, open a dialog or send a help or solution command.
void RandomRun::probeBehind(platform::MessageDialog& dialog) {
    ++probes_;
    const QStringList was = look();
    const std::size_t dialogs = seen_.size();
    const int contents = help_.count(platform::HELP_CONTENTS);
    const qsizetype solutions = solutionLevels_.size();
    const int n = draw_.between(1, 3);
    for (int i = 0; i < n; ++i) {
        // Clicks are sent only when no button is held, so the dialog does not see a half-finished
        // press.
        if (!held_ && draw_.percent(50)) {
            kavro::TForm1& f = *form_;
            const QPoint points[] = {middleOf(f.BBQuitter), middleOf(f.BDemarrer),
                                     middleOf(f.BAbandon),  middleOf(f.BBAide),
                                     middleOf(f.BSolution), arrowPoint(true),
                                     middleOf('A'),         middleOf('R')};
            const QPoint p = points[draw_.below(8)];
            note("    behind the dialog: click at " + text(p));
            QTest::mouseClick(window(), Qt::LeftButton, {}, p);
        } else {
            const Qt::Key keys[] = {Qt::Key_F,      Qt::Key_J,      Qt::Key_B,
                                    Qt::Key_S,      Qt::Key_Delete, Qt::Key_Up,
                                    Qt::Key_Return, Qt::Key_Space,  Qt::Key_Tab};
            const Qt::Key k = keys[draw_.below(9)];
            const Qt::KeyboardModifiers m = draw_.percent(50) ? Qt::AltModifier : Qt::NoModifier;
            note("    behind the dialog: key " + nameOf(k, m));
            QTest::keyClick(window(), k, m);
        }
    }
    // The window must look the same, and every counter must stay where it was.
    check(look() == was && seen_.size() == dialogs && help_.count(platform::HELP_CONTENTS) == contents &&
              solutionLevels_.size() == solutions,
          "input reached the main window behind a dialog");
    check(dialog.isVisible(), "input behind the dialog closed it");
}

// A window already closed is left alone.
void RandomRun::closeBehind() {
    if (!form_->isVisible()) return;
    // Not the window manager's close box, which Qt keeps from a blocked
    // window, but a close that the program itself asks for.
    if (draw_.percent(50)) {
        // close() on the form and close() on its platform window are both requests from the
        // program, and either may raise the close question behind the open dialog.
        note("  close() behind the dialog");
        form_->close();
    } else {
        note("  the platform window's close() behind the dialog");
        form_->windowHandle()->close();
    }
}

// Answers a dialog in one of eleven drawn ways and returns true only for a yes to the close
// question.
bool RandomRun::answer(platform::MessageDialog& dialog, Seen::Kind kind) {
    enum Way { First, Last, Enter, Space, Escape, CloseBox, AltO, N, AltN, Reject, Any };
    static const char* const names[] = {"first button", "last button", "Enter", "Space",
                                        "Escape",       "close box",   "Alt+O", "N",
                                        "Alt+N",        "reject()",    "a button drawn at random"};
    Way way = First;
    bool yes = false;
    if (kind == Seen::Question) {
        // Ten ways with ten weights for the question; the others get seven ways, none of them a
        // letter or Last.
        static const Way ways[] = {First, Last, Enter, Escape, CloseBox, AltO, N, AltN, Reject, Any};
        way = ways[draw_.weighted({8, 20, 8, 20, 14, 4, 10, 8, 6, 6})];
    } else {
        static const Way ways[] = {First, Enter, Space, Escape, CloseBox, Reject, Any};
        way = ways[draw_.weighted({30, 25, 15, 20, 10, 5, 5})];
    }
    QAbstractButton* drawn = nullptr;
    if (way == Any) {
        const QList<QAbstractButton*> buttons = dialog.buttons();
        drawn = buttons[draw_.below(int(buttons.size()))];
    }
    // A yes is the first button, Enter, Alt+O, or the first button drawn at random; checkQuestion
    // expects "&Oui" first.
    if (kind == Seen::Question)
        yes = way == First || way == Enter || way == AltO ||
              (way == Any && drawn == dialog.buttons().front());
    note(QString("  answered by %1").arg(names[way]));
    switch (way) {
        case First:
            QTest::mouseClick(dialog.buttons().front(), Qt::LeftButton);
            break;
        case Last:
            QTest::mouseClick(dialog.buttons().back(), Qt::LeftButton);
            break;
        case Enter:
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
            break;
        case Space:
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Space);
            break;
        case Escape:
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            break;
        case CloseBox:
            dialog.windowHandle()->close();
            break;
        case AltO:
            QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
            break;
        case N:
            QTest::keyClick(&dialog, Qt::Key_N);
            break;
        case AltN:
            QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
            break;
        case Reject:
            dialog.reject();
            break;
        case Any:
            note("    " + drawn->text());
            drawn->click();
            break;
    }
    // A button's underlined letter, with Alt or without, presses the button
    // a moment later, as if by the mouse.
    const bool closed =
        !dialog.isVisible() || ((way == AltO || way == N || way == AltN) &&
                                QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000));
    // An answer that left the dialog open fails the run, and the first button is clicked so that
    // the dialog's loop ends.
    if (!closed) {
        fail(QString("the dialog \"%1\" stayed open after %2").arg(dialog.text(), names[way]));
        dialog.buttons().front()->click();
    }
    return yes;
}

// Picks an entry of the selector's context menu, or closes the menu.
void RandomRun::answerMenu(QMenu* menu) {
    ++menus_;
    // Index 0 holds no entry, so that draw ends in Escape.
    static const char* const entries[] = {nullptr, "&Supprimer", "&Tout s\u00e9lectionner",
                                          "Co&pier"};
    // Five weights: 30 Escape, 30 "Supprimer", 12 select all, 12 copy, 16 any enabled entry chosen
    // by the keys.
    const int choice = draw_.weighted({30, 30, 12, 12, 16});
    QAction* chosen = nullptr;
    if (choice == 4) {
        // Any enabled entry, chosen as the keys choose it.
        std::vector<QAction*> enabled;
        // Separators and disabled entries are left out of the draw.
        for (QAction* a : menu->actions())
            if (a->isEnabled() && !a->isSeparator()) enabled.push_back(a);
        if (!enabled.empty()) {
            QAction* a = enabled[std::size_t(draw_.below(int(enabled.size())))];
            note("  context menu, by the keys: " + a->text());
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    } else if (entries[choice])
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(entries[choice]) && a->isEnabled()) chosen = a;
    // With no matching enabled entry, or with nothing enabled for the key choice, the menu is
    // closed by Escape.
    if (!chosen) {
        note("  context menu: Escape");
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    note("  context menu: " + chosen->text());
    // The chosen entry is clicked at the centre of its geometry within the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

// Each note carries the number of the event it belongs to.
void RandomRun::note(const QString& line) {
    history_.push_back(QString("#%1 %2").arg(index_).arg(line));
    while (history_.size() > kHistory) history_.pop_front();
}

// An event held by an unanswered dialog or menu never returns, so the run prints its report to
// stderr and aborts instead of failing normally.
void RandomRun::watchForHang() {
    if (!eventClock_.isValid() || eventClock_.elapsed() < kHangLimitMs) return;
    fail("the event has not ended after a minute");
    QString report = QString("Seed %1 hangs at event %2:\n").arg(seed_).arg(index_);
    for (const QString& line : history_) report += "  " + line + "\n";
    std::fprintf(stderr, "%s", qPrintable(report));
    std::fflush(stderr);
    std::abort();
}

}  // namespace kavro::test
