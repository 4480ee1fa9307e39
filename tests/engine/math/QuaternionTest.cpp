#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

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
        Quaternion composed =
            Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
            Quaternion::AngleAxis(e.z, Vector3::forward);
        Quaternion q = Quaternion::Euler(e);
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
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // At the poles yaw and roll fold together; the angles still rebuild the same rotation.
    for (Vector3 pole : {Vector3{90, 30, 20}, Vector3{-90, 10, 50}, Vector3{90, 0, 0}}) {
        Quaternion q = Quaternion::Euler(pole);
        Vector3 e = q.eulerAngles();
        ExpectSameRotation(Quaternion::Euler(e), q);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    }
}

TEST(Quaternion, LookAndFromToRotations) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3{0, 0, 5}), Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Forward along up: still a valid rotation that faces the way asked.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // The up hint tilts the rotation's up.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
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
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, BlendingAndAngles) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Takes the short way even when the target is given as -q.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, negB), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);

    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200.0f), b);  // capped at the target
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 5.0f), b);

    Quaternion q = Quaternion::Euler(20, 40, 60);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3});

    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70.0f, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::up);
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_FLOAT_EQ(axis.magnitude(), 1.0f);
}

TEST(Quaternion, NormalizeAndEquality) {
    Quaternion scaled{0, 0, 0, 3};
    EXPECT_EQ(scaled.normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::identity);
    EXPECT_NE(Quaternion::Euler(0, 1, 0), Quaternion::identity);
}

}  // namespace
