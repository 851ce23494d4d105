#pragma once
// A repeatable stream of random draws for the random-input test: one seed
// gives the same draws on every machine, as the engine's steps are fixed
// by the language and the draws are made from them here.

#include <cstdint>
#include <initializer_list>
#include <random>

namespace kavro::test {

class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed) : engine_(seed) {}

    // From 0 to n - 1; 0 when n is not above 0.
    int below(int n);
    // From low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True p times in a hundred.
    bool percent(int p) { return below(100) < p; }
    // An index into `weights`, each drawn as often as its weight says.
    int weighted(std::initializer_list<int> weights);

private:
    std::mt19937 engine_;
};

}  // namespace kavro::test
