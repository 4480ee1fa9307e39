/*
 * Checks that the generator repeats from its seed, keeps to its ranges and spreads its points
 * evenly. Most tests own a RandomState with a fixed seed, so their draws do not depend on one
 * another. The static Random functions share one stream, which has to be seeded right before it is
 * compared.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Quaternion;
using engine::Random;
using engine::RandomState;

// Takes the generator by reference, so the caller's stream moves on by count draws.
std::vector<float> Draws(RandomState& r, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(r.value());
    return out;
}

TEST(Random, SameSeedSameStream) {
    RandomState a(42), b(42), c(43);
    auto first = Draws(a, 64);
    EXPECT_EQ(first, Draws(b, 64));
    EXPECT_NE(first, Draws(c, 64));
    a.InitState(42);
    EXPECT_EQ(first, Draws(a, 64));
    // The shared stream behaves the same way.
    Random::InitState(42);
    std::vector<float> shared;
    for (int i = 0; i < 64; ++i) shared.push_back(Random::value());
    EXPECT_EQ(first, shared);
    // Pinned outputs: a seed must give these on every platform and build.
    RandomState pinned(1);
    EXPECT_EQ(pinned.NextUInt(), 3109168290u);
    EXPECT_EQ(pinned.NextUInt(), 3914253911u);
    EXPECT_EQ(pinned.NextUInt(), 2801160359u);
    RandomState game(12345);
    // These three calls run on one stream, so they also pin how much state each call uses up: an
    // extra draw inside Range would shift the values after it.
    EXPECT_EQ(game.Range(0, 100), 45);
    EXPECT_EQ(game.Range(0, 100), 50);
    EXPECT_FLOAT_EQ(game.value(), 0.436992228f);
    EXPECT_NE(RandomState(0).NextUInt(), 0u);  // a zero seed still runs
}

TEST(Random, FloatsIncludeBothEnds) {
    RandomState r(7);
    bool sawZero = false, sawOne = false;
    // 23 bits of resolution: each end comes up about once per 8 million draws.
    for (int i = 0; i < 200'000'000 && !(sawZero && sawOne); ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);

    RandomState s(9);
    for (int i = 0; i < 10000; ++i) {
        float f = s.Range(-2.5f, 0.3f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 0.3f);
    }
}

TEST(Random, IntegerRangeLeavesOutMax) {
    struct Case {
        int min, max;
    } cases[] = {{0, 3}, {-5, -2}, {10, 11}, {-2147483647 - 1, 2147483647}};
    for (const Case& c : cases) {
        RandomState r(123);
        bool sawMin = false, sawTop = false;
        for (int i = 0; i < 20000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawMin |= v == c.min;
            sawTop |= v == c.max - 1;
        }
        // The last case spans 4294967295, too wide for int, hence the long long. Its ends would
        // hardly turn up in 20000 draws, so just the narrow ranges must show both.
        if (c.max - static_cast<long long>(c.min) <= 3) {
            EXPECT_TRUE(sawMin && sawTop) << c.min << ".." << c.max;
        }
    }
    RandomState r(5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(Random, GeometricDraws) {
    RandomState r(2024);
    double sumY = 0.0;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(r.insideUnitSphere().magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(r.insideUnitCircle().magnitude(), 1.0f + 1e-5f);
        Quaternion q = r.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        sumY += r.onUnitSphere().y;
    }
    // Centred, not bunched at one pole.
    EXPECT_NEAR(sumY / 5000.0, 0.0, 0.05);
}

}  // namespace
