/*
 * An integer cell rectangle stored as a corner plus a size, with the far edges derived on demand.
 * The tests are half-open, so neighbouring rects can share an edge value without sharing a cell.
 * Sizes are stored as given, and the tests assume they are not negative.
 */
#pragma once
// A rectangle of whole cells from its minimum corner and its size; the maximum edges are outside.

#include "engine/math/Vector2Int.h"

namespace engine {

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr RectInt(Vector2Int position, Vector2Int size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr Vector2Int position() const { return {x, y}; }
    constexpr Vector2Int size() const { return {width, height}; }
    // Halving in float keeps the half cell of odd sizes: x 2 with width 3 gives 3.5.
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2Int min() const { return {x, y}; }
    // One past the last cell: x 2 with width 3 gives 5, while the last cell inside is 4.
    constexpr Vector2Int max() const { return {x + width, y + height}; }

    constexpr bool Contains(Vector2Int p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons keep touching rects apart: one ending at 5 and one starting at 5 do not
    // overlap.
    constexpr bool Overlaps(const RectInt& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
};

constexpr bool operator==(const RectInt& a, const RectInt& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const RectInt& a, const RectInt& b) { return !(a == b); }

}  // namespace engine
