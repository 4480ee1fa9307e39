// The wave and spawn-event records as the tables give them, and the spawn queue's ring.

#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/EnemySpawnQueueInfo.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/SurvivalCompleteType.h"

namespace wavetest {
namespace {

// Parses the text and lets the record reader fill a T that starts from its own defaults, so a
// field the text omits keeps its default. T must be default-constructible. Malformed JSON makes
// parse throw, which fails the calling test.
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
    // The JSON object key is the string "1001", but the map is looked up by the number 1001. The
    // assertion comes first because at() throws on an absent key.
    ASSERT_EQ(row.DropRewards.count(1001), 1u);
    EXPECT_EQ(row.DropRewards.at(1001).front().Id, 810);
    ASSERT_TRUE(row.SkillRewards);
    ASSERT_TRUE(row.SpawnEvents && row.SpawnEvents->size() == 1);
    // Dereferencing is allowed here only because the assertion above has shown that the list
    // exists and holds one event.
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
    // An empty list still tests true, so code that means "has events" must also look at the size.
    EXPECT_TRUE(Read<AgentSpawnInfo>(R"({"SpawnEvents": []})").SpawnEvents);
}

TEST(WaveRecords, TheSpawnQueueKeepsItsOrderAcrossTheRingsWrapAndGrowth) {
    EnemySpawnQueue queue(4);
    // ActorName serves as a serial number: next numbers the pushes and expected the pops, so an
    // item out of order shows as a mismatch.
    int next = 0;
    int expected = 0;
    // Pushes and pops interleaved so the ring wraps, then more at once than it holds.
    for (int round = 0; round < 3; ++round) {
        // Three go in and two come out, so the count peaks at 3, 4 and 5 and settles at 1, 2 and
        // 3. The third round already passes the 4 asked for.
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
    // Three left over from the rounds plus these seven.
    EXPECT_EQ(queue.Count(), 10u);
    while (!queue.Empty()) EXPECT_EQ(queue.Dequeue().ActorName, expected++);
    // Both end at 16 (9 + 7 pushes), so no item was lost or handed out twice.
    EXPECT_EQ(expected, next);
}

}  // namespace
}  // namespace wavetest
