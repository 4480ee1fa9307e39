// The battle screen's experience bar on the battle's level index and gathered experience.

#include <gtest/gtest.h>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/movement/ExpHandler.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

namespace {

// Drives the experience handler through its update event and reads the results back from the
// world, the bar image and the level text. Update writes the level index and surplus experience
// first and then triggers the event, since the handler works on what the world holds at that
// moment. The fixture also listens for the level-up event and counts it. Only one level completes
// per event, so a large surplus needs further events.
class ExpBarTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        // Indexed by level: 15 completes index 0 (shown as "1"), 20 index 1, 25 index 2.
        StaticDatas::ChallengeExpPerLevels = {15, 20, 25};
        bar = engine::GameObject::Create("ExpBar");
        handler = bar->AddComponent<ExpHandler>();
        handler->ExpProgress = bar->AddComponent<engine::ui::Image>();
        handler->TextExpLevel = agenttest::Child(bar.Get(), "Level")->AddComponent<engine::ui::Text>();
        EventDispatcher::AddEventListener(Texts::EventShowLevelUpRewardPanel, this, &ExpBarTest::OnLevelUp);
    }

    void TearDown() override {
        // The listener was registered with this fixture's address, so it must go before the
        // fixture does.
        EventDispatcher::RemoveEventListener(Texts::EventShowLevelUpRewardPanel, this, &ExpBarTest::OnLevelUp);
        engine::Object::Destroy(bar.Get());
        AgentTest::TearDown();
    }

    void OnLevelUp() { ++levelUps; }
    void Update(int level, int surplus) {
        world->ExpLevel = level;
        world->SurplusExp = surplus;
        EventDispatcher::TriggerEvent(Texts::EventUpdateExp);
    }
    float Fill() const { return handler->ExpProgress->fillAmount(); }
    std::string Shown() const { return handler->TextExpLevel->text; }

    engine::Ref<engine::GameObject> bar;
    ExpHandler* handler = nullptr;
    int levelUps = 0;
};

TEST_F(ExpBarTest, OneMoreExperienceCompletesTheLevel) {
    Update(0, 14);
    EXPECT_FLOAT_EQ(Fill(), 14.0f / 15.0f);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(levelUps, 0);
    // Reaching the threshold exactly is enough: 15 - 15 leaves 0, and the next level needs 20.
    Update(0, 15);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(world->ExpLevel, 1);
    EXPECT_EQ(world->SurplusExp, 0);
    EXPECT_EQ(handler->currentMaxExp, 20);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(Shown(), "2");
}

TEST_F(ExpBarTest, TwoLevelsWorthCompleteOneAnUpdate) {
    // 40 - 15 = 25 still covers the next threshold of 20, but that level waits for the next event.
    Update(0, 40);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(world->ExpLevel, 1);
    EXPECT_EQ(world->SurplusExp, 25);
    // Triggered directly, because Update would overwrite the surplus of 25; now 25 - 20 leaves 5.
    EventDispatcher::TriggerEvent(Texts::EventUpdateExp);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(world->ExpLevel, 2);
    EXPECT_EQ(world->SurplusExp, 5);
}

TEST_F(ExpBarTest, PastTheLastThresholdTheBarStaysFull) {
    // Index 3 has no threshold; the surplus is set to the last one, 25, which gives a full bar.
    Update(3, 7);
    EXPECT_EQ(levelUps, 0);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(world->SurplusExp, 25);
    EXPECT_EQ(Shown(), "4");
}

TEST_F(ExpBarTest, EmptyThresholdsAreLoggedAndReadNothing) {
    StaticDatas::ChallengeExpPerLevels.clear();
    Update(0, 10);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(world->SurplusExp, 10) << "no experience lost";
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no experience thresholds"), 1);
}

TEST_F(ExpBarTest, AGoneBarHearsNothing) {
    engine::Object::DestroyImmediate(bar.Get());
    Update(0, 20);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(world->ExpLevel, 0);
}

}  // namespace
