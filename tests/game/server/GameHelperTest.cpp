#include "game/server/GameHelper.h"

#include <gtest/gtest.h>

#include "engine/object/Runtime.h"
#include "game/data/StaticDatas.h"

namespace {

TEST(GameHelper, DeltaTimeIsHeldWithinAQuarterAndFiveTargetFrames) {
    engine::Runtime runtime;
    ASSERT_EQ(StaticDatas::targetFrameRate, 60);
    struct Case {
        float frameTime;
        float expected;
    };
    for (const Case& c : {Case{0.0f, 0.25f / 60.0f}, Case{0.001f, 0.25f / 60.0f}, Case{0.02f, 0.02f},
                          Case{0.5f, 5.0f / 60.0f}}) {
        runtime.time().deltaTime = c.frameTime;
        EXPECT_FLOAT_EQ(GameHelper::deltaTime(), c.expected) << c.frameTime;
    }
}

}  // namespace
