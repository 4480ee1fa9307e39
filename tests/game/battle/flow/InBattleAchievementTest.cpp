// The in-battle achievements: the windowed and counted conditions, the walk that stops at the first
// failing condition, the chest row filled by scores, and the chest rewards with their buffs.

#include "game/battle/flow/InBattleAchievementSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"

namespace {

using T = SurvivalCompleteType;
using C = CompareType;
using Op = QuestsOperator;

// Drives the static achievement system through its public calls and checks what it announces. Rows
// built by the small helpers go through Load into the system's tables, Init starts a battle on
// them, and Check or AddScore then feeds progress or score. Two listeners record the announced
// achievement ids and score pairs, which the tests compare along with the system's getters. The
// system, the clock and the listeners are all static state, so the fixture resets them around each
// test and battle time moves only when a test sets it.
QuestConditionInfo Condition(T type, C comparer, int count, float window = -1, int id = -1) {
    QuestConditionInfo c;
    c.Type = type;
    c.Comparer = comparer;
    c.Count = count;
    c.CheckDuration = window;
    c.Id = id;
    return c;
}

InBattleAchievementStaticData Achievement(int id, std::vector<QuestConditionInfo> conditions, int score = 10) {
    InBattleAchievementStaticData a;
    a.Id = id;
    a.Name = "achievement " + std::to_string(id);
    a.Conditions = std::move(conditions);
    a.RewardScore = score;
    return a;
}

InBattleAchievementRewardData Reward(int id, std::vector<int> chests, std::vector<int> buffs = {}) {
    InBattleAchievementRewardData r;
    r.Id = id;
    r.ChestGroupIndexs = std::move(chests);
    r.BuffIds = std::move(buffs);
    return r;
}

class InBattleAchievementTest : public enginetest::RuntimeTest {
protected:
    // Ids in the order the tips were announced. Load does not empty this list, so a test that
    // loads several times clears it itself, and an achievement completed twice would show up
    // twice.
    std::vector<int> reached;
    std::vector<std::pair<int, int>> published;

    // Both listeners are registered with this as their owner, which lets TearDown drop them in one
    // call.
    void SetUp() override {
        StaticsRegistry::ResetAll();
        GameWorld::GameTime = 0;
        EventDispatcher::AddEventListener(
            Texts::EventShowInBattleAchievementTips,
            EventHandler<InBattleAchievementSystem::StaticData>(
                this, [this](InBattleAchievementSystem::StaticData data) { reached.push_back(data->Id); }));
        EventDispatcher::AddEventListener(Texts::EventUpdateInBattleAchievementScore,
                                          EventHandler<int, int>(this, [this](int score, int next) {
                                              published.emplace_back(score, next);
                                          }));
    }
    void TearDown() override {
        // The handlers capture this, so they must be gone before the fixture object is destroyed.
        EventDispatcher::RemoveAllEventListeners(this);
        GameWorld::GameTime = 0;
        StaticsRegistry::ResetAll();
    }

    // By default there is a single chest worth 10 and no rewards. Neither recorded list is cleared
    // here.
    void Load(std::vector<InBattleAchievementStaticData> achievements, std::vector<int> chestScores = {10},
              std::vector<InBattleAchievementRewardData> rewards = {}) {
        std::vector<InBattleAchievementChestData> chests;
        for (int score : chestScores) chests.push_back({score, "Chest" + std::to_string(score)});
        InBattleAchievementSystem::SetStaticDatas(std::move(achievements), std::move(chests), std::move(rewards));
        // Init comes after the tables are in place. It can also be called alone to start a new
        // battle on the same tables, as the counted test does at its end.
        InBattleAchievementSystem::Init();
    }

    // One event a second of battle time, from t = 0.
    void EverySecond(T type, const std::vector<float>& values, Op op = Op::Add) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The index is the second, so n values end at t = n - 1: eleven samples span 10 s, ten
            // span only 9 s.
            GameWorld::GameTime = static_cast<float>(i);
            InBattleAchievementSystem::Check(type, -1, values[i], op);
        }
    }
};

TEST_F(InBattleAchievementTest, WindowedConditionsHoldOnlyOverAWholeWindow) {
    struct Case {
        const char* name;
        QuestConditionInfo condition;
        T fed;
        std::vector<float> values;  // one a second
        bool reached;
    };
    const std::vector<float> low(11, 25.0f);
    std::vector<float> lowWithASpike = low;
    // The sample at t = 6 rises to 31, above the limit of 30. At the last check, t = 10, it still
    // lies inside the 10 s window.
    lowWithASpike[6] = 31;
    // In the row with too little damage the six records add up to 400, and 400 / 5 = 80 stays
    // below 100. The single record is huge against a limit of 1, yet one record spans no time.
    // Four kills against a limit of 1 still complete nothing, because that type is not tested over
    // a window.
    const Case cases[] = {
        {"low health for the whole 10 s", Condition(T::HealthPercent, C::ELesser, 30, 10), T::HealthPercent, low, true},
        {"the window not yet long", Condition(T::HealthPercent, C::ELesser, 30, 10), T::HealthPercent,
         std::vector<float>(10, 25.0f), false},
        {"one frame above inside the window", Condition(T::HealthPercent, C::ELesser, 30, 10), T::HealthPercent,
         lowWithASpike, false},
        // 100 a second from t = 0 to 5: the window keeps all six (600), 600 / 5 >= 100.
        {"damage per second over the window", Condition(T::DamagePerSecond, C::EGreater, 100, 5), T::DamagePerSecond,
         {100, 100, 100, 100, 100, 100}, true},
        {"too little damage in the window", Condition(T::DamagePerSecond, C::EGreater, 100, 5), T::DamagePerSecond,
         {100, 100, 100, 0, 0, 100}, false},
        {"a single record never holds", Condition(T::DamagePerSecond, C::EGreater, 1, 5), T::DamagePerSecond, {1e6f},
         false},
        {"other types have no window test", Condition(T::Kill, C::EGreater, 1, 2), T::Kill, {1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reached.clear();
        // Loading again for each case starts the progress afresh, so records of the case before
        // cannot leak into this one.
        Load({Achievement(1, {c.condition})});
        EverySecond(c.fed, c.values, c.fed == T::HealthPercent ? Op::Max : Op::Add);
        EXPECT_EQ(!reached.empty(), c.reached);
    }
}

// Uses one achievement for each behaviour: an exact count, two conditions in order, one that holds
// at zero progress, and one tied to a prop id.
TEST_F(InBattleAchievementTest, CountedConditionsFollowTheirOperatorAndTheWalkStopsAtTheFirstFailure) {
    Load({
        Achievement(1, {Condition(T::FillWeaponSlotCount, C::Equal, 2)}),
        Achievement(2, {Condition(T::PickChest, C::EGreater, 1), Condition(T::Kill, C::EGreater, 2)}),
        Achievement(3, {Condition(T::TakeDamage, C::Lesser, 1)}),
        Achievement(4, {Condition(T::Pick, C::EGreater, 2, -1, 808)}),
    });
    // Any event completes a condition that holds from the start, once.
    InBattleAchievementSystem::Check(T::Kill, -1, 1, Op::Add);
    EXPECT_EQ(reached, std::vector<int>{3});
    // Kills before the chest are lost: the walk stopped at the chest.
    InBattleAchievementSystem::Check(T::Kill, -1, 1, Op::Add);
    InBattleAchievementSystem::Check(T::PickChest, -1, 1, Op::Add);
    InBattleAchievementSystem::Check(T::Kill, -1, 1, Op::Add);
    // Only one kill has counted since the chest was picked, and two are needed. Had the two
    // earlier kills counted, achievement 2 would already be in the list.
    EXPECT_EQ(reached, std::vector<int>{3});
    InBattleAchievementSystem::Check(T::Kill, -1, 1, Op::Add);
    EXPECT_EQ(reached, (std::vector<int>{3, 2}));
    // Replace lowers a progress.
    InBattleAchievementSystem::Check(T::FillWeaponSlotCount, -1, 3, Op::Replace);
    // A progress of 3 misses the Equal 2 condition, and replacing it with 2 meets it. Adding would
    // have given 5.
    InBattleAchievementSystem::Check(T::FillWeaponSlotCount, -1, 2, Op::Replace);
    EXPECT_EQ(reached, (std::vector<int>{3, 2, 1}));
    // Only the named prop counts.
    InBattleAchievementSystem::Check(T::Pick, 809, 5, Op::Add);
    InBattleAchievementSystem::Check(T::Pick, 808, 1, Op::Add);
    // The five picks of prop 809 leave the condition on 808 alone, which now stands at 1 of 2.
    EXPECT_EQ(reached.size(), 3u);
    InBattleAchievementSystem::Check(T::Pick, 808, 1, Op::Add);
    EXPECT_EQ(reached, (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(InBattleAchievementSystem::GetInBattleAchievementDynamicInfo(4)->QuestsState, QuestsState::Rewarded);
    // An id without a row gives null, so callers must check before they dereference.
    EXPECT_EQ(InBattleAchievementSystem::GetInBattleAchievementDynamicInfo(5), nullptr);

    // A new battle opens them all again.
    InBattleAchievementSystem::Init();
    InBattleAchievementSystem::Check(T::Kill, -1, 1, Op::Add);
    // The list was not cleared and ended in 4, so a 3 at its end proves a new announcement after
    // Init.
    EXPECT_EQ(reached.back(), 3);
    EXPECT_EQ(InBattleAchievementSystem::GetInBattleAchievementDynamicInfo(2)->QuestsState, QuestsState::Doing);
}

// A call to AddScore moves on by at most one chest. Scores left over stay as progress towards the
// next.
TEST_F(InBattleAchievementTest, ScoresFillOneChestACallAndTheLastOneCaps) {
    struct Step {
        int gained;
        // State after the gain: openable is the current chest if the score covers it, otherwise
        // the filled one before it, or -1 if there is none.
        int score, chest, openable;
    };
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // First scenario: 5 + 65 = 70, less 10 for the first chest, leaves 60 on chest 1, which needs
    // 20 and is therefore openable. A gain of 0 then advances again and leaves 40. Second
    // scenario: 35 on the last chest is cut to its 30, and the next 50 changes nothing.
    const Scenario scenarios[] = {
        {"a gain worth more than two chests advances one and carries the rest",
         {{5, 5, 0, -1}, {65, 60, 1, 1}, {0, 40, 2, 2}}},
        {"the last chest caps and then ignores scores",
         {{10, 0, 1, 0}, {20, 0, 2, 1}, {35, 30, 2, 2}, {50, 30, 2, 2}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // With no achievements loaded, the score can come only from the AddScore calls below.
        Load({}, {10, 20, 30});
        EXPECT_EQ(InBattleAchievementSystem::GetCanOpenChestIndex(), -1);
        for (const Step& s : scenario.steps) {
            SCOPED_TRACE(s.gained);
            InBattleAchievementSystem::AddScore(s.gained);
            EXPECT_EQ(InBattleAchievementSystem::Score(), s.score);
            EXPECT_EQ(InBattleAchievementSystem::CurrentChestIndex(), s.chest);
            EXPECT_EQ(InBattleAchievementSystem::GetCanOpenChestIndex(), s.openable);
        }
    }
    // Each counted gain published (score, the current chest's score); the ignored one nothing.
    EXPECT_EQ(published.back(), (std::pair<int, int>{30, 30}));
    const std::size_t told = published.size();
    // The last chest is full here, so the score is ignored without an event, while UpdateHUD
    // publishes even though nothing has changed.
    InBattleAchievementSystem::AddScore(5);
    EXPECT_EQ(published.size(), told);
    InBattleAchievementSystem::UpdateHUD();
    EXPECT_EQ(published.size(), told + 1);
}

// Follows a chest from its pool of rewards to the buffs on the world and the hero.
TEST_F(InBattleAchievementTest, AChestGivesItsRewardOnceAndAShortPoolDrawsWhatItHas) {
    auto attack = std::make_shared<EquipBuffInfo>();
    attack->Id = 501;
    attack->BuffType = BuffType::Attack;
    attack->Count = 7;
    attack->GrowPercent = 0.1f;
    auto crit = std::make_shared<EquipBuffInfo>();
    crit->Id = 502;
    crit->BuffType = BuffType::CritRate;
    crit->GrowPercent = 0.05f;
    // Reward 1 also names buff 999, which has no entry here. The other two buffs must still be
    // applied.
    EquipSystem::EquipBuffDic = {{501, attack}, {502, crit}};
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    Agent* hero = engine::GameObject::Create("Hero")->AddComponent<Agent>();
    // The crit buff is written into the hero's stats, which have to exist before a reward is
    // chosen.
    hero->StatsInfo.emplace();
    GameWorld::CurrentPlayer = engine::Ref<Agent>(hero);

    Load({}, {10, 10},
         {Reward(1, {0, 1}, {501, 502, 999}), Reward(2, {0}), Reward(3, {0}), Reward(4, {0}), Reward(5, {0}),
          Reward(6, {1})});
    // Five in the pool: three distinct ones, every time.
    for (int draw = 0; draw < 20; ++draw) {
        const auto rewards = InBattleAchievementSystem::GetRewardsByChestGroup(0);
        ASSERT_EQ(rewards.size(), 3u);
        // All three pairs are compared, since two unequal neighbours do not rule out that the
        // first equals the third.
        EXPECT_NE(rewards[0], rewards[1]);
        EXPECT_NE(rewards[1], rewards[2]);
        EXPECT_NE(rewards[0], rewards[2]);
    }
    // Two in the pool: both, logged.
    EXPECT_EQ(InBattleAchievementSystem::GetRewardsByChestGroup(1).size(), 2u);
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "chest group 1 holds 2 rewards"), 1);
    EXPECT_TRUE(InBattleAchievementSystem::GetRewardsByChestGroup(7).empty());

    // No chest filled: choosing gives nothing.
    InBattleAchievementSystem::OnSelectedReward(1);
    EXPECT_EQ(world->ArtifactProperty.Attack, 0);

    InBattleAchievementSystem::AddScore(10);
    // Ten points fill chest 0 and move on to chest 1 with a score of 0, so the chest to open is
    // the one before the current one.
    ASSERT_EQ(InBattleAchievementSystem::GetCanOpenChestIndex(), 0);
    // Cleared so that the count below covers only the event sent by the opening itself.
    published.clear();
    InBattleAchievementSystem::OnSelectedReward(1);
    EXPECT_EQ(world->ArtifactProperty.Attack, 7);
    EXPECT_FLOAT_EQ(world->ArtifactProperty.AttackFactor, 0.1f);
    EXPECT_FLOAT_EQ(hero->StatsInfo->critChance, 0.05f);
    // Opened: the strip is told, and a second press adds nothing.
    EXPECT_EQ(InBattleAchievementSystem::GetCanOpenChestIndex(), -1);
    EXPECT_EQ(published.size(), 1u);
    InBattleAchievementSystem::OnSelectedReward(1);
    EXPECT_EQ(world->ArtifactProperty.Attack, 7);
    // The next chest opens on its own.
    InBattleAchievementSystem::AddScore(10);
    // Chest 1 is the last one, so it stays current when full and is itself the one to open.
    EXPECT_EQ(InBattleAchievementSystem::GetCanOpenChestIndex(), 1);
    // The player reference is static and would otherwise outlive this test's hero.
    GameWorld::CurrentPlayer.Reset();
}

}  // namespace
