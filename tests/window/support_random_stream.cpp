/*
 * Draws come from one Mersenne engine step each: below reduces it modulo n, and weighted subtracts
 * weights in turn until the draw falls within one.
 */
#include "support_random_stream.h"

namespace kavro::test {

int RandomStream::below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
}

int RandomStream::weighted(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int draw = below(total);
    int index = 0;
    for (int w : weights) {
        if (draw < w) return index;
        draw -= w;
        ++index;
    }
    // Reached when no weight took the draw, as when every weight is zero; the last index is given.
    return index - 1;
}

}  // namespace kavro::test
