/*
 * Checks the float and integer vector types on small values worked out by hand. Results that
 * should be exact or nearly so use the vectors' own equality, which the first test pins to a
 * tolerance of 1e-5; angles, projections and steps use a looser one. Degenerate input, such as
 * zero vectors, is expected to give zero rather than NaN.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using mathtest::ExpectNear;

TEST(Vector, EqualityIsWithinOneHundredThousandth) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000005f, 2));
    EXPECT_NE(Vector4(0, 0, 0, 1), Vector4(0, 0, 0, 1.00002f));
    // Integer vectors compare exactly.
    EXPECT_NE(Vector3Int(1, 2, 3), Vector3Int(1, 2, 4));
}

TEST(Vector, HandednessAndBasicOperations) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(0, 0, 7).normalized(), Vector3::forward);
    // Below a minimum length the result is zero, so callers cannot count on a unit vector for tiny
    // input.
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero);  // too short to tell
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 2, -1}), Vector3(2, 4, -3));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(20, 0, 0));
    // Conversions drop or zero z.
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(Vector, AnglesAreDegrees) {
    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    } cases[] = {
        {Vector3::forward, Vector3::right, 90, 90},
        {Vector3::forward, Vector3::left, 90, -90},
        {Vector3::forward, {1, 0, 1}, 45, 45},
        {Vector3::forward, Vector3::back, 180, 180},
        {Vector3::forward, Vector3::forward * 3.0f, 0, 0},
        {Vector3::zero, Vector3::right, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        // The sign is that of the cross product along the given axis. For opposite vectors the
        // cross product is zero, and the expected result is +180, so a zero must count as
        // positive.
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-3f);
    }
    // In the plane, counterclockwise is positive, while about up a turn from forward to the right
    // is.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
}

TEST(Vector, ProjectionsAndStepping) {
    // dot = 8 over a squared length of 4 gives 2 * {0, 2, 0}; the target need not be a unit
    // vector.
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), {3, 0, 5});
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0});  // never passes the target
    // The length is 10, so the vector is scaled by 0.5; the shorter one below stays as it is.
    ExpectNear(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4});
    ExpectNear(Vector3::ClampMagnitude({0, 1, 0}, 5.0f), {0, 1, 0});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);

    Vector3 velocity;
    Vector3 position;
    Vector3 goal{4, 0, 3};
    for (int frame = 0; frame < 300; ++frame) {
        // SmoothDamp keeps its speed in velocity between calls, so the same variable must be
        // passed in each frame. 300 frames are 5 seconds, 25 times the smoothing time.
        position = Vector3::SmoothDamp(position, goal, velocity, 0.2f, engine::Mathf::Infinity, 1.0f / 60.0f);
        // The dot product is positive once the position lies beyond the goal as seen from the
        // start. The goal has length 5, so 1e-4 allows 2e-5 units.
        ASSERT_LE(Vector3::Dot(position - goal, goal), 1e-4f) << "overshot at frame " << frame;
    }
    ExpectNear(position, goal, 1e-3f);
}

TEST(Vector, IntegerVectors) {
    EXPECT_EQ(Vector3Int::FloorToInt({1.7f, -1.2f, 0.0f}), Vector3Int(1, -2, 0));
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -0.5 to 0.
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -0.5f}), Vector3Int(2, 4, 0));
    EXPECT_EQ(Vector2Int::CeilToInt({1.2f, -1.2f}), Vector2Int(2, -1));
    Vector2Int cell{5, -3};
    // Clamps in place, each component on its own: 5 drops to 4 and -3 rises to 0.
    cell.Clamp({0, 0}, {4, 4});
    EXPECT_EQ(cell, Vector2Int(4, 0));
    EXPECT_FLOAT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_EQ((Vector3Int{1, 2, 3} * 2 - Vector3Int::one), Vector3Int(1, 3, 5));
    Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat, Vector3(1, 2, 3));
}

}  // namespace
