#include "platform/system.h"

#include <sys/prctl.h>

#include <chrono>
#include <random>
#include <thread>

namespace platform {

namespace {

// The Mersenne Twister's output is fixed by the C++ standard, and the draw
// below is our own, so a seed gives the same numbers with any library.
std::mt19937& generator() {
    static std::mt19937 engine(0);
    return engine;
}

}  // namespace

void Randomize(std::uint32_t seed) {
    generator().seed(seed);
}

std::int32_t Random(std::int32_t bound) {
    if (bound <= 0) return 0;
    // Multiply-and-shift, redrawing the few values that would favour some
    // results, so that every result in [0, bound) is equally likely.
    const auto range = static_cast<std::uint32_t>(bound);
    std::uint64_t product = std::uint64_t{generator()()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{generator()()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

void Sleep(int ms) {
    if (ms <= 0) return;
    // Linux lets a sleep run late by the thread's timer slack, 50 us by
    // default, to merge wake-ups. The celebration flash pauses 60 to 120
    // times in a row and its length is the sum of them: ask for the pause
    // as asked, then give the thread its slack back.
    const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (slack > 1) prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (slack > 1) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack), 0, 0, 0);
}

std::uint32_t MillisecondsSinceMidnightUtc() {
    using namespace std::chrono;
    // The system clock counts Unix time, which has no leap seconds: every day is 86 400 s.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    constexpr milliseconds::rep day = 86'400'000;
    return static_cast<std::uint32_t>(((sinceEpoch.count() % day) + day) % day);
}

}  // namespace platform
