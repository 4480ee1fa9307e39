// The wave and spawn-event records as the tables give them, the spawn queue's ring, and the coin chest
// a row end gives.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "WaveFixture.h"
#include "game/battle/spawn/EnemySpawnQueueInfo.h"
#include "game/battle/spawn/SpawnEventData.h"
#include "game/data/JsonRecordIO.h"

namespace wavetest {
namespace {

template <class T>
T Read(const char* text) {
    T value;
    json_record::detail::ReadValue(nlohmann::json::parse(text), value);
    return value;
}

TEST(WaveRecords, ARowReadsItsEventsRewardsAndFlagsAndAnEventTakesItsDefaults) {
    const auto row = Read<AgentSpawnInfo>(R"({"Idx": 3, "Amount": 10, "Interval": 1500, "Duration": 60000,
        "ActorIds": [1001], "Boss": 1003, "EliteIds": [1002], "EliteSpawnPointIds": [4], "TimerBoss": true,
        "IsWaitSpawnAllFinished": true, "BossDelay": 1.5, "Coins": [5, 9],
        "SkillRewards": [{"Type": "Prop", "Id": 2, "Count": 1}],
        "DropRewards": {"1001": [{"Type": "Prop", "Id": 810, "Count": 1}]},
        "SpawnEvents": [{"Name": "flank", "ActorIds": [1002], "IsGlobal": true,
                         "SpawnPoints": [{"x": 1, "y": 0, "z": 2}], "EnemyGrade": "Elite", "RelationType": "Friend",
                         "Triggers": [{"Type": "Kill", "Count": 5}]}]})");
    EXPECT_EQ(row.EliteSpawnPointIds, std::vector<int>{4});
    EXPECT_TRUE(row.TimerBoss && row.IsWaitSpawnAllFinished);
    EXPECT_FLOAT_EQ(row.BossDelay, 1.5f);
    ASSERT_EQ(row.DropRewards.count(1001), 1u);
    EXPECT_EQ(row.DropRewards.at(1001).front().Id, 810);
    ASSERT_TRUE(row.SkillRewards);
    ASSERT_TRUE(row.SpawnEvents && row.SpawnEvents->size() == 1);
    const SpawnEvent& event = *row.SpawnEvents->front();
    EXPECT_TRUE(event.IsGlobal);
    EXPECT_EQ(event.EnemyGrade, EnemyGrade::Elite);
    EXPECT_EQ(event.RelationType, RelationType::Friend);
    EXPECT_EQ(event.SpawnPoints.front(), engine::Vector3(1, 0, 2));
    ASSERT_EQ(event.Triggers.size(), 1u);
    EXPECT_EQ(event.Triggers.front().Type, SurvivalCompleteType::Kill);
    // What a table leaves out.
    EXPECT_EQ(event.Amount, 1);
    EXPECT_FLOAT_EQ(event.ActorLife, -1);
    EXPECT_FLOAT_EQ(event.SpeedMul, 1);
    EXPECT_FLOAT_EQ(event.CameraMul, -1);
    EXPECT_EQ(event.RepeatCount, 0);

    // A row without the list and one with an empty list differ.
    EXPECT_FALSE(Read<AgentSpawnInfo>(R"({"Amount": 1})").SpawnEvents);
    EXPECT_TRUE(Read<AgentSpawnInfo>(R"({"SpawnEvents": []})").SpawnEvents);
}

TEST(WaveRecords, TheSpawnQueueKeepsItsOrderAcrossTheRingsWrapAndGrowth) {
    EnemySpawnQueue queue(4);
    int next = 0;
    int expected = 0;
    // Pushes and pops interleaved so the ring wraps, then more at once than it holds.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) {
            EnemySpawnQueueInfo info;
            info.ActorName = next++;
            queue.Enqueue(info);
        }
        for (int i = 0; i < 2; ++i) EXPECT_EQ(queue.Dequeue().ActorName, expected++);
    }
    for (int i = 0; i < 7; ++i) {
        EnemySpawnQueueInfo info;
        info.ActorName = next++;
        queue.Enqueue(info);
    }
    EXPECT_EQ(queue.Count(), 10u);
    while (!queue.Empty()) EXPECT_EQ(queue.Dequeue().ActorName, expected++);
    EXPECT_EQ(expected, next);
}

TEST_F(WaveTest, ACoinChestComesOnlyForATwoEntryRangeAndIsWorthTheRoll) {
    struct Case {
        std::vector<int> coins;
        bool chest;
    };
    const Case cases[] = {{{5, 5}, true}, {{3, 9}, true}, {{5}, false}, {{1, 2, 3}, false}, {{}, false}};
    std::vector<std::shared_ptr<AgentSpawnInfo>> rows;
    for (const Case& c : cases) {
        auto row = Row(0, 100, 200);
        row->Coins = c.coins;
        rows.push_back(row);
    }
    rows.push_back(Row(0, 100, 600000));
    Start(rows);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        dropped.clear();
        ASSERT_TRUE(RunUntil([&] { return world->CurrentWaveCount == static_cast<int>(i) + 1; }, 120));
        const Case& c = cases[i];
        ASSERT_EQ(dropped.size(), c.chest ? 1u : 0u);
        if (!c.chest) continue;
        EXPECT_EQ(dropped[0].id, SpawnEventSystem::CoinBagPropId);
        EXPECT_GE(dropped[0].value, c.coins[0]);
        EXPECT_LE(dropped[0].value, c.coins[1]);
        EXPECT_TRUE(dropped[0].tip);
        // In front of the hero's feet by a metre, give or take half a metre each way.
        const engine::Vector3 offset = dropped[0].at - hero->FeetPosition() - engine::Vector3(0, 0, 1);
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.z), 0.5f);
    }
    // The roll spreads over the range and stays in it.
    std::set<int> values;
    for (int i = 0; i < 200; ++i) {
        dropped.clear();
        SpawnEventSystem::SpawnCoinChest(engine::Vector3::zero, 3, 5);
        ASSERT_EQ(dropped.size(), 1u);
        values.insert(dropped[0].value);
    }
    EXPECT_EQ(values, (std::set<int>{3, 4, 5}));
}

TEST_F(WaveTest, WithoutTheCoinBagRowNoChestDropsAndNothingFails) {
    Start({Row(0, 100, 600000)});
    GameDataManager::PropInfoDict->erase(SpawnEventSystem::CoinBagPropId);
    SpawnEventSystem::SpawnCoinChest(engine::Vector3::zero, 5, 5);
    EXPECT_TRUE(dropped.empty());
}

}  // namespace
}  // namespace wavetest
