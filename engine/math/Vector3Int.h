/*
 * The 3D integer counterpart of Vector3, with the same axis directions. It converts to Vector3
 * implicitly, but dropping to Vector2Int has to be written out, and coming from floats takes one
 * of the named rounding functions. Sums and products stay in int and must fit there, while lengths
 * go through float.
 */
#pragma once
// A 3D vector of ints (grid cells). Equality is exact.

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // z may be left out, which places the cell in the z = 0 plane.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets a cell be passed where a Vector3 is expected. Components beyond 16777216 in size may be
    // rounded, as a float cannot hold each larger int.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Drops z.
    constexpr explicit operator Vector2Int() const { return {x, y}; }

    // Defined after the struct, once the type is complete.
    static const Vector3Int zero, one, up, down, left, right, forward, back;

    // Converts before squaring, so it does not share the int limit of sqrMagnitude.
    float magnitude() const { return Vector3(*this).magnitude(); }
    // The sum must fit in an int: three components of 30000 add up to 2700000000, past the limit
    // of 2147483647.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    // There is no range check: an index other than 0 or 1 selects z.
    int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Each component limited to [min, max].
    void Clamp(Vector3Int min, Vector3Int max);

    static float Distance(Vector3Int a, Vector3Int b);
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Defined in the .cpp through Mathf, so unlike the Vector2Int version it cannot be used in
    // constant expressions.
    static Vector3Int Min(Vector3Int a, Vector3Int b);
    static Vector3Int Max(Vector3Int a, Vector3Int b);
    static Vector3Int FloorToInt(Vector3 v);
    static Vector3Int CeilToInt(Vector3 v);
    // Halves go to the even neighbour.
    static Vector3Int RoundToInt(Vector3 v);
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
// Component-wise, neither a dot nor a cross product: (1, 2, 3) times (4, 5, 6) is (4, 10, 18).
constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Integer division, truncating towards zero.
constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
constexpr Vector3Int& operator+=(Vector3Int& a, Vector3Int b) { return a = a + b; }
constexpr Vector3Int& operator-=(Vector3Int& a, Vector3Int b) { return a = a - b; }
// An exact match for two int vectors, so it is preferred over Vector3's tolerant comparison.
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }

}  // namespace engine
