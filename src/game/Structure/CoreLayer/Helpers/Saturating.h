#pragma once
// Integer arithmetic for levels, coins, prices and distances that stops at the ends of the 32-bit
// range instead of overflowing: a count is never worth undefined behaviour, and a stored value
// always reads back as a 32-bit integer.

#include <climits>
#include <cmath>
#include <cstdint>

namespace Structure::CoreLayer::Helpers {

[[nodiscard]] constexpr int Saturated(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

[[nodiscard]] constexpr int SaturatedProduct(int a, int b) {
    // Both factors fit in 32 bits, so their product fits in 64.
    return Saturated(std::int64_t{a} * b);
}

[[nodiscard]] constexpr int SaturatedProduct(int a, int b, int c) {
    return SaturatedProduct(SaturatedProduct(a, b), c);
}

[[nodiscard]] constexpr int SaturatedSum(int a, int b) {
    return Saturated(std::int64_t{a} + b);
}

/// A distance or other real value truncated toward zero into the 32-bit range (NaN gives 0).
[[nodiscard]] inline int TruncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

} // namespace Structure::CoreLayer::Helpers
