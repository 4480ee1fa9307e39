#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/data/StaticDatas.h"

namespace agenttest {
namespace {

class AgentBuffTest : public AgentTest {
protected:
    void TearDown() override {
        StaticDatas::DefaultBuffAttachedIds = savedDefaults;
        AgentTest::TearDown();
    }
    std::vector<int> savedDefaults = StaticDatas::DefaultBuffAttachedIds;
};

// Each life gets its own manager with the default buffs; a pooled actor carries no running buff into
// its next life.
TEST_F(AgentBuffTest, EveryLifeStartsWithAFreshManagerAndTheDefaultBuffs) {
    StaticDatas::DefaultBuffAttachedIds = {1};
    Agent* enemy = Spawn(1001);
    ASSERT_NE(enemy->BuffManager(), nullptr);
    EXPECT_EQ(enemy->BuffManager()->AttachedBuffs().size(), 1u);
    const std::vector<int> speedUp = {1};
    enemy->BuffManager()->TriggerBuff(BuffTriggerEvent::AtOnce, &speedUp, enemy, 0, enemy->BodyPosition(), true);
    StepFrames(1);
    ASSERT_FALSE(enemy->BuffManager()->RunningBuffs().empty());
    const ActorBuffManager* firstLife = enemy->BuffManager();

    enemy->ForceDestroy();
    EXPECT_TRUE(firstLife->RunningBuffs().empty());
    StepFrames(1);

    Agent* again = Spawn(1001);
    ASSERT_EQ(again, enemy);  // the pool hands the same body back
    EXPECT_NE(again->BuffManager(), firstLife);
    EXPECT_TRUE(again->BuffManager()->RunningBuffs().empty());
    EXPECT_EQ(again->BuffManager()->AttachedBuffs().size(), 1u);
}

}  // namespace
}  // namespace agenttest
