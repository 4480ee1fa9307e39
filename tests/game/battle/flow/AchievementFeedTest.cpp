// The battle's own hurts, heals and kills reach the in-battle achievements only while they are switched
// on; the spawn events count them either way.

#include <gtest/gtest.h>

#include <vector>

#include "../spawn/WaveFixture.h"
#include "engine/math/Quaternion.h"
#include "game/battle/flow/InBattleAchievementSystem.h"

namespace wavetest {
namespace {

using T = SurvivalCompleteType;

// Builds an achievement whose single condition needs a count of one, so the first report of its
// type is enough to reach it.
InBattleAchievementStaticData Reach(int id, T type) {
    QuestConditionInfo condition;
    condition.Type = type;
    condition.Count = 1;
    InBattleAchievementStaticData a;
    a.Id = id;
    a.Conditions = std::vector<QuestConditionInfo>{condition};
    return a;
}

class AchievementFeedTest : public WaveTest {};

TEST_F(AchievementFeedTest, HurtsHealsAndKillsReachTheAchievementsOnlyWhileSwitchedOn) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "switched on" : "switched off");
        StaticDatas::IsBattleAchievementOpen = open;
        Start({Row(0, 500, 600000)});
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
        InBattleAchievementSystem::SetStaticDatas({Reach(1, T::TakeDamage), Reach(2, T::EffectiveHeal), Reach(3, T::Kill)},
                                                  {{10, "Chest"}}, {});
        InBattleAchievementSystem::Init();
        std::vector<int> reached;
        // The callback holds the loop's own reached by reference, so it has to be unregistered
        // before the pass ends.
        EventDispatcher::AddEventListener(Texts::EventShowInBattleAchievementTips,
                                          EventHandler<InBattleAchievementSystem::StaticData>(
                                              this, [&](InBattleAchievementSystem::StaticData d) { reached.push_back(d->Id); }));
        hero->SetInvincibleDuration(0);
        Frames(static_cast<int>(2.0f / kFrame));
        Agent* enemy = GameWorld::AddAgentToWorld(kZombie, {2, 0, 2}, engine::Quaternion::identity,
                                                  AgentUtils::GroupEnemyId, EnemyGrade::Normal, false, -1, -1, {});
        ASSERT_TRUE(enemy);
        const int taken = hero->OnHurt(enemy, 30, hero->BodyPosition(), engine::Vector3::zero, true, true);
        ASSERT_GT(taken, 0);
        // The heal comes after a hit that was asserted to cost health, so there is something to
        // restore.
        hero->OnHeal(1000, false);
        world->OnAgentDied(enemy, false);
        // The ids follow the order of the calls above: hurt reaches 1, heal 2, death 3. Switched
        // off, none may arrive.
        EXPECT_EQ(reached, open ? (std::vector<int>{1, 2, 3}) : std::vector<int>{});
        // Checked in both passes. An exact match in the second also shows that the first battle's
        // damage was not carried over.
        EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(T::TakeDamage, -1), taken);
        EventDispatcher::RemoveAllEventListeners(this);
        menu->DoBackToMain();
        // The removal above goes by owner rather than by event, so the fixture's listeners are
        // registered again for what follows.
        Listen();
    }
    // The switch is static and would otherwise keep its value for later tests.
    StaticDatas::IsBattleAchievementOpen = false;
}

}  // namespace
}  // namespace wavetest
