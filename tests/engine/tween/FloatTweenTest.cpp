#include "engine/tween/FloatTween.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"

namespace enginetest {
namespace {

using engine::FloatTween;

class FloatTweens : public RuntimeTest {};

TEST_F(FloatTweens, EaseFromStartToEndOnScaledTimeEndingExactly) {
    std::vector<float> seen;
    engine::TweenHandle handle = FloatTween::To(0, 1, 0.5f, [&](float value) { seen.push_back(value); });
    ASSERT_EQ(seen, std::vector<float>{0.0f}) << "the start value at once";
    Frames(1, 0.125f);
    engine::Time::SetTimeScale(0.5f);
    Frames(1, 0.25f);  // 0.125 s of tween
    engine::Time::SetTimeScale(1);
    Frames(3, 0.125f);  // 0.375, 0.5 (the end), then nothing
    ASSERT_EQ(seen.size(), 5u) << "three eased values, then the end once";
    EXPECT_FLOAT_EQ(seen[1], 0.25f);
    EXPECT_FLOAT_EQ(seen[2], 0.5f);
    EXPECT_FLOAT_EQ(seen[3], 0.75f);
    EXPECT_FLOAT_EQ(seen[4], 1.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(FloatTweens, AZeroOrBrokenDurationSetsTheEndAtOnce) {
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<float> seen;
        const engine::TweenHandle handle = FloatTween::To(2, 5, duration, [&](float value) { seen.push_back(value); });
        EXPECT_EQ(seen, std::vector<float>{5.0f}) << duration;
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(FloatTweens, AKilledTweenSetsNothingMore) {
    int calls = 0;
    engine::TweenHandle handle = FloatTween::To(0, 1, 1.0f, [&](float) { ++calls; });
    Frames(1, 0.25f);
    handle.Kill();
    Frames(8, 0.25f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace enginetest
