#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // Rises 0 -> 1 over [0, 1] with flat ends, then a straight line down to -1 at t = 3.
    AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, -1}, Keyframe{3, -1, -1, 0}});
    struct Case {
        float time, expected;
    } cases[] = {
        {-5, 0},     // before the first key
        {0, 0},
        {0.5f, 0.5f},  // a flat-ended cubic passes its midpoint halfway
        {0.25f, 0.15625f},
        {1, 1},
        {2, 0},      // matching slopes of -1 make the segment a straight line
        {3, -1},
        {10, -1},    // after the last key
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << "t = " << c.time;
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3);
}

TEST(AnimationCurve, InfiniteSlopesStepAndEdgeCasesStayFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe{0, 2, 0, inf}, Keyframe{1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(1), 0);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.LastKeyTime(), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe{2, 7, 0, 0}}).Evaluate(-1), 7);
    EXPECT_FLOAT_EQ(step.Evaluate(std::nanf("")), 2);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}});
    EXPECT_EQ(curve.keys.front().time, 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key at that time exists
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 3).Evaluate(1), 2);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2);
}

}  // namespace
