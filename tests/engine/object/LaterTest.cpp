/*
 * Checks that deferred actions run on a later frame and never inside the call that queues them, by
 * stepping frames by hand and looking at captured locals between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Later.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"

namespace enginetest {
namespace {

using Later = RuntimeTest;

TEST_F(Later, RunsOnALaterFrameNeverInsideTheCall) {
    std::vector<int> ran;
    ASSERT_TRUE(engine::RunLater([&] { ran.push_back(1); }));
    ASSERT_TRUE(engine::RunLater([&] { ran.push_back(3); }, 3));
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(Later, AnActionAskedForInsideALaterActionWaitsForItsOwnFrame) {
    int frameOfInner = -1;
    // The inner action is queued while frame 1 runs, so it must wait for frame 2; -1 means it has
    // not run yet.
    engine::RunLater([&] { engine::RunLater([&] { frameOfInner = engine::Time::frameCount(); }); });
    Frames(1);
    EXPECT_EQ(frameOfInner, -1);
    Frames(1);
    EXPECT_EQ(frameOfInner, 2);
}

TEST_F(Later, RealtimeWaitIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0.0f);
    bool ran = false;
    engine::RunAfterRealtime(1.0, [&] { ran = true; });
    // Nine steps of 0.1 give 0.9 s, short of 1.0; two more reach 1.1, clear of rounding at the
    // limit.
    Frames(9, 0.1f);
    EXPECT_FALSE(ran);
    Frames(2, 0.1f);
    EXPECT_TRUE(ran);
    bool zero = false;
    engine::RunAfterRealtime(0.0, [&] { zero = true; });
    EXPECT_FALSE(zero);
    Frames(1);
    EXPECT_TRUE(zero);
}

// Plain TEST, without the fixture, so no runtime exists to queue on.
TEST(LaterWithoutRuntime, DropsTheActionAndSaysSo) {
    engine::LogCapture logs;
    bool ran = false;
    EXPECT_FALSE(engine::RunLater([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no runtime"), 1);
}

}  // namespace
}  // namespace enginetest
