/*
 * Checks when GameTaskDispatcher runs immediate and delayed tasks, and that Stop discards both
 * kinds. The fixture starts the dispatcher before each test and stops it afterwards, because its
 * functions are static and its state is shared. Tasks record their names in ran, and time advances
 * only through Frames, at 1/60 second a step.
 */
#include "game/core/GameTaskDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

namespace {

using Game::Utils::GameTaskDispatcher;

class GameTaskDispatcherTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::vector<std::string> ran;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    void SetUp() override {
        ASSERT_TRUE(GameTaskDispatcher::Instance());
        GameTaskDispatcher::Start();
    }
    void TearDown() override { GameTaskDispatcher::Stop(); }
    void Frames(int count) { runtime->StepFrames(count, 1.0f / 60.0f); }
    // Frames until the action has run, at most `limit`.
    int FramesUntilRan(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!ran.empty()) return frame;
        }
        // Below any valid frame number, so a caller's lower bound fails when the task never ran.
        return -1;
    }
    auto Note(std::string text) {
        return [this, text] { ran.push_back(text); };
    }
};

TEST_F(GameTaskDispatcherTest, NothingIsTakenBeforeStart) {
    // SetUp has already started the dispatcher, so it is stopped first.
    GameTaskDispatcher::Stop();
    GameTaskDispatcher::AddTask(Note("now"));
    GameTaskDispatcher::AddTask(0.1f, Note("later"));
    GameTaskDispatcher::Start();
    Frames(30);
    EXPECT_TRUE(ran.empty());
}

TEST_F(GameTaskDispatcherTest, ADelayOfOneSecondRunsAfterAboutSixtyFrames) {
    GameTaskDispatcher::AddTask(1.0f, Note("revive"));
    const int frame = FramesUntilRan(120);
    // Sixty float steps of 1/60 need not add up to exactly 1, so one frame either way is accepted.
    EXPECT_GE(frame, 59);
    EXPECT_LE(frame, 61);
    Frames(60);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(GameTaskDispatcherTest, StopDropsDelayedTasksSoTheNextBattleNeverSeesThem) {
    GameTaskDispatcher::AddTask(0.5f, Note("old battle"));
    GameTaskDispatcher::AddTask(Note("old battle now"));
    Frames(1);
    // The immediate task has run by now and is forgotten; the 0.5 second one is still waiting, and
    // Stop must drop it along with the task queued next.
    ran.clear();
    GameTaskDispatcher::AddTask(0.1f, Note("queued, not yet moved"));
    GameTaskDispatcher::Stop();
    Frames(60);
    GameTaskDispatcher::Start();
    Frames(60);
    EXPECT_TRUE(ran.empty());
}

TEST_F(GameTaskDispatcherTest, AStopFromInsideADelayedTaskEndsTheWalk) {
    GameTaskDispatcher::AddTask(0.1f, [this] {
        ran.push_back("ends battle");
        GameTaskDispatcher::Stop();
        // Starting again at once means leftovers would be free to run, so only the clearing done
        // by Stop can hold them back.
        GameTaskDispatcher::Start();
    });
    GameTaskDispatcher::AddTask(0.1f, Note("belongs to the old battle"));
    GameTaskDispatcher::AddTask(5.0f, Note("also old"));
    // About 6.7 seconds, long enough for the 5 second task to show up had it survived.
    Frames(400);
    EXPECT_EQ(ran, (std::vector<std::string>{"ends battle"}));
}

TEST_F(GameTaskDispatcherTest, AFailingTaskIsLoggedAndTheOthersRun) {
    GameTaskDispatcher::AddTask([] { throw std::runtime_error("unit gone"); });
    GameTaskDispatcher::AddTask(Note("immediate"));
    GameTaskDispatcher::AddTask(0.05f, [] { throw std::runtime_error("revival failed"); });
    GameTaskDispatcher::AddTask(0.05f, Note("delayed"));
    Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"immediate", "delayed"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "unit gone"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "revival failed"), 1);
}

TEST_F(GameTaskDispatcherTest, DestroyingTheHostStopsTheQueue) {
    // Immediate destruction takes effect without a frame. TearDown still calls Stop afterwards,
    // which must cope with the host being gone.
    engine::Object::DestroyImmediate(GameTaskDispatcher::Instance()->gameObject());
    EXPECT_FALSE(GameTaskDispatcher::IsStarted());
}

}  // namespace
