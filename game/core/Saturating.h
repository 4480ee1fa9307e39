#pragma once
// Integer sums and products of table values that hold at the type's end instead of wrapping (a
// wrapped 32-bit sum is undefined behaviour, and a negative price or amount is worse than a large one).

#include <cmath>
#include <concepts>
#include <limits>

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T result{};
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
    T result{};
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A floating value as an integer held to the integer's range; NaN is 0.
template <std::integral T, std::floating_point F>
T SaturatingCast(F value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<F>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<F>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
