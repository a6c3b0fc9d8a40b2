#pragma once
// Pseudo-random numbers that are the same on every machine for the same seed.
//
// `Random` is the one shared generator. The game never seeds it; the app may (--seed) so runs can
// be repeated. A `RandomStream` is a generator of its own, for draws that must not depend on what
// else draws (the daily road's pools).
//
// Both are the 64-bit Mersenne Twister (std::mt19937_64), whose output for a seed is fixed by the
// C++ standard. The standard library's distributions are not (each library maps the raw output to
// a range in its own way), so none is used: a range is mapped by rejection (see Uniform below), a
// float from the top 24 bits of one output. A seeded run therefore draws the same numbers whatever
// the compiler and library it was built with.

#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    /// Seeded from the system's entropy source.
    RandomStream();
    explicit RandomStream(std::uint64_t seed) : generator_(seed) {}

    /// A uniformly drawn integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A uniformly drawn float in [min, max); min when the range is empty.
    float Range(float min, float max);
    void seed(std::uint64_t seed) { generator_.seed(seed); }

    /// A uniformly drawn integer in [0, bound) from the raw output of `generator` (bound > 0).
    /// Unbiased: outputs below 2^64 mod bound are drawn again, so every remainder is reached by
    /// exactly floor(2^64 / bound) outputs. At most one draw in two is rejected (for any bound, on
    /// average far fewer: none for a power of two, one in 2^58 for a bound below 64).
    static std::uint64_t Uniform(std::mt19937_64& generator, std::uint64_t bound);

private:
    std::mt19937_64 generator_;
};

struct Random {
    /// A uniformly drawn integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A uniformly drawn float in [min, max); min when the range is empty.
    static float Range(float min, float max);
    static void seed(std::uint64_t seed);
};

} // namespace engine
