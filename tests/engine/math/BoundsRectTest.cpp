/*
 * Pins down the edge rules of the box and rectangle types with small hand-computed shapes. Bounds
 * is closed, so corners and touching faces count, while Rect and RectInt leave out their max
 * edges, so neighbours that share an edge do not overlap. Most checks run from case tables, one
 * row per point or ray, and the boxes are built from a centre and a full size.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

namespace {

using engine::Bounds;
using engine::Ray;
using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::Vector3;
using mathtest::ExpectNear;

TEST(Bounds, PointQueries) {
    Bounds box({0, 1, 0}, {2, 2, 2});  // size 2: spans -1..1, 0..2, -1..1
    EXPECT_EQ(box.extents, Vector3(1, 1, 1));
    EXPECT_EQ(box.min(), Vector3(-1, 0, -1));
    struct Case {
        Vector3 point;
        bool inside;
        Vector3 closest;
        // Sum of the squared overshoot on each axis: {2, 4, 3} passes the corner {1, 2, 1} by 1, 2
        // and 2, which gives 9.
        float sqrDistance;
    } cases[] = {
        {{0, 1, 0}, true, {0, 1, 0}, 0},
        {{1, 2, 1}, true, {1, 2, 1}, 0},  // corner counts as inside
        {{3, 1, 0}, false, {1, 1, 0}, 4},
        {{2, 4, 3}, false, {1, 2, 1}, 1 + 4 + 4},
        {{0, -0.5f, 0}, false, {0, 0, 0}, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.Contains(c.point), c.inside);
        ExpectNear(box.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(box.SqrDistance(c.point), c.sqrDistance);
    }
}

TEST(Bounds, GrowingAndIntersecting) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    box.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    EXPECT_EQ(box.center, Vector3(1, 0, 0));
    // A box of size 1 centred at y = 5 reaches 5.5. It lies within the old range on x and z, so
    // those maxima stay.
    box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(box.max(), Vector3(3, 5.5f, 1));
    Bounds grown({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so 2 becomes 3 and each face moves out by 0.5.
    grown.Expand(1.0f);
    EXPECT_EQ(grown.size(), Vector3(3, 3, 3));

    Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({0, 0, 3}, {2, 2, 2})));
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
    Bounds box({0, 0, 10}, {2, 2, 2});
    // The box spans z from 9 to 11, so a straight ray from the origin enters at 9. The slanted ray
    // meets that face at y = 0.9, still inside the box.
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {Ray({0, 0, 0}, Vector3::forward), true, 9},
        {Ray({0, 0, 0}, {0, 0, 5}), true, 9},  // direction is normalised
        {Ray({0, 0, 0}, Vector3::back), false, 0},
        {Ray({0, 2, 0}, Vector3::forward), false, 0},
        {Ray({0, 0, 10}, Vector3::right), true, 0},  // starts inside
        {Ray({5, 0, 10}, Vector3::left), true, 4},
        {Ray({0, 0, 0}, {0, 0.1f, 1}), true, 9 * std::sqrt(1.01f)},  // slanted: farther along the ray
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
        // On a miss only the return value is checked; the distance is left open.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(Rect, ContainsTakesMinEdgesOnly) {
    Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.max(), Vector2(5, 5));
    EXPECT_EQ(r.center(), Vector2(3, 3.5f));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    struct Case {
        Vector2 point;
        bool inside;
    } cases[] = {{{1, 2}, true}, {{3, 3}, true}, {{5, 3}, false}, {{3, 5}, false}, {{0.9f, 3}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;

    EXPECT_TRUE(r.Overlaps(Rect(4, 4, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 2, 2)));  // sharing an edge only
    EXPECT_FALSE(r.Overlaps(Rect(-3, 2, 2, 2)));

    RectInt cells(0, 0, 3, 2);
    EXPECT_TRUE(cells.Contains({2, 1}));
    EXPECT_FALSE(cells.Contains({3, 1}));
    // The two share exactly one cell, (2, 1), because cells covers columns 0 to 2 and rows 0 to 1.
    EXPECT_TRUE(cells.Overlaps(RectInt(2, 1, 5, 5)));
    EXPECT_FALSE(cells.Overlaps(RectInt(3, 0, 1, 1)));
}

}  // namespace
