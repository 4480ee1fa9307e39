/*
 * Checks that a GameConfig survives the trip from JSON to record and back: defaults for missing
 * keys, dictionaries keyed by enum, and the error for a bad enum name. Each case feeds a small
 * JSON block to ReadRecord and, except for the error case, compares what WriteRecord gives back.
 */
#include "game/data/GameConfig.h"
#include "game/data/JsonRecordIO.h"

#include <gtest/gtest.h>

namespace {

using json_record::ReadRecord;
using json_record::WriteRecord;
using nlohmann::json;

TEST(GameConfig, EmptyBlockKeepsEveryDefault) {
    json written = WriteRecord(ReadRecord<GameConfig>(json::object(), "init"));
    // Null texts and collections stay null, so they are left out of the saved file.
    for (const char* key : {"DataBaseURL", "ConfigDate", "SummerSurfAct", "ActivityStartDateTime", "RenameCost",
                            "AirDropAnchorIds", "LevelAirDropProbDic", "LevelAssignAirDrop", "PushTips",
                            "SceneWaveRanges", "AndroidCSJRewardCodeIds"}) {
        EXPECT_FALSE(written.contains(key)) << key;
    }
    // The comparison is exact for fractions, so 0.65 has to be written as that double and not as a
    // widened float such as 0.64999998. Whole numbers match whether stored as int or float.
    const std::pair<const char*, json> defaults[] = {
        {"IsUpdateNow", true},
        {"IsUpdateData", false},
        {"DataCfgVersion", "A"},
        {"SlopeToCameraAngle", -20},
        {"OpenCameraEffect", false},
        {"RewardRetryWaitTime", 5},
        {"RewardLoadWaitTime", 3},
        {"InsterstitalOpenLevel", 5},
        {"InsterstitialFirstLoginDelay", 180},
        {"AntiAddictionHolidays", ""},
        {"RealNameDuration", -1},
        {"LocationSeconds", 900},
        {"LevelAirDropProb", 0.65},
        {"EnemyHeadHPFactor", 2.5},
        {"EnemyAttackWaveFactor", 0.07},
        {"EnenmyMoveSpeedFactor", 1},
        {"EnemeySpawnAmountFactor", 1},
        {"WaveEnemyGrowBalance", -0.75},
        {"ChangeThrowEnemyToNomalMaxLevel", 25},
        {"BossNoodLevel", 10},
        {"QuicklyBattleTimeScale", 2},
        {"ChristmasGiftAct", "2025-01-15-23:00:00"},
        {"WorldBossStartTime", "07:00:00"},
        {"DefenseEndTime", "23:00:00"},
    };
    // at() throws on a missing key, while operator[] would insert a null and upset the size check
    // below.
    for (const auto& [key, value] : defaults) EXPECT_EQ(written.at(key), value) << key;
    // Covers the members not named above; adding a member to the config changes this number.
    EXPECT_EQ(written.size(), 153u);  // the 173 members less the 20 that start null
}

TEST(GameConfig, DropDictionariesByNameOrNumber) {
    auto config = ReadRecord<GameConfig>(json::parse(R"({
        "LevelAirDropProbDic": {"HP": 0.5, "4": 2},
        "LevelAssignAirDrop": {"1": "HP", "2": 4},
        "SceneWaveRanges": {"Desert": {"Key": 3, "Value": 9}},
        "PushTips": {"480": ["a"]},
        "RenameCost": [],
        "ConfigDate": "2025-01-01"})"),
                                         "init");
    ASSERT_TRUE(config.LevelAirDropProbDic);
    EXPECT_FLOAT_EQ(config.LevelAirDropProbDic->at(DropType::HP), 0.5f);
    // Enum keys may be names or numbers: "4" is ExplosiveBarrel, just as "HP" is 3.
    EXPECT_FLOAT_EQ(config.LevelAirDropProbDic->at(DropType::ExplosiveBarrel), 2.0f);
    EXPECT_EQ(config.LevelAssignAirDrop->at(1), DropType::HP);
    EXPECT_EQ(config.LevelAssignAirDrop->at(2), DropType::ExplosiveBarrel);
    // A pair is stored as an object with Key and Value.
    EXPECT_EQ(config.SceneWaveRanges->at("Desert"), (std::pair<int, int>{3, 9}));
    EXPECT_EQ(config.PushTips->at(480), std::vector<std::string>{"a"});
    ASSERT_TRUE(config.RenameCost);  // present but empty: the update tells it apart from absent
    EXPECT_TRUE(config.RenameCost->empty());
    EXPECT_EQ(config.ConfigDate, "2025-01-01");

    // The saved file writes dictionary keys by name and values by number; it reads back the same.
    json saved = WriteRecord(config);
    EXPECT_EQ(saved["LevelAirDropProbDic"], json::parse(R"({"HP": 0.5, "ExplosiveBarrel": 2})"));
    EXPECT_EQ(saved["LevelAssignAirDrop"], json::parse(R"({"1": 3, "2": 4})"));
    // Saving, reading and saving again must give the same JSON, or settings would drift with each
    // save.
    EXPECT_EQ(WriteRecord(ReadRecord<GameConfig>(saved, "init")), saved);
}

// Names are case-sensitive, so "Hp" does not match HP.
TEST(GameConfig, BadDropTypeNamesTheField) {
    try {
        ReadRecord<GameConfig>(json::parse(R"({"LevelAssignAirDrop": {"3": "Hp"}})"), "init_a20250527");
        FAIL() << "no error";
    } catch (const json_record::DataError& e) {
        // Caught by hand to compare the whole message: the record name given to ReadRecord, the
        // field, the dictionary key in quotes and the rejected value.
        EXPECT_STREQ(e.what(), R"(init_a20250527.LevelAssignAirDrop["3"]: unknown DropType "Hp")");
    }
}

}  // namespace
