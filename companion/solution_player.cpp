/*
 * Steps through the solver's moves on a play clock. elapsed_ counts time within the current move:
 * from 0 to pathMs() while the disk flies, then on to moveMs() while it rests. advance() spends
 * time across those boundaries, calling land() to apply a move and beginMove() to start the next,
 * until the time runs out or play stops. Every public change ends in changed(), which starts or
 * stops the timer to match running() and calls OnChange; tick() feeds the clock's elapsed time
 * into advance().
 */
#include "companion/solution_player.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "companion/speeds.h"

namespace companion {

namespace {

qint64 steadyNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SolutionPlayer::SolutionPlayer(int disks, QObject* parent)
    : QObject(parent),
      moves_(solveTowers(disks)),
      towers_(disks),
      speed_(kDefaultSpeed),
      clock_(steadyNanoseconds) {
    timer_.setInterval(kTickMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

std::optional<Move> SolutionPlayer::moveInFlight() const {
    if (!inFlight_) return std::nullopt;
    // made_ counts landed moves only, so the move in flight is the one at that index.
    return moves_[static_cast<std::size_t>(made_)];
}

double SolutionPlayer::flightProgress() const {
    return inFlight_ ? std::min(1.0, elapsed_ / pathMs()) : 0.0;
}

std::optional<Move> SolutionPlayer::currentMove() const {
    if (inFlight_) return moveInFlight();
    if (made_ > 0) return moves_[static_cast<std::size_t>(made_ - 1)];
    return std::nullopt;
}

void SolutionPlayer::setSpeed(int index) {
    index = std::clamp(index, 0, static_cast<int>(kSpeeds.size()) - 1);
    if (index == speed_) return;
    // The share of the move already done is kept: 400 ms into a 1000 ms move becomes 200 ms into a
    // 500 ms one.
    const double done = elapsed_ / moveMs();
    speed_ = index;
    elapsed_ = done * moveMs();
    changed();
}

int SolutionPlayer::moveMs() const {
    return kSpeeds[static_cast<std::size_t>(speed_)].msPerMove;
}

int SolutionPlayer::pathMs() const {
    // Integer arithmetic: a 1000 ms move gives 800 ms of path.
    return moveMs() * kPathPercent / 100;
}

void SolutionPlayer::start() {
    if (state_ != State::kReady) return;
    state_ = State::kPlaying;
    beginMove();
    changed();
}

void SolutionPlayer::pause() {
    if (!running()) return;
    state_ = State::kPaused;
    stepsLeft_ = 0;
    changed();
}

void SolutionPlayer::resume() {
    if (state_ != State::kPaused) return;
    state_ = State::kPlaying;
    // A pause that came after a finished rest (elapsed_ at moveMs()) starts the next move at once;
    // otherwise advance() carries on where it stopped.
    if (!inFlight_ && elapsed_ >= moveMs()) beginMove();
    changed();
}

void SolutionPlayer::togglePause() {
    if (state_ == State::kPaused)
        resume();
    else
        pause();
}

void SolutionPlayer::step() {
    switch (state_) {
        case State::kFinished:
            return;
        case State::kStepping:
            ++stepsLeft_;
            break;
        case State::kPlaying:
            if (inFlight_) {
                state_ = State::kStepping;
                stepsLeft_ = 1;
            } else {
                // Resting after a move: that move was the step.
                state_ = State::kPaused;
                elapsed_ = moveMs();
            }
            break;
        case State::kReady:
        case State::kPaused:
            state_ = State::kStepping;
            stepsLeft_ = 1;
            // A disk left in flight by a pause is finished as the one step.
            if (!inFlight_) beginMove();
            break;
    }
    changed();
}

void SolutionPlayer::restart() {
    towers_ = Towers(disks());
    state_ = State::kReady;
    made_ = 0;
    inFlight_ = false;
    elapsed_ = 0;
    stepsLeft_ = 0;
    changed();
}

void SolutionPlayer::advance(double ms) {
    // The !(ms > 0) test also turns away NaN. For example, with an 800 ms path in a 1000 ms move
    // and elapsed_ at 700, a call with 300 ms lands the disk after 100 ms, and the 200 ms left
    // exactly end the rest and start the next move.
    if (!running() || !(ms > 0)) return;
    double left = ms;
    while (left > 0 && running()) {
        const double need = (inFlight_ ? pathMs() : moveMs()) - elapsed_;
        if (left < need) {
            elapsed_ += left;
            break;
        }
        left -= need;
        if (inFlight_)
            land();
        else
            beginMove();
    }
    changed();
}

void SolutionPlayer::setManualClock(bool manual) {
    manualClock_ = manual;
    changed();
}

void SolutionPlayer::setClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(steadyNanoseconds);
}

void SolutionPlayer::beginMove() {
    if (made_ >= totalMoves()) {
        state_ = State::kFinished;
        return;
    }
    inFlight_ = true;
    elapsed_ = 0;
}

void SolutionPlayer::land() {
    towers_.apply(moves_[static_cast<std::size_t>(made_)]);
    ++made_;
    inFlight_ = false;
    // The rest is counted from the end of the path.
    elapsed_ = pathMs();
    if (made_ == totalMoves()) {
        state_ = State::kFinished;
    } else if (state_ == State::kStepping && --stepsLeft_ <= 0) {
        // A step ends as its disk lands, with no rest after it.
        state_ = State::kPaused;
        elapsed_ = moveMs();
    }
}

void SolutionPlayer::changed() {
    const bool wanted = running() && !manualClock_;
    if (wanted && !timer_.isActive()) {
        // The reference reading is reset when the timer starts, so the first tick never counts
        // time spent stopped.
        lastTick_ = clock_();
        timer_.start();
    } else if (!wanted && timer_.isActive()) {
        timer_.stop();
    }
    if (OnChange) OnChange();
}

void SolutionPlayer::tick() {
    // The time between ticks is kept to the nanosecond: cut to whole
    // milliseconds at every tick, the solution ran several per cent slow.
    const qint64 now = clock_();
    const double ms = static_cast<double>(now - lastTick_) / 1e6;
    lastTick_ = now;
    advance(std::min(ms, static_cast<double>(kLongestTickMs)));
}

}  // namespace companion
