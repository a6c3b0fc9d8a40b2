#pragma once
// The one shared pseudo-random generator. The game never seeds it; the app may (--seed) so runs
// can be repeated.

#include <cstdint>

namespace engine {

struct Random {
    /// A uniformly drawn integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A uniformly drawn float in [min, max].
    static float Range(float min, float max);
    static void seed(std::uint64_t seed);
};

} // namespace engine
