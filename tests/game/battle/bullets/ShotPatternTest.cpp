// The shot pattern of a burst: yaws, spacing, sub-amount groups and the data id per bullet.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "game/battle/bullets/weapon/ShotPattern.h"
#include "game/battle/bullets/weapon/ShotTurns.h"

using Game::Weapon::ShotPattern;
using Game::Weapon::ShotYawConfig;

namespace {

// One burst and the yaws it should give, by bullet index. The loop below reads expected[i] for
// every i under count, so a row must list at least count yaws.
struct YawCase {
    const char* name;
    ShotYawConfig config;
    int count;
    bool aroundAll;
    std::vector<float> expected;
};

// The alternating row visits 0, +1, -1, +2 and -2 steps of 15. A full circle of 6 moves by 360 / 6
// = 60 and counts down to -300 without being folded back to a positive yaw, while a step of 200
// reaches 400 at index 2 and comes out as 40.
TEST(ShotPatternTest, YawsOfOneShot) {
    const std::vector<YawCase> cases = {
        {"alternating", {.step = 15, .around = true, .aroundMode = 0}, 5, false, {0, 15, -15, 30, -30}},
        {"negative mode", {.step = 15, .around = true, .aroundMode = -1}, 5, false, {-30, -15, 0, 15, 30}},
        {"positive mode", {.step = 15, .around = true, .aroundMode = 2}, 5, false, {30, 15, 0, -15, -30}},
        {"counting up", {.step = 10}, 3, false, {0, 10, 20}},
        {"full circle", {}, 6, true, {0, -60, -120, -180, -240, -300}},
        {"wraps at 360", {.step = 200}, 3, false, {0, 200, 40}},
    };
    for (const YawCase& c : cases) {
        // Yaw can change the running yaw it is handed, so each row starts from a fresh one and
        // cannot disturb the next.
        float last = 0;
        const float offset = ShotPattern::AroundOffset(c.aroundAll, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(ShotPattern::Yaw(c.config, i, c.count, offset, last), c.expected[i]) << c.name << " #" << i;
        }
    }
}

TEST(ShotPatternTest, AccumulationRunsAcrossShotsAndWraps) {
    // Single-bullet shots, so only the running yaw moves.
    ShotYawConfig config{.step = 100, .accumulation = true};
    // Declared outside the loop because it carries the turn from shot to shot: the fifth shot
    // would stand at 4 x 100 = 400, which wraps to 40.
    float last = 0;
    std::vector<float> got;
    for (int shot = 0; shot < 5; ++shot) got.push_back(ShotPattern::Yaw(config, 0, 1, 0, last));
    EXPECT_EQ(got, (std::vector<float>{0, 100, 200, 300, 40}));
}

// Index 2 takes extra[2 % 2] = 5 and index 1 takes extra[1 % 2] = -5. The config holds a pointer,
// so the vector has to outlive it.
TEST(ShotPatternTest, PerIndexYawsAddByIndexModulo) {
    const std::vector<float> extra = {5, -5};
    ShotYawConfig config{.extra = &extra};
    float last = 0;
    EXPECT_FLOAT_EQ(ShotPattern::Yaw(config, 2, 3, 0, last), 5);
    EXPECT_FLOAT_EQ(ShotPattern::Yaw(config, 1, 3, 0, last), -5);
}

TEST(ShotPatternTest, SpacingSpreadsToTheSides) {
    std::vector<int> even, odd;
    for (int i = 0; i < 4; ++i) even.push_back(ShotPattern::SpacingFactor(i, 4, ShotPattern::StepIndex(i, 4, false, 0)));
    for (int i = 0; i < 3; ++i) odd.push_back(ShotPattern::SpacingFactor(i, 3, ShotPattern::StepIndex(i, 3, false, 0)));
    // Four bullets leave the middle free and pair up on both sides; with three, index 0 takes the
    // middle.
    EXPECT_EQ(even, (std::vector<int>{-1, 1, -2, 2}));
    EXPECT_EQ(odd, (std::vector<int>{0, 1, 2}));
}

// Six templates over 2 sub-amounts make groups of 3. Sub-amount i starts at template i * 3 and
// moves on by burst % 3, so burst 2 picks 2 and 5, and burst 3 is back at 0 and 3.
TEST(ShotPatternTest, SubAmountGroupsCycleByBurst) {
    const int g = ShotPattern::GroupSize(6, 2);
    ASSERT_EQ(g, 3);
    std::vector<std::vector<int>> bursts;
    for (int burst = 0; burst < 4; ++burst) {
        bursts.push_back({ShotPattern::SubAmountIndex(0, g, burst), ShotPattern::SubAmountIndex(1, g, burst)});
    }
    EXPECT_EQ(bursts, (std::vector<std::vector<int>>{{0, 3}, {1, 4}, {2, 5}, {0, 3}}));
    // More groups than templates, or none: no groups, so the weapon fires plainly.
    EXPECT_EQ(ShotPattern::GroupSize(1, 2), 0);
    EXPECT_EQ(ShotPattern::GroupSize(6, 0), 0);
}

// Index 3 with two ids picks ids[3 % 2] = 12. The fallback 7 covers the switched-off flag, the
// missing list and the empty one, where a modulo by the size would divide by zero.
TEST(ShotPatternTest, DataIdFallsBackWithoutIds) {
    const std::optional<std::vector<int>> ids = std::vector<int>{11, 12};
    EXPECT_EQ(ShotPattern::DataId(3, true, ids, 7), 12);
    EXPECT_EQ(ShotPattern::DataId(3, false, ids, 7), 7);
    EXPECT_EQ(ShotPattern::DataId(3, true, std::vector<int>{}, 7), 7);
    EXPECT_EQ(ShotPattern::DataId(3, true, std::nullopt, 7), 7);
}

// The bool results are summed, so this pins how many of the five steps play the action, not which
// one.
TEST(ShotPatternTest, ActionOncePerBurstOrEveryStep) {
    int once = 0, every = 0;
    for (int s = 0; s < 5; ++s) {
        once += ShotPattern::PlaysAction(s, true);
        every += ShotPattern::PlaysAction(s, false);
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 5);
}

// The lane-wise turns must give the engine operators' results to the last bit: bullets placed by
// either must land on the same spot.
TEST(ShotPatternTest, LaneTurnsEqualTheEngineOperatorsBitForBit) {
    using engine::Quaternion;
    using engine::Vector3;
    // Compares bits because == would take -0 for 0 and a NaN for different from itself. It reads n
    // floats onwards from x, which relies on the components lying next to each other.
    auto same = [](const float* a, const float* b, int n) {
        for (int k = 0; k < n; ++k) {
            if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k])) return false;
        }
        return true;
    };
    // Hand-picked values where a changed order of operations shows: signed zeros, subnormals such
    // as 3e-39, and 1e20, whose square overflows a float to infinity.
    std::vector<Quaternion> turns = {Quaternion::identity, {-0.0f, 0.0f, -0.0f, 1.0f},
                                     {0.0f, 0.7071068f, 0.0f, 0.7071068f}, {1e-30f, -1e-38f, 3e-39f, -1.0f},
                                     {1e20f, -3e19f, 7.5f, 2e18f}};
    std::vector<Vector3> directions = {Vector3::forward, {-0.0f, 0.0f, -0.0f}, {1e-38f, -2e-39f, 1e-30f},
                                       {3e18f, -1e19f, 5.0f}};
    std::mt19937 draw(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int k = 0; k < 200; ++k) {
        turns.push_back({unit(draw), unit(draw), unit(draw), unit(draw)});
        directions.push_back(Vector3{unit(draw), unit(draw), unit(draw)} * 50.0f);
    }
    // Quaternion products do not commute, so the nested loops take each pair in both orders.
    for (const Quaternion& a : turns) {
        for (const Quaternion& b : turns) {
            const Quaternion expected = a * b;
            const Quaternion got = Game::Weapon::ShotTurns::Times(a, b);
            ASSERT_TRUE(same(&got.x, &expected.x, 4)) << a.x << " " << a.w << " x " << b.x << " " << b.w;
        }
        for (const Vector3& v : directions) {
            const Vector3 expected = a * v;
            const Vector3 got = Game::Weapon::ShotTurns::Apply(a, v);
            ASSERT_TRUE(same(&got.x, &expected.x, 3)) << a.x << " " << a.w << " on " << v.x << " " << v.z;
        }
    }
}

}  // namespace
