#include "engine/Random.h"

#include <cmath>

namespace engine {

namespace {
RandomStream& shared() {
    static RandomStream stream;
    return stream;
}
} // namespace

RandomStream::RandomStream() : generator_(std::random_device{}()) {}

std::uint64_t RandomStream::Uniform(std::mt19937_64& generator, std::uint64_t bound) {
    // 2^64 mod bound, in 64-bit arithmetic: (2^64 - bound) mod bound.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = generator();
        if (x >= threshold) return x % bound;
    }
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(Uniform(generator_, span)));
}

float RandomStream::Range(float min, float max) {
    if (!(max > min)) return min;
    // The top 24 bits: every float of [0, 1) with a 2^-24 step, each as likely.
    const float unit = static_cast<float>(generator_() >> 40) * (1.0f / 16777216.0f);
    const float value = min + unit * (max - min);
    return value < max ? value : std::nextafter(max, min); // a rounding up to max stays inside
}

int Random::Range(int min, int maxExclusive) {
    return shared().Range(min, maxExclusive);
}

float Random::Range(float min, float max) {
    return shared().Range(min, max);
}

void Random::seed(std::uint64_t seed) {
    shared().seed(seed);
}

} // namespace engine
