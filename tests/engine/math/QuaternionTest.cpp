/*
 * Checks quaternions in two ways: by geometry, where turns, angles and rotated vectors are
 * compared within a tolerance, and by bits, where results must equal a reference exactly. The
 * geometric tests build turns with Euler, AngleAxis and the look and from-to constructors, then
 * read them back through vectors or angles. The bit tests run hand-picked and seeded random values
 * through the operators and RotateTowards and pass result and reference to SameBits. ScalarTimes
 * and ScalarRotate are the reference for the operators, so the order of their additions is part of
 * what is pinned. The tests share no state and need no order among themselves.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "MathTestUtil.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

// Each case turns about a single axis by a multiple of 90 degrees, so the result is another axis
// and a wrong sign shows at once: with yaw reversed, forward would land on left instead of right.
// The order in which the three angles apply plays no part here; the next test covers it.
TEST(Quaternion, EulerAxesFollowTheLeftHandedYUpConvention) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
        {{90, 0, 0}, Vector3::forward, Vector3::down},   // pitch down
        {{0, 0, 90}, Vector3::right, Vector3::up},       // roll
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {80, -35, 120}};
    for (Vector3 e : angles) {
        // The rightmost factor acts on a vector first, so reading the product from right to left
        // gives roll, pitch, yaw.
        Quaternion composed =
            Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
            Quaternion::AngleAxis(e.z, Vector3::forward);
        Quaternion q = Quaternion::Euler(e);
        // Components are compared one by one, so Euler must also agree with the product in sign;
        // -q is the same turn but would fail here.
        EXPECT_NEAR(q.x, composed.x, 1e-6f);
        EXPECT_NEAR(q.y, composed.y, 1e-6f);
        EXPECT_NEAR(q.z, composed.z, 1e-6f);
        EXPECT_NEAR(q.w, composed.w, 1e-6f);
    }
    // Worked value: yaw 90 after pitch 90 sends forward down, and right to back.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    ExpectNear(q * Vector3::forward, Vector3::down);
    ExpectNear(q * Vector3::right, Vector3::back);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // canonical form, each in [0, 360)
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 400, 0}, {0, 40, 0}},
        {{45, 135, 270}, {45, 135, 270}},
        {{89.5f, 30, 10}, {89.5f, 30, 10}},
        {{-89.5f, 200, 300}, {270.5f, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        for (float a : {e.x, e.y, e.z}) {
            // The upper end is excluded on purpose: a tiny negative angle plus 360 rounds to
            // exactly 360.0f, so wrapping by a plain addition can break this bound.
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // At the poles yaw and roll fold together; the angles still rebuild the same rotation.
    for (Vector3 pole : {Vector3{90, 30, 20}, Vector3{-90, 10, 50}, Vector3{90, 0, 0}}) {
        Quaternion q = Quaternion::Euler(pole);
        // With pitch at 90, forward points down, so roll becomes yaw the other way and only their
        // difference counts: {90, 30, 20} is the same turn as {90, 10, 0}. At -90 they add up:
        // {-90, 10, 50} equals {-90, 60, 0}. The whole turn is expected in yaw, with roll near 0.
        Vector3 e = q.eulerAngles();
        ExpectSameRotation(Quaternion::Euler(e), q);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    }
}

TEST(Quaternion, LookAndFromToRotations) {
    // The direction need not have unit length, and a zero direction gives identity rather than
    // NaN.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3{0, 0, 5}), Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Forward along up: still a valid rotation that faces the way asked.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // The up hint tilts the rotation's up.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    // Forward stays put while up goes to right, which is a roll of -90.
    ExpectNear(rolled * Vector3::up, Vector3::right);

    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {3, 0, 0}},
        {{1, 1, 0}, {0, -1, 1}},
        {{0, 0, 1}, {0, 0, -1}},  // opposite
        {{1, 0, 0}, {-1, 0, 0}},  // opposite, along the fallback axis
        {{0, 1, 0}, {0, 4, 0}},   // same
    };
    for (const Case& c : cases) {
        // For opposite vectors the cross product is zero and gives no axis, so any perpendicular
        // one has to be chosen; the cases along z and x make sure the choice is not parallel to
        // the input.
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalized because a rotation keeps length: {0, 0, 2} can be turned
        // towards {3, 0, 0} but not onto it.
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // The turn must be no larger than the angle between the vectors, which rules out an added
        // twist about the target. For {1, 1, 0} to {0, -1, 1} the cosine is -1 / 2, so both angles
        // are 120.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, BlendingAndAngles) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // The midpoint of the chord points the same way as the midpoint of the arc, so Lerp and Slerp
    // agree at 0.5; at other inner fractions they can differ.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Takes the short way even when the target is given as -q.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Followed literally, the arc from identity to -b is a turn of 270 degrees the other way, and
    // its half would be yaw -135 instead of 45.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, negB), 90.0f, 1e-3f);
    // The difference is taken across the wrap: 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);

    // The step is in degrees: 30 of the 90 between a and b is a blend of one third.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200.0f), b);  // capped at the target
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 5.0f), b);

    Quaternion q = Quaternion::Euler(20, 40, 60);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3});

    float angle;
    Vector3 axis;
    // The axis given has length 2 and must come back with length 1, the angle unchanged.
    Quaternion::AngleAxis(70.0f, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::up);
    // A turn of zero has no axis of its own, so just the length is checked: callers still get a
    // unit vector they can use.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_FLOAT_EQ(axis.magnitude(), 1.0f);
}

TEST(Quaternion, NormalizeAndEquality) {
    Quaternion scaled{0, 0, 0, 3};
    EXPECT_EQ(scaled.normalized(), Quaternion::identity);
    // A zero quaternion has no direction to keep; identity stands in for it, so no division by
    // zero reaches the result.
    EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::identity);
    // One degree is y = 0.0087 but w = 0.99996, so an equality built on the dot product needs a
    // tolerance below about 4e-5 to tell these apart.
    EXPECT_NE(Quaternion::Euler(0, 1, 0), Quaternion::identity);
}

// The product and the rotation as plain scalar sums, in the order the engine has always summed them.
Quaternion ScalarTimes(Quaternion a, Quaternion b) {
    // Float addition is not associative, so these sums must keep their order and grouping; even a
    // harmless-looking rearrangement changes the expected bits.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vector3 ScalarRotate(Quaternion q, Vector3 v) {
    // t is twice the cross product of the vector part with v; the result is v + w * t +
    // cross(vector part, t). For yaw 90, {0, 0.7071, 0, 0.7071}, and forward: t = {1.4142, 0, 0},
    // then x = 1.4142 * 0.7071 = 1 and z = 1 - 0.7071 * 1.4142 = 0, which is right.
    const Vector3 t{2.0f * (q.y * v.z - q.z * v.y), 2.0f * (q.z * v.x - q.x * v.z), 2.0f * (q.x * v.y - q.y * v.x)};
    return {v.x + t.x * q.w + (q.y * t.z - q.z * t.y), v.y + t.y * q.w + (q.z * t.x - q.x * t.z),
            v.z + t.z * q.w + (q.x * t.y - q.y * t.x)};
}

// Equal bits, or both NaN (a NaN's sign is not kept).
::testing::AssertionResult SameBits(const float* got, const float* expected, int n) {
    for (int k = 0; k < n; ++k) {
        if (std::isnan(got[k]) && std::isnan(expected[k])) continue;
        // Comparing bits tells -0.0f from 0.0f, which == treats as equal. The pointers lead to the
        // first member, so the callers rely on the components lying next to each other in order.
        if (std::bit_cast<std::uint32_t>(got[k]) != std::bit_cast<std::uint32_t>(expected[k])) {
            return ::testing::AssertionFailure() << "lane " << k << ": " << got[k] << " instead of " << expected[k];
        }
    }
    return ::testing::AssertionSuccess();
}

// Bullets, bodies and bones are placed by these two: a regrouped sum moves them by a bit and the
// battle no longer replays.
// RotateTowards is Angle and then SlerpUnclamped by the clamped share of the angle, to the bit: turns
// that reach their target, near-same pairs, pairs on opposite hemispheres, steps of zero and NaN.
TEST(Quaternion, RotateTowardsIsTheAngleThenTheBlendToTheBit) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Quaternion> turns = {Quaternion::identity,
                                     Quaternion::Euler(0, 0.05f, 0),
                                     Quaternion::Euler(0, 1.5f, 0),
                                     Quaternion::Euler(0, 3, 0),
                                     Quaternion::Euler(0, 179, 0),
                                     {-0.0f, 0.0f, -0.0f, -1.0f},
                                     {0.0f, -0.7071068f, 0.0f, -0.7071068f},
                                     {0.25f, nan, 0.0f, 1.0f}};
    // The seed is fixed, so a failure comes back on the next run with the same standard library.
    std::mt19937 draw(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int k = 0; k < 60; ++k) {
        // The braces fix the order of the four draws from left to right.
        const Quaternion q = Quaternion::Normalize({unit(draw), unit(draw), unit(draw), unit(draw)});
        // The neighbour pushed next differs by at most 0.01 in x before normalizing, a turn of
        // about 1.15 degrees or less.
        turns.push_back(q);
        // A neighbour a little off, on either side of the blend's near-same cut.
        turns.push_back(Quaternion::Normalize({q.x + unit(draw) * 0.01f, q.y, q.z, q.w}));
    }
    // 200 exceeds the largest possible angle between two unit turns, so its share is cut to 1. The
    // share has no lower clamp, so -5 gives a negative one and turns away from the target.
    const float steps[] = {0.0f, 0.5f, 1.8f, 30.0f, 200.0f, -5.0f, nan};
    for (const Quaternion& a : turns) {
        for (const Quaternion& b : turns) {
            for (const float step : steps) {
                const float angle = Quaternion::Angle(a, b);
                // An angle of zero must return b before the division, since a step of 0 would
                // otherwise make 0 / 0. Elsewhere the share is step / angle: 30 degrees of 179 is
                // 0.168.
                const Quaternion expected =
                    angle == 0.0f ? b : Quaternion::SlerpUnclamped(a, b, engine::Mathf::Min(1.0f, step / angle));
                const Quaternion got = Quaternion::RotateTowards(a, b, step);
                ASSERT_TRUE(SameBits(&got.x, &expected.x, 4)) << a.x << " " << a.y << " " << a.z << " " << a.w
                                                              << " to " << b.x << " " << b.y << " " << b.z << " "
                                                              << b.w << " by " << step;
            }
        }
    }
}

TEST(Quaternion, ProductAndRotationKeepTheScalarSumsToTheBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Picked for the edges of float arithmetic: signed zeros, subnormals such as 3e-39, products
    // that overflow (1e20 squared is past the float range), and infinity times zero, which gives
    // NaN.
    std::vector<Quaternion> turns = {Quaternion::identity,
                                     {-0.0f, 0.0f, -0.0f, 1.0f},
                                     {0.0f, -0.0f, 0.0f, -0.0f},
                                     {0.0f, 0.7071068f, 0.0f, 0.7071068f},
                                     {1e-30f, -1e-38f, 3e-39f, -1.0f},
                                     {1e20f, -3e19f, 7.5f, 2e18f},
                                     {inf, 0.0f, -1.0f, 0.5f},
                                     {0.25f, nan, 0.0f, 1.0f}};
    std::vector<Vector3> points = {Vector3::forward, {-0.0f, 0.0f, -0.0f}, {1e-38f, -2e-39f, 1e-30f},
                                   {3e18f, -1e19f, 5.0f}, {-inf, 2.0f, 0.0f}};
    std::mt19937 draw(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int k = 0; k < 300; ++k) {
        // Mixed magnitudes, so that any regrouping of a sum shows in the last bits.
        auto any = [&] { return std::ldexp(unit(draw), exponent(draw)); };
        turns.push_back(k % 2 ? Quaternion{unit(draw), unit(draw), unit(draw), unit(draw)}
                              : Quaternion{any(), any(), any(), any()});
        points.push_back(k % 2 ? Vector3{unit(draw), unit(draw), unit(draw)} * 50.0f : Vector3{any(), any(), any()});
    }
    for (const Quaternion& a : turns) {
        for (const Quaternion& b : turns) {
            const Quaternion got = a * b;
            const Quaternion expected = ScalarTimes(a, b);
            ASSERT_TRUE(SameBits(&got.x, &expected.x, 4)) << a.x << " " << a.y << " " << a.z << " " << a.w << " x "
                                                          << b.x << " " << b.y << " " << b.z << " " << b.w;
            // The compound form must read the old components for the whole product; storing x
            // before computing y, z and w would fail here.
            Quaternion compound = a;
            compound *= b;
            ASSERT_TRUE(SameBits(&compound.x, &expected.x, 4));
        }
        for (const Vector3& v : points) {
            const Vector3 got = a * v;
            const Vector3 expected = ScalarRotate(a, v);
            ASSERT_TRUE(SameBits(&got.x, &expected.x, 3))
                << a.x << " " << a.y << " " << a.z << " " << a.w << " on " << v.x << " " << v.y << " " << v.z;
        }
        // The axes are known while compiling: the folded forms must give the same bits as well.
        for (const auto& [folded, axis] : {std::pair{a * Vector3::forward, Vector3::forward},
                                           std::pair{a * Vector3::up, Vector3::up},
                                           std::pair{a * Vector3::right, Vector3::right}}) {
            // Terms multiplied by an axis's zeros cannot simply be dropped: infinity times zero is
            // NaN, and adding a zero can change the sign of another zero.
            const Vector3 expected = ScalarRotate(a, axis);
            ASSERT_TRUE(SameBits(&folded.x, &expected.x, 3));
        }
    }
    // And in a constant expression.
    constexpr Quaternion half = Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f} * Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f};
    // Both operators must stay usable while compiling. Two yaws of 90 make 180, so y is near 1 and
    // forward ends near z = -1; a mistake stops the build instead of failing a test.
    constexpr Vector3 turned = half * Vector3::forward;
    static_assert(half.y > 0.99f && turned.z < -0.99f);
}

}  // namespace
