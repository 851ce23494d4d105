#pragma once
// One run of the random-input test: thousands of mouse, button and key
// events on the main window, sent through the window system as the
// player's are, every dialog and context menu answered at random, and
// after every event the checks: the board's invariants, the game's state
// table, the counter against the drops seen on the board and against the
// drops the window delivered, the selector against the level, no drag
// left running, and for the events whose effect is plain (a click on an
// enabled button, an accelerator, an arrow, a drop aimed at a piece) that
// effect and nothing else. While a dialog is open, input behind it must
// not reach the game; a result dialog is checked against the game it ends.
//
// The draws come from the seed alone. Events that wait for the selector's
// held arrow depend on the clock as well, so a replay may part from the
// run it repeats once such an event has stepped differently; the report
// of a failure names the seed, the event and the events before it.

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "puzzle/piece.h"
#include "support_random_stream.h"
#include "tests/support/help_recorder.h"

class QMenu;
class QWidget;
class QWindow;

namespace platform {
class MessageDialog;
}

namespace kavro {
class TForm1;
}

namespace kavro::test {

// What an event is expected to do, when that is plain.
struct Expectation {
    enum Kind {
        Unknown,   // only the general checks
        Nothing,   // nothing the player sees changes, no dialog
        Start,     // a game starts on the board as it was
        Abandon,   // the level laid out again, no game
        Help,      // one help command, nothing else
        Solution,  // one companion start with the level, nothing else
        Question,  // the close question, once
        Step,      // the selector writes `value`
        Empty,     // the selector emptied, one error report
        Drop,      // `disk` dropped on `target`
        NoDrop,    // no piece moves
    };
    Kind kind = Unknown;
    int value = 0;
    char disk = 0;
    char target = 0;
};

class RandomRun {
public:
    RandomRun(std::uint32_t seed, int events);
    ~RandomRun();
    RandomRun(const RandomRun&) = delete;
    RandomRun& operator=(const RandomRun&) = delete;

    // Sends the events, checking after each. Returns "" when every check
    // held, else the report of the first failure.
    QString play();

    // The level at each run of the solution button's handler, in order.
    const QStringList& solutionLevels() const { return solutionLevels_; }
    // What the run went through, in one line.
    QString summary() const;

private:
    // A dialog seen during the current event.
    struct Seen {
        enum Kind { Result, Report, Question, Other };
        Kind kind = Other;
        QString text;
        bool yes = false;
    };

    // The state before the current event.
    struct Before {
        std::array<kavro::Piece, 9> pieces;
        QStringList look;
        bool playing = false;
        int niveau = 0;
        int essais = 0;
        QString selector;
        bool abandonEnabled = false;
        int helpContents = 0;
        int helpQuits = 0;
        int solutions = 0;
        int changes = 0;
    };

    enum class Style { Wander, Solve, Perfect };

    // The window.
    void newForm();
    QWindow* window() const;
    QStringList look() const;
    bool dragging() const;

    // Gestures: a few events each, drawn by the state of the game.
    void gesture();
    void loosePress();
    void looseMove();
    void looseRelease();
    void aimedDrag(char disk, const QPoint& to, char target);
    void randomDrag();
    void solvingMove();
    void buttonClick();
    void arrowClick(bool up);
    void arrowHold();
    void keyPress();
    void doubleClick();
    void pause();

    // Points of the window, and outside it.
    QPoint somewhere();
    QPoint inside(const QRect& r);
    QPoint middleOf(char letter) const;
    QPoint middleOf(const QWidget* control) const;
    QPoint arrowPoint(bool up) const;

    // One event: noted, sent, checked. `expectation` is checked afterwards.
    template <typename Action>
    void send(const QString& what, Action action, Expectation expectation = {});
    void press(const QPoint& at, Qt::MouseButton button, Expectation expectation = {});
    void release(Qt::MouseButton button, Expectation expectation = {});
    void moveTo(const QPoint& to);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers, Expectation expectation = {});
    bool clean() const;
    Expectation forButton(QWidget* button) const;
    Expectation forKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const;
    Expectation forArrow(bool up) const;
    Expectation forDrop(char disk, char target) const;

    // The checks.
    void takeBefore();
    void checkAfter(const Expectation& expectation);
    void checkExpectation(const Expectation& expectation, bool judged);
    void fail(const QString& what);
    void check(bool ok, const QString& what) {
        if (!ok) fail(what);
    }
    // The disks whose place changed since the event began.
    QString movedDisks() const;

    // Dialogs and menus.
    void onDialog(platform::MessageDialog& dialog);
    void checkResult(platform::MessageDialog& dialog);
    void checkReport(platform::MessageDialog& dialog);
    void checkQuestion(platform::MessageDialog& dialog);
    void probeBehind(platform::MessageDialog& dialog);
    void closeBehind();
    bool answer(platform::MessageDialog& dialog, Seen::Kind kind);
    void answerMenu(QMenu* menu);

    void note(const QString& line);
    void watchForHang();

    std::uint32_t seed_;
    int events_;
    RandomStream draw_;
    RecordingHelpEngine help_;
    std::unique_ptr<kavro::TForm1> form_;
    QTimer menuWatch_;
    QTimer hangWatch_;
    QElapsedTimer eventClock_;

    int index_ = 0;
    QString failure_;
    std::deque<QString> history_;
    Qt::MouseButtons held_;
    QPoint position_{260, 160};

    // The model the checks hold the window to.
    int drops_ = 0;
    // The drops the window delivered to its drop handlers in this game.
    int delivered_ = 0;
    bool played_ = false;
    bool emptyAllowed_ = false;
    int changes_ = 0;
    QStringList solutionLevels_;
    Style style_ = Style::Wander;

    // The current event.
    Before before_;
    std::vector<Seen> seen_;
    Expectation expectation_;
    int depth_ = 0;

    // For the summary.
    int perfectGames_ = 0;
    int longerGames_ = 0;
    int abandons_ = 0;
    int drags_ = 0;
    int closes_ = 0;
    int reshows_ = 0;
    int reports_ = 0;
    int questions_ = 0;
    int menus_ = 0;
    int probes_ = 0;
};

}  // namespace kavro::test
