#pragma once
// Plays the solution: the moves of the solver one after another, each one a
// little animation (lift, carry, set down, then a short rest) whose length
// follows the chosen speed. A QTimer drives it while it runs, each tick
// moving it on by the time elapsed on a clock; that time goes through
// advance(), so that tests can steer the play.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "companion/solver.h"
#include "companion/towers.h"

namespace companion {

class SolutionPlayer : public QObject {
    Q_OBJECT
public:
    enum class State {
        kReady,     // the tower on the left, waiting for the speed to be confirmed
        kPlaying,   // one move after another
        kStepping,  // playing the move(s) asked for one at a time, then pausing
        kPaused,
        kFinished,  // every disk on the right base
    };

    // Share of a move's time spent moving the disk; the rest is a pause after it.
    static constexpr int kPathPercent = 80;
    // Timer period while running; the time actually elapsed is what counts.
    static constexpr int kTickMs = 15;
    // Longest time one tick may account for, so that a stalled event loop
    // does not make the disks jump.
    static constexpr int kLongestTickMs = 100;

    explicit SolutionPlayer(int disks, QObject* parent = nullptr);

    int disks() const { return towers_.disks(); }
    int totalMoves() const { return static_cast<int>(moves_.size()); }
    int movesMade() const { return made_; }
    // The k of "Coup k / N": the moves made, and the one in flight.
    int shownMove() const { return made_ + (inFlight_ ? 1 : 0); }
    State state() const { return state_; }
    // Where the disks stand, the one in flight still counted on its base.
    const Towers& towers() const { return towers_; }
    // The move in flight, if any, and how far along its path it is (0..1).
    std::optional<Move> moveInFlight() const;
    double flightProgress() const;
    // The move shown last: the one in flight, else the last one made.
    std::optional<Move> currentMove() const;

    // Index into kSpeeds. A change keeps the animation where it is.
    int speed() const { return speed_; }
    void setSpeed(int index);
    // Length of one move and of its moving part at the current speed.
    int moveMs() const;
    int pathMs() const;

    // "Valider": from the start, plays the whole solution.
    void start();
    void pause();
    // Plays on from where it paused.
    void resume();
    void togglePause();
    // Plays one move, then pauses. While playing, finishes the move in
    // flight and pauses; while already stepping, adds one more move.
    void step();
    // Back to the tower on the left, waiting for "Valider".
    void restart();

    // Moves the animation on by `ms` of play time; does nothing unless playing or stepping.
    void advance(double ms);
    // Whether the animation moves (and so wants the timer).
    bool running() const { return state_ == State::kPlaying || state_ == State::kStepping; }
    // With a manual clock the timer never runs: only advance() moves the animation.
    void setManualClock(bool manual);
    bool timerActive() const { return timer_.isActive(); }
    // The clock the timer's ticks are measured on: a reading in nanoseconds
    // that never goes back. A steady clock of the system unless a test sets
    // its own; set it while the player is not running.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

    // Called after every change of what is shown.
    std::function<void()> OnChange;

private:
    void beginMove();
    void land();
    void changed();
    void tick();

    std::vector<Move> moves_;
    Towers towers_;
    State state_ = State::kReady;
    int made_ = 0;
    bool inFlight_ = false;
    // Play time spent on the current move (moving, then resting).
    double elapsed_ = 0;
    // Moves still to land before a step pauses, the one in flight included.
    int stepsLeft_ = 0;
    int speed_;
    bool manualClock_ = false;
    QTimer timer_;
    Clock clock_;
    // The clock's reading at the last tick, or when the timer started.
    qint64 lastTick_ = 0;
};

}  // namespace companion
