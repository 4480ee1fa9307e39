/*
 * Reads map, boss reward and ranking records from JSON and, for some of them, writes them back.
 * The tests fix the rules that the record reader and writer share: enum keys are accepted as names
 * or numbers and written as names, enum values are written as numbers, and empty optionals are
 * left out. Members missing from the input keep their defaults, which for the map modifiers is 1
 * and not 0.
 */
#include <gtest/gtest.h>

#include "game/battle/spawn/MapHyper.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/MapPassInfo.h"
#include "game/data/WorldBossRankingRewards.h"
#include "game/data/WorldBossRewards.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;

// Both spellings may be mixed in one object: "Kill" is a name, while "14" resolves to KillBoss and
// "2" to Replace. The middle level has plain integer keys, including -1, which JSON can only carry
// as strings.
TEST(MapPassInfo, BattleEventsKeyedByNameOrNumber) {
    auto pass = ReadRecord<MapPassInfo>(
        json::parse(R"({"Category": "Challenge", "Result": true,
                        "BattleEvents": {"Kill": {"-1": {"Add": 12}, "7": {"Max": 3}}, "14": {"5": {"2": 1}}}})"),
        "map_finished");
    EXPECT_EQ(pass.Category, MapCategory::Challenge);
    ASSERT_TRUE(pass.BattleEvents);
    EXPECT_EQ((*pass.BattleEvents)[SurvivalCompleteType::Kill][-1][QuestsOperator::Add], 12);
    EXPECT_EQ((*pass.BattleEvents)[SurvivalCompleteType::Kill][7][QuestsOperator::Max], 3);
    EXPECT_EQ((*pass.BattleEvents)[SurvivalCompleteType::KillBoss][5][QuestsOperator::Replace], 1);

    // The forms differ on the way out: Category becomes the number 1 although it was read as
    // "Challenge", while the key read as "14" comes back as "KillBoss".
    json written = json_record::WriteRecord(pass);
    EXPECT_EQ(written["Category"], 1);
    EXPECT_EQ(written["BattleEvents"]["KillBoss"]["5"]["Replace"], 1);
    EXPECT_FALSE(written.contains("DropEquipIds"));
}

TEST(MapPassInfo, EquipmentAndRankingEntry) {
    MapPassInfo pass;
    // The values follow the member order Id, EquipId, Quality, Level, IsEquiped, EquipedSlot, as
    // the expected JSON shows.
    pass.Equips = std::vector<EquipDynamicData>{{7, 101, 3, 12, true, 0}};
    // The optional must hold a value before its members are set, and the same goes for SkinSlots
    // inside it.
    pass.RankingInfo.emplace();
    pass.RankingInfo->Score = 12345.5;
    pass.RankingInfo->SkinSlots.emplace();
    (*pass.RankingInfo->SkinSlots)[PartType::Head] = {PartType::Head, 5, 0};
    json written = json_record::WriteRecord(pass);
    EXPECT_EQ(written["Equips"][0], json::parse(R"({"Id": 7, "EquipId": 101, "Quality": 3, "Level": 12,
                                                     "IsEquiped": true, "EquipedSlot": 0})"));
    EXPECT_EQ(written["RankingInfo"]["SkinSlots"]["Head"], json::parse(R"({"Type": 1, "StatsId": 5, "ShowId": 0})"));
    EXPECT_DOUBLE_EQ(written["RankingInfo"]["Score"].get<double>(), 12345.5);

    // Slots keyed by the part's name or its bit value.
    auto entry = ReadRecord<RankingInfo>(
        json::parse(R"({"Id": "u1", "Ranking": 2, "SkinSlots": {"Hair": {"Type": "Hair", "ShowId": 9}, "64": {}}})"),
        "ranking");
    ASSERT_TRUE(entry.SkinSlots);
    EXPECT_EQ((*entry.SkinSlots)[PartType::Hair].ShowId, 9);
    // count is used because indexing would insert the missing slot. An empty object such as "64":
    // {} still makes an entry.
    EXPECT_EQ(entry.SkinSlots->count(PartType::Lower), 1u);
    EXPECT_FALSE(entry.SkinTriggerIds);
}

TEST(WorldBossRewards, LoginBlockAndRankingPart) {
    const json block = json::parse(R"({
        "Version": "w12", "IsWeeklyDouble": true,
        "FixedRankingRewards": [{"Ranking": 1, "Rewards": [{"Type": "Diamond", "Count": 500}]}],
        "PercentRankingRewards": [{"Ranking": 10}],
        "WeeklyRewards": [{"Times": 3, "GradeRewards": [{"Type": 1, "Count": 2}]}],
        "BattleDurationRewards": [{"Duration": 60}, {"Duration": 120}]})");
    // The same block feeds two record types. Each takes the members it knows and ignores the
    // others, so the ranking part can be read out of the full login reply.
    auto rewards = ReadRecord<WorldBossRewards>(block, "WorldBossRewards");
    EXPECT_EQ(rewards.Version, "w12");
    EXPECT_TRUE(rewards.IsWeeklyDouble);
    EXPECT_FALSE(rewards.WeeklyExtraRewardAvailable);
    EXPECT_EQ((*rewards.FixedRankingRewards)[0].Rewards->at(0).Count, 500);
    // A row without Rewards leaves the optional empty, which is not the same as an empty list.
    EXPECT_FALSE((*rewards.PercentRankingRewards)[0].Rewards);
    EXPECT_EQ((*rewards.WeeklyRewards)[0].Times, 3);
    EXPECT_EQ((*rewards.BattleDurationRewards)[1].Duration, 120);

    auto ranking = ReadRecord<WorldBossRankingRewards>(block, "WorldBossRankingRewards");
    EXPECT_EQ((*ranking.FixedRankingRewards)[0].Ranking, 1);
    EXPECT_EQ((*ranking.PercentRankingRewards)[0].Ranking, 10);
    EXPECT_FALSE(json_record::WriteRecord(ReadRecord<WorldBossRankingRewards>(json::object(), "x"))
                     .contains("FixedRankingRewards"));
}

TEST(MapHyper, ModifiersLeftOutAreNeutral) {
    auto hyper = ReadRecord<MapHyper>(json::parse(R"({"TimeLimit": 600})"), "Datas/Survival/BigMapData[0].Hypers[0]");
    EXPECT_FLOAT_EQ(hyper.EnemyHealth, 1.0f);
    EXPECT_FLOAT_EQ(hyper.PlayerPxSpeed, 1.0f);
    EXPECT_FLOAT_EQ(hyper.EnemySpeed, 1.0f);
    // A written 0 has to survive: treating zero as missing would turn EnemySpeed back into 1.
    hyper = ReadRecord<MapHyper>(json::parse(R"({"EnemyHealth": 2.5, "EnemySpeed": 0})"), "hyper");
    EXPECT_FLOAT_EQ(hyper.EnemyHealth, 2.5f);
    EXPECT_FLOAT_EQ(hyper.EnemySpeed, 0.0f);
}

}  // namespace
