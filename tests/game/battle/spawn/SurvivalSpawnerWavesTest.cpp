// The wave runner on a scripted clock: rows change on time, top-ups wait for the row's delay and come
// at the sub-cycles, boss rows freeze the cycle clock, wait-all rows wait for their events, and a
// table that cannot be run ends the battle instead of reading past its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "WaveFixture.h"
#include "game/battle/flow/ConditionTotals.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "engine/pool/SpawnPool.h"
#include "game/core/BatchPool.h"
#include "game/core/GamePoolManager.h"
#include "game/data/StaticDatas.h"
#include "game/core/GameEventManager.h"
#include "game/player/UserData.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/DefenseLevelState.h"
#include "game/data/MapCategory.h"

namespace wavetest {
namespace {

TEST_F(WaveTest, RowsChangeOnTimeAndTopUpsWaitForTheRowsDelay) {
    auto first = Row(3, 1000, 2000);
    first->Delay = 1;
    auto second = Row(5, 1000, 2000, {kFastZombie});
    auto third = Row(4, 1000, 2000);
    Start({first, second, third});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    // Before the row's delay the sub-cycles place nobody.
    ASSERT_TRUE(RunUntil([&] { return spawner->CurrentCycleDuration >= 0.95f; }));
    EXPECT_EQ(LiveEnemies() + static_cast<int>(spawner->SpawnQueue().Count()), 0);
    // The first check at or after 1 s tops up to the row's amount.
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 3; }, 60));
    EXPECT_EQ(spawner->currentCycleCount, 0);
    EXPECT_EQ(world->CurrentWaveCount, 0);
    // The row ends when its cycle time is up; the next row tops up to its own amount one interval on.
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 1; }, 120));
    EXPECT_EQ(world->CurrentWaveCount, 1);
    EXPECT_EQ(world->LevelSpawnCount, 1);
    EXPECT_NEAR(world->BattleDuration, 2.0f, 1e-4f);
    EXPECT_EQ(spawner->CurrentCycleDuration, 0);
    Frames(static_cast<int>(0.9f / kFrame));
    EXPECT_EQ(LiveEnemies(), 3);
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 5; }, 60));
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 2; }, 150));
    EXPECT_EQ(world->CurrentWaveCount, 2);
    // The last row repeats until the rule decides; a default map is won when it first ends.
    ASSERT_TRUE(RunUntil([&] { return world->IsGameOver; }, 150));
    EXPECT_EQ(world->CurrentWaveCount, 3);
    EXPECT_EQ(spawner->currentCycleCount, 2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// Each wave's end logs one line of its own, whatever the lines before it held.
TEST_F(WaveTest, EachWaveEndLogsItsOwnLine) {
    Start({Row(3, 1000, 2000), Row(5, 1000, 2000), Row(4, 1000, 2000)});
    ASSERT_TRUE(RunUntil([&] { return world->IsGameOver; }, 600));
    std::vector<std::string> lines;
    for (const engine::LogCapture::Entry& entry : logs.Entries()) {
        if (entry.message.find("spawn ==> cycle") != std::string::npos) lines.push_back(entry.message);
    }
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.rfind("spawn ==> cycle " + std::to_string(i + 1) + ":", 0), 0u) << line;
        EXPECT_EQ(line.find("spawn", 1), std::string::npos) << line;
        const std::size_t total = line.find(" totalDuration:");
        ASSERT_NE(total, std::string::npos) << line;
        EXPECT_EQ(line.substr(total + 15), std::to_string(2.0f * static_cast<float>(i + 1))) << line;
    }
}

// The boss wave's line and the wave-end lines share their buffer: each holds only its own text.
TEST_F(WaveTest, TheBossLineAfterAWaveEndHoldsNothingOfIt) {
    auto boss = Row(3, 500, 60000);
    boss->Boss = kBoss;
    Start({Row(3, 1000, 2000), boss});
    const auto bossLine = [&]() -> std::string {
        for (const engine::LogCapture::Entry& entry : logs.Entries()) {
            if (entry.message.find("bossId:") != std::string::npos) return entry.message;
        }
        return {};
    };
    ASSERT_TRUE(RunUntil([&] { return !bossLine().empty(); }, 600));
    const std::string line = bossLine();
    EXPECT_EQ(line.rfind("bossId:" + std::to_string(kBoss) + " ", 0), 0u) << line;
    EXPECT_EQ(line.find("spawn"), std::string::npos) << line;
    EXPECT_EQ(line.find("bossId", 1), std::string::npos) << line;
}

TEST_F(WaveTest, AHugeRowAmountOrScaleBringsTheCeiling) {
    struct Case {
        int amount;
        float factor;
    };
    // Before, the first overflowed the curse's sum, and the scale's float-to-int conversion the second.
    const Case cases[] = {{std::numeric_limits<int>::max(), 1}, {3, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        StaticDatas::EnemeySpawnAmountFactor = c.factor;
        Start({Row(c.amount, 500, 600000)});
        ASSERT_TRUE(RunUntil([&] { return spawner->SpawnQueue().Count() > 0; }, 120));
        Frames(2);
        const int brought = LiveEnemies() + static_cast<int>(spawner->SpawnQueue().Count());
        EXPECT_EQ(brought, SpawnLimits::kMaxAmount);
    }
}

// At the battle's start the pool holds, for each troop of the rows, as many bodies as one row keeps
// live (its top-up amount, its elites, its boss), so that the waves' first spawns make none.
TEST_F(WaveTest, TheBattleStartFillsThePoolWithWhatOneRowCanBringAtOnce) {
    auto first = Row(3, 500, 600000, {kZombie, kFastZombie});
    auto second = Row(5, 500, 600000, {kZombie});
    second->EliteIds = {kFastZombie, kFastZombie, kFastZombie, kFastZombie};
    second->Boss = kBoss;
    Start({first, second});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    const engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    auto bodies = [&](const char* name) { return pool->SpawnedCount(name) + pool->DespawnedCount(name); };
    EXPECT_EQ(bodies("Actors/Zombie"), 5);
    EXPECT_EQ(bodies("Actors/FastZombie"), 4);
    EXPECT_EQ(bodies("Actors/ZombieBoss"), 1);
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 3; }, 120));
    EXPECT_EQ(bodies("Actors/Zombie") + bodies("Actors/FastZombie"), 9);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// The pool is filled when the spawner is set up, while the map loads, not in the battle's first
// frames; a second battle tops it up to the same bound again rather than relying on the first's.
TEST_F(WaveTest, EachBattlesSetUpFillsThePoolBeforeItsFirstFrameAndTheFirstWaveMakesNoMore) {
    auto first = Row(3, 500, 600000, {kZombie, kFastZombie});
    auto second = Row(5, 500, 600000, {kZombie});
    second->EliteIds = {kFastZombie, kFastZombie, kFastZombie, kFastZombie};
    second->Boss = kBoss;
    const engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    auto bodies = [&](const char* name) { return pool->SpawnedCount(name) + pool->DespawnedCount(name); };
    auto expectBound = [&] {
        EXPECT_EQ(bodies("Actors/Zombie"), 5);
        EXPECT_EQ(bodies("Actors/FastZombie"), 4);
        EXPECT_EQ(bodies("Actors/ZombieBoss"), 1);
    };
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        Start({first, second});
        expectBound();
        ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 3; }, 120));
        expectBound();
        menu->DoBackToMain();
        Frames(1);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(WaveTest, SubCyclesComeEveryIntervalShortenedByTheCurseAndOnlyAtHalfSecondChecks) {
    struct Case {
        float curse;
        int amount;
        int expectedLive;
    };
    // A curse of 0.5 raises the amount by half and halves the interval (2 s -> 1 s).
    const Case cases[] = {{0, 4, 4}, {0.5f, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curse);
        Start({Row(c.amount, 2000, 60000)});
        hero->StatsInfo.emplace();
        hero->StatsInfo->curse = c.curse;
        ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == c.expectedLive; }, 300));
        // Take all of them: the next top-up comes one (shortened) interval after the last.
        const float lastTopUp = spawner->CurrentCycleDuration;
        for (Agent* enemy : BatchPool<Agent>::Values()) {
            if (enemy->IsEnemy()) enemy->ForceDestroy();
        }
        ASSERT_TRUE(RunUntil([&] { return LiveEnemies() > 0; }, 400));
        const float interval = 2.0f * (1 - c.curse);
        const float gap = spawner->CurrentCycleDuration - lastTopUp;
        EXPECT_GE(gap, interval - 0.5f);
        EXPECT_LE(gap, interval + 0.6f);
        menu->DoBackToMain();
        Frames(2);
    }
}

TEST_F(WaveTest, ABossRowWarnsMarksWaitsClearsAndFreezesTheCycleClockUntilASecondAfterTheClear) {
    auto boss = Row(3, 500, 60000);
    boss->Boss = kBoss;
    boss->BossDelay = 0.5f;
    auto marker = engine::GameObject::CreateTemplate("BossMarker");
    world->bossSpawnTips = marker;
    Start({boss});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    // A boss row starts with its boss wave at once.
    ASSERT_TRUE(RunUntil([&] { return std::count(raised.begin(), raised.end(), "warning") == 1; }, 10))
        << testing::PrintToString(raised);
    EXPECT_TRUE(spawner->IsBossWave);
    // A stray enemy on the field goes when the 3 s are up.
    Agent* stray = GameWorld::AddAgentToWorld(kZombie, {3, 0, 3}, engine::Quaternion::identity,
                                              AgentUtils::GroupEnemyId, EnemyGrade::Normal, false, -1, -1, {});
    ASSERT_TRUE(stray);
    const engine::Ref<Agent> strayRef(stray);
    // The marker stands where the boss will come.
    engine::GameObject* shown = engine::GameObject::Find("BossMarker(Clone)");
    ASSERT_TRUE(shown);
    const engine::Ref<engine::GameObject> shownRef(shown);
    Frames(static_cast<int>(2.9f / kFrame));
    EXPECT_TRUE(strayRef && strayRef->IsAliving());
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "boss"), 0);
    ASSERT_TRUE(RunUntil([&] { return !strayRef || !strayRef->IsAliving(); }, 20));
    // Then BossDelay before the boss.
    Frames(static_cast<int>(0.4f / kFrame));
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "boss"), 0);
    ASSERT_TRUE(RunUntil([&] { return std::count(raised.begin(), raised.end(), "boss") == 1; }, 20));
    ASSERT_EQ(world->currentAgentBoss.size(), 1u);
    Frames(1);
    EXPECT_FALSE(shownRef);
    Agent* theBoss = world->currentAgentBoss.begin()->second.Get();
    EXPECT_EQ(theBoss->ClassId(), kBoss);
    EXPECT_EQ(theBoss->EnemyGrade, EnemyGrade::Boss);
    // The cycle clock has not run since the row began.
    EXPECT_EQ(spawner->CurrentCycleDuration, 0);
    Frames(30);
    EXPECT_EQ(spawner->CurrentCycleDuration, 0);
    EXPECT_EQ(LiveEnemies(), 1);
    // The boss dies: its reward drops once, and a second later normal enemies come again.
    theBoss->Die();
    ASSERT_TRUE(RunUntil([&] { return !bossDrops.empty(); }, 60));
    EXPECT_EQ(bossDrops, std::vector<EnemyGrade>{EnemyGrade::Boss});
    Frames(static_cast<int>(0.9f / kFrame));
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "all-boss-dead"), 0);
    EXPECT_EQ(LiveEnemies(), 0);
    ASSERT_TRUE(RunUntil([&] { return std::count(raised.begin(), raised.end(), "all-boss-dead") == 1; }, 20));
    EXPECT_FALSE(spawner->IsBossWave);
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 3; }, 60));
    EXPECT_GT(spawner->CurrentCycleDuration, 0);
    EXPECT_EQ(bossDrops.size(), 1u);
    engine::Object::DestroyImmediate(marker);
}

TEST_F(WaveTest, ATimedBossOnAWorldBossMapIsClearedAtTheRowsDurationWithoutABossDrop) {
    auto boss = Row(0, 500, 2000);
    boss->Boss = kBoss;
    boss->TimerBoss = true;
    boss->IgnoreBossZone = true;
    Start({boss, Row(0, 500, 60000)}, MapCategory::WorldBoss);
    // The boss comes up to the hero; its touch must not end the battle before the row's time.
    if (Agent* hero = GameWorld::CurrentPlayer.Get()) hero->SetInvincibleDuration(1e9f);
    ASSERT_TRUE(RunUntil([&] { return world->currentAgentBoss.size() == 1; }, 30));
    // World-boss maps keep their clock running through the boss wave.
    Frames(30);
    EXPECT_GT(spawner->CurrentCycleDuration, 0.4f);
    ASSERT_TRUE(RunUntil([&] { return world->currentAgentBoss.empty(); }, 200));
    EXPECT_NEAR(spawner->CurrentCycleDuration, 2.0f, 0.1f);
    EXPECT_EQ(LiveEnemies(), 0);
    Frames(90);
    EXPECT_TRUE(bossDrops.empty());
    EXPECT_FALSE(spawner->IsBossWave);
}

TEST_F(WaveTest, AWaitAllRowEndsOnlyWhenItsEventsFinishAndShowsTheCountdownMeanwhile) {
    auto waiting = Row(0, 500, 2000);
    waiting->IsWaitSpawnAllFinished = true;
    auto event = std::make_shared<SpawnEvent>();
    auto global = std::make_shared<SpawnEvent>();
    global->IsGlobal = true;
    waiting->SpawnEvents = std::vector<std::shared_ptr<SpawnEvent>>{event, global};
    Start({waiting, Row(0, 500, 60000)});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    EXPECT_EQ(spawner->RowEventCount(), 1u);
    EXPECT_EQ(SpawnEventSystem::WatchedSpawnEvents().size(), 2u);
    EXPECT_EQ(global->Idx, 1);
    Frames(60);
    ASSERT_FALSE(countdown.empty());
    EXPECT_TRUE(countdown.back().first);
    EXPECT_NEAR(countdown.back().second, spawner->CurrentCycleDuration / 2.0f, 0.02f);
    // Far past its duration the row still waits; the countdown is gone once the cycle time arrived.
    Frames(300);
    EXPECT_EQ(spawner->currentCycleCount, 0);
    EXPECT_TRUE(spawner->IsCurrentCycleFinished);
    EXPECT_FALSE(countdown.back().first);
    spawner->finishEvents = true;
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 1; }, 60));
    EXPECT_EQ(world->CurrentWaveCount, 1);
}

TEST_F(WaveTest, TheFastStartMakesTheCycleTimeArriveWithTheRowIndex) {
    Start({Row(0, 500, 60000), Row(0, 500, 60000)});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    GameEventManager::TriggerEvent(GameEvents::BattleFastStart);
    EXPECT_TRUE(spawner->IsCurrentCycleFinished);
    EXPECT_TRUE(SpawnEventSystem::IsWaveStart());
    EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::CycleTimeArrive, -1), 0);
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 1; }, 60));
    EXPECT_FALSE(SpawnEventSystem::IsWaveStart());
    SpawnEventSystem::Check(SurvivalCompleteType::CycleTimeArrive, -1, 99, QuestsOperator::Replace);
    GameEventManager::TriggerEvent(GameEvents::BattleFastStart);
    EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::CycleTimeArrive, -1), 1);
}

TEST_F(WaveTest, EnemyHealthGrowsFromItsStartWaveAndLevelOnlyByTheWaveWidth) {
    struct Case {
        const char* name;
        int width;
        int openLevel;
        int expectedSteps;
    };
    // Ten short rows end at waves 1..10; growth starts at wave 7.
    const Case cases[] = {
        {"every wave from the seventh", 1, 30, 4},
        {"every third", 3, 30, 2},
        {"width 0: the start wave only", 0, 30, 1},
        {"below the start level", 1, 29, 0},
    };
    StaticDatas::IsEnemyHPWaveFactorOpen = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticDatas::WaveEnemyGrowWaveWidth = c.width;
        UserData::OpenBigMapIndex = c.openLevel;
        std::vector<std::shared_ptr<AgentSpawnInfo>> rows;
        for (int i = 0; i < 10; ++i) rows.push_back(Row(0, 100, 100));
        rows.push_back(Row(0, 100, 600000));
        Start(rows);
        world->LastEnemyHPWaveFactor = 0;
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
        ASSERT_TRUE(RunUntil([&] { return world->CurrentWaveCount == 10; }, 600));
        // An unhurt hero gives the growth's floor, 0.15 a step.
        EXPECT_NEAR(world->LastEnemyHPWaveFactor, 0.15f * static_cast<float>(c.expectedSteps), 1e-5f);
        menu->DoBackToMain();
        Frames(2);
    }
    StaticDatas::IsEnemyHPWaveFactorOpen = false;
    StaticDatas::WaveEnemyGrowWaveWidth = 1;
    UserData::OpenBigMapIndex = 0;
}

TEST_F(WaveTest, ATableThatCannotBeRunEndsTheBattleWithAnErrorInsteadOfReadingPastItsEnd) {
    struct Case {
        const char* name;
        int rows;
        std::optional<DefenseLevelState> level;
    };
    DefenseLevelState pastTheEnd;
    pastTheEnd.Wave = 2;
    const Case cases[] = {{"an empty table", 0, std::nullopt}, {"a restored wave past the last row", 2, pastTheEnd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<AgentSpawnInfo>> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back(Row(1, 500, 1000));
        Start(rows, MapCategory::Defense, [](BigMapInfo& map) { map.IsDefenseMode = true; }, c.level);
        const int errors = logs.Count(engine::LogLevel::Error);
        ASSERT_TRUE(RunUntil([&] { return world->IsGameOver; }, 60));
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), errors + 1);
        EXPECT_LE(world->CurrentWaveCount, c.rows);
        EXPECT_EQ(LiveEnemies(), 0);
        ASSERT_TRUE(RunUntil([&] { return std::count(screens.begin(), screens.end(), "defense-win") == 1; }, 30));
        menu->DoBackToMain();
        Frames(2);
        screens.clear();
    }
}

TEST_F(WaveTest, AnEmptyEntryInTheTablePassesAsARowThatBringsNothing) {
    Start({Row(0, 100, 200), nullptr, Row(2, 100, 60000)});
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 2; }, 200));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Wave row 1"), 1);
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 2; }, 120));
}

TEST_F(WaveTest, ARestoredDefenseLevelStartsAtItsWaveWithItsKillsAndTime) {
    DefenseLevelState level;
    level.Wave = 1;
    level.TotalBattleDuration = 40;
    level.PlayerKillCount = 12;
    auto global = std::make_shared<SpawnEvent>();
    global->IsGlobal = true;
    auto first = Row(0, 500, 1000);
    first->SpawnEvents = std::vector<std::shared_ptr<SpawnEvent>>{global};
    auto restored = Row(0, 500, 60000);
    restored->SpawnEvents = std::vector<std::shared_ptr<SpawnEvent>>{};
    Start({first, restored, Row(0, 500, 60000)}, MapCategory::Defense,
          [](BigMapInfo& map) { map.IsDefenseMode = true; }, level);
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    EXPECT_EQ(spawner->currentCycleCount, 1);
    EXPECT_EQ(world->CurrentWaveCount, 1);
    EXPECT_EQ(spawner->PlayerKillCount, 12);
    EXPECT_GE(world->BattleDuration, 40);
    // The earlier row's battle-wide event is watched again.
    ASSERT_EQ(SpawnEventSystem::WatchedSpawnEvents().size(), 1u);
    EXPECT_EQ(SpawnEventSystem::WatchedSpawnEvents().front(), global);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// Every physics step used to add the frame's real time to the play total as well as the frame did.
TEST_F(WaveTest, ThePlayTotalGrowsOncePerFrame) {
    Start({Row(0, 500, 60000)});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    // Two physics steps a frame.
    engine::Time::SetFixedDeltaTime(kFrame / 2);
    const float before = GameDataManager::TotalPlayDuration;
    Frames(60);
    EXPECT_NEAR(GameDataManager::TotalPlayDuration - before, 60 * kFrame, 1e-3f);
}

}  // namespace
}  // namespace wavetest
