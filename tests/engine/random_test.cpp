// The draws of a seed are the same with every compiler and standard library: the raw generator is
// the one the language fixes, and the mapping to a range is the engine's own.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::Random;
using engine::RandomStream;

TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    // What the language fixes: the 10000th output of a default-seeded 64-bit Mersenne Twister.
    std::mt19937_64 raw;
    raw.discard(9999);
    EXPECT_EQ(raw(), 9981545732273789042ULL);

    // What the engine adds: these draws, pinned. A change here changes every seeded run and every
    // day's road.
    RandomStream stream(20261225);
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(stream.Range(0, 5));
    const std::vector<int> pinned{3, 2, 2, 0, 4, 3, 2, 3, 1, 1, 1, 3, 3, 4, 0, 0};
    EXPECT_EQ(draws, pinned);

    // The shared generator draws the same way as a stream of the same seed.
    Random::seed(20261225);
    std::vector<int> shared;
    for (int i = 0; i < 16; ++i)
        shared.push_back(Random::Range(0, 5));
    EXPECT_EQ(shared, draws);
}

TEST(Random, RangesStayInsideAndEmptyOnesGiveTheirStart) {
    RandomStream stream(1);
    for (int i = 0; i < 2000; ++i) {
        const int a = stream.Range(-3, 4);
        EXPECT_TRUE(a >= -3 && a < 4) << a;
        const int wide = stream.Range(-2147483647 - 1, 2147483647);
        EXPECT_LT(wide, 2147483647);
        const float f = stream.Range(2.5f, 2.75f);
        EXPECT_TRUE(f >= 2.5f && f < 2.75f) << f;
    }
    EXPECT_EQ(stream.Range(7, 7), 7);
    EXPECT_EQ(stream.Range(7, 3), 7);
    EXPECT_EQ(stream.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, TheMappingIsUnbiasedWhereARemainderAloneWouldNotBe) {
    // A bound of 3 x 2^62: the plain remainder of a 64-bit draw lands below 2^62 half of the time,
    // an unbiased draw a third of the time.
    constexpr std::uint64_t kQuarter = 1ULL << 62;
    std::mt19937_64 raw(5);
    int low = 0;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint64_t a = RandomStream::Uniform(raw, 3 * kQuarter);
        EXPECT_LT(a, 3 * kQuarter);
        if (a < kQuarter) ++low;
    }
    EXPECT_NEAR(double(low) / kDraws, 1.0 / 3, 0.03);
}

} // namespace
