/*
 * Checks the scalar maths helpers at the inputs where they are easiest to get wrong: halves,
 * negative values, angle wrap-around, equal or empty ranges, the limits of int, and non-numbers.
 * Most tests walk a table of inputs and expected results and print the input on failure. The floor
 * and ceiling conversions are also compared with the standard library over many values, and
 * SmoothDamp is stepped frame by frame with its velocity carried along.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using engine::Mathf;

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.0f + 2e-6f, false},
        {1e6f, 1e6f + 0.5f, true},  // relative tolerance: 1e-6 of a million is 1
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 1e-44f, true},  // a few denormals apart
        {0.0f, 1e-30f, false},
        {-3.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Run with the arguments swapped too, since the result must not depend on their order.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RoundingSendsHalvesToEven) {
    struct Case {
        float in;
        float rounded;
    } cases[] = {
        {0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, 0.0f}, {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
    // Floor goes towards negative infinity; a plain cast would give -1 here.
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.2f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    // Out of range comes back as INT_MIN instead of undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), INT_MIN);
}

// FloorToInt and CeilToInt skip the rounding calls; they must give what the calls and the
// conversion give, bit for bit, around every edge: signed zeros, the smallest and largest
// fractions, 2^23 and 2^24 (where floats stop having fractions), the int range, and non-numbers.
TEST(Mathf, FloorAndCeilToIntMatchRoundingThenConverting) {
    const auto convert = [](float whole) {
        // The cast is undefined outside the int range, so the range is tested first. -2^31 is a
        // valid int and is let in, 2^31 is not. NaN fails both comparisons and also ends as
        // INT_MIN.
        return whole >= -2147483648.0f && whole < 2147483648.0f ? static_cast<int>(whole) : INT_MIN;
    };
    const float edges[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.5f, 1e-45f, 1e-38f, 0.99999994f, 8388607.5f, 8388608.0f,
                           8388609.0f, 16777216.0f, 16777217.0f, 123456.789f, 2147483520.0f, 2147483648.0f,
                           2147483904.0f, 3e9f, 1e30f, Mathf::Infinity, std::nanf("")};
    std::vector<float> values;
    for (const float edge : edges) {
        // Each edge yields six values: both signs, each with the next float above and below. Below
        // 2147483648 that neighbour is 2147483520, the largest float that still fits an int.
        for (const float f : {edge, -edge}) {
            values.push_back(f);
            values.push_back(std::nextafter(f, Mathf::Infinity));
            values.push_back(std::nextafter(f, Mathf::NegativeInfinity));
        }
    }
    for (const float f : values) {
        EXPECT_EQ(Mathf::FloorToInt(f), convert(std::floor(f))) << f;
        EXPECT_EQ(Mathf::CeilToInt(f), convert(std::ceil(f))) << f;
    }
    // A sweep of fractions across the signs and a few magnitudes.
    for (int i = -4096; i <= 4096; ++i) {
        // 1/64 gives exact fractions up to 64, 1/3 gives rounded ones, and the last scale reaches
        // about 4.19 million, still under 2^23 where floats have fractions.
        for (const float scale : {1.0f / 64, 1.0f / 3, 1024.0f + 1.0f / 8}) {
            const float f = static_cast<float>(i) * scale;
            EXPECT_EQ(Mathf::FloorToInt(f), convert(std::floor(f))) << f;
            EXPECT_EQ(Mathf::CeilToInt(f), convert(std::ceil(f))) << f;
        }
    }
}

TEST(Mathf, WrappingHandlesNegativeInputs) {
    struct Case {
        // Repeat wraps into the length, so -1 over 3 gives 2. PingPong has a period of twice the
        // length: 4 over 3 has turned back by 1 and gives 2, and -4 is the same as 2 in a period
        // of 6.
        float t, length, repeat, pingPong;
    } cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},   {1.0f, 3.0f, 1.0f, 1.0f},  {4.0f, 3.0f, 1.0f, 2.0f},
        {-1.0f, 3.0f, 2.0f, 1.0f},  {-4.0f, 3.0f, 2.0f, 2.0f}, {7.0f, 3.0f, 1.0f, 1.0f},
        {-0.5f, 1.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
    }

    struct AngleCase {
        // The shortest signed turn, above -180 and up to 180. A half turn comes out as +180 from
        // either side, and -170 to 170 is 340 the long way, so -20.
        float current, target, delta;
    } angles[] = {
        {0, 90, 90},    {0, 270, -90},   {350, 10, 20},   {10, 350, -20},
        {-170, 170, -20}, {-720, 30, 30}, {0, 180, 180},  {0, -180, 180},
    };
    for (const AngleCase& c : angles) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step larger than the 20 degrees left returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(Mathf, InterpolationAndStepping) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave no range to divide by, and the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 is 0.15625, times the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    std::vector<float> values{4.0f, 9.0f};
    EXPECT_EQ(Mathf::Max(values), 9.0f);
    // An empty span has no smallest value and gives 0.
    EXPECT_EQ(Mathf::Min(std::span<const float>{}), 0.0f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float velocity = 0.0f, position = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        // velocity is both read and updated by the call, so it must persist between frames and be
        // reset before each new scenario.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 30.0f);
        // Checked on every frame, because an overshoot that later settles would pass the final
        // check.
        ASSERT_LE(position, 10.0f);
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
    // The speed cap holds: one second at most 2 units/s cannot cover 10.
    velocity = 0.0f;
    position = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.1f, 2.0f, 1.0f / 30.0f);
    EXPECT_LE(position, 2.0f + 1e-3f);
    // A zero frame time at the goal leaves everything finite.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, PowersOfTwoAndGamma) {
    struct Case {
        // 5 is nearer to 4 than to 8. Ties go up, so 3 gives 4 and 6 gives 8. Zero and negative
        // values give 1 and are not powers themselves.
        int value, next, closest;
        bool isPower;
    } cases[] = {
        {0, 1, 1, false}, {1, 1, 1, true},   {2, 2, 2, true},   {3, 4, 4, false}, {5, 8, 4, false},
        {6, 8, 8, false}, {7, 8, 8, false},  {64, 64, 64, true}, {100, 128, 128, false}, {-4, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
    for (float v : {0.0f, 0.002f, 0.2f, 0.5f, 1.0f})
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
    // The sRGB curve at one half: ((0.5 + 0.055) / 1.055) to the power 2.4.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}

}  // namespace
