/*
 * Tests delayed tasks, which TimerDelay runs as routines on the GameLoader component. Each test
 * gets its own runtime and loader, then steps frames of 0.1 s to move time forward. Scheduling
 * therefore needs a live GameLoader, and stopping the routine there cancels the task.
 */
#include "game/core/TimerDelay.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "game/startup/GameLoader.h"

namespace {

class TimerDelayTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    void SetUp() override {
        engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        // A fatal failure here skips the test body, which dereferences Instance().
        ASSERT_TRUE(GameLoader::Instance());
    }
    void Frames(int count) { runtime->StepFrames(count, 0.1f); }
};

// Frames advance real time even at a time scale of 0, while game time stands still.
TEST_F(TimerDelayTest, RealTimeFormsRunWhilePausedTheGameTimeFormWaits) {
    using Form = engine::RoutineHandle (*)(float, TimerDelay::Task);
    struct Case {
        const char* name;
        Form schedule;
        bool runsWhilePaused;
    };
    for (const Case& c : {Case{"Schedule", &TimerDelay::Schedule, true},
                          Case{"ScheduleRealTime", &TimerDelay::ScheduleRealTime, true},
                          Case{"ScheduleTime", &TimerDelay::ScheduleTime, false}}) {
        engine::Time::SetTimeScale(0.0f);
        int runs = 0;
        c.schedule(1.0f, [&] { ++runs; });
        // 0.9 s is short of the 1 s delay and 1.1 s is past it, so neither check depends on how
        // ten steps of 0.1 round.
        Frames(9);
        EXPECT_EQ(runs, 0) << c.name;
        Frames(2);
        EXPECT_EQ(runs, c.runsWhilePaused ? 1 : 0) << c.name;
        engine::Time::SetTimeScale(1.0f);
        // This gives the game-time form its full second and shows that the real-time forms do not
        // fire again. The task refers to runs, so it has to finish within this loop pass.
        Frames(11);
        EXPECT_EQ(runs, 1) << c.name << " runs once";
    }
}

// Even with no delay the task never runs inside the scheduling call, so callers can finish their
// own work first.
TEST_F(TimerDelayTest, AZeroDelayRunsOnALaterFrame) {
    int runs = 0;
    TimerDelay::ScheduleRealTime(0.0f, [&] { ++runs; });
    TimerDelay::ScheduleTime(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerDelayTest, StoppingTheRoutineOnTheHostCancelsTheTask) {
    int runs = 0;
    engine::RoutineHandle handle = TimerDelay::Schedule(0.5f, [&] { ++runs; });
    ASSERT_TRUE(handle);
    GameLoader::Instance()->StopRoutine(handle);
    // One second, twice the delay, so a task that was still pending would have run.
    Frames(10);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimerDelayTest, WithoutAStartUpComponentNothingIsScheduled) {
    // Immediate destruction matters: the host must be gone before the next call, which then logs
    // one error and returns an empty handle.
    engine::Object::DestroyImmediate(GameLoader::Instance()->gameObject());
    int runs = 0;
    EXPECT_FALSE(TimerDelay::Schedule(0.1f, [&] { ++runs; }));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "TimerDelay"), 1);
    Frames(5);
    EXPECT_EQ(runs, 0);
}

}  // namespace
