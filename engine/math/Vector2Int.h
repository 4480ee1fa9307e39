/*
 * The integer counterpart of Vector2, for values that must stay whole. It widens to Vector2
 * implicitly, while the way back goes through a named rounding function, so that the caller picks
 * how fractions are treated. Arithmetic stays in int and is subject to int overflow, and lengths
 * are computed by converting to float first.
 */
#pragma once
// A 2D vector of ints (grid cells, texture sizes). Equality is exact.

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Implicit, so an int vector can be passed where a Vector2 is expected. Floats hold each whole
    // number exactly up to 16777216; larger components may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero, one, up, down, left, right;

    // Squares in float, so components too large for sqrMagnitude still give a length.
    float magnitude() const { return Vector2(*this).magnitude(); }
    // The sum must fit in an int: a single component of 46341 already squares to more than
    // 2147483647.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    // There is no range check: an index other than 0 selects y.
    int& operator[](int i) { return i == 0 ? x : y; }
    int operator[](int i) const { return i == 0 ? x : y; }
    // Each component limited to [min, max].
    void Clamp(Vector2Int min, Vector2Int max);

    static float Distance(Vector2Int a, Vector2Int b);
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b);
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b);
    static Vector2Int FloorToInt(Vector2 v);
    static Vector2Int CeilToInt(Vector2 v);
    // Halves go to the even neighbour.
    static Vector2Int RoundToInt(Vector2 v);
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
// Component-wise, not a dot product: (2, 3) times (4, 5) is (8, 15).
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
// Integer division, truncating towards zero.
constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
constexpr Vector2Int& operator+=(Vector2Int& a, Vector2Int b) { return a = a + b; }
constexpr Vector2Int& operator-=(Vector2Int& a, Vector2Int b) { return a = a - b; }
// Being an exact match for two int vectors, this is chosen over the tolerant Vector2 comparison
// that the implicit conversion would otherwise allow.
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

constexpr Vector2Int Vector2Int::Min(Vector2Int a, Vector2Int b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
}
constexpr Vector2Int Vector2Int::Max(Vector2Int a, Vector2Int b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}

}  // namespace engine
