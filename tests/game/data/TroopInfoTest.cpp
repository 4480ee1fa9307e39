/*
 * Checks how JSON becomes StatsInfo and TroopInfo records, and how a troop's name is translated.
 * ReadRecord and ReadTable fill absent fields with defaults, accept an enum by name or by number,
 * and throw a DataError whose text starts with the table path that the caller passed in. The
 * translation case has no fixture, so it saves and restores the global table and language itself.
 */
#include "game/data/GameLanguage.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/TroopInfo.h"

#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"

namespace {

using json_record::ReadRecord;
using json_record::ReadTable;
using nlohmann::json;

TEST(StatsInfo, OnlyMaxHpKeepsEveryOtherDefault) {
    auto info = ReadRecord<StatsInfo>(json::parse(R"({"maxHp": 500})"), "Datas/Actors/Troops[0].Info");
    EXPECT_EQ(info.maxHp, 500);
    EXPECT_EQ(info.level, 1);
    EXPECT_EQ(info.name, "Player");
    // These nine factors default to 1, while the fields checked after them default to 0.1 or 0. A
    // block that names just one field must therefore start from the declared defaults, not from
    // zeroes.
    for (float factor : {info.power, info.area, info.speed, info.duration, info.cooldown, info.moveSpeed, info.luck,
                         info.growth, info.magnet}) {
        EXPECT_FLOAT_EQ(factor, 1.0f);
    }
    EXPECT_FLOAT_EQ(info.revivalHpPower, 0.1f);
    EXPECT_EQ(info.armor, 0);
    EXPECT_FLOAT_EQ(info.critMul, 0.0f);
    // Every one of the 33 fields goes out, so nothing is lost in a saved copy.
    EXPECT_EQ(json_record::WriteRecord(info).size(), 33u);
}

TEST(StatsInfo, CloneIsIndependent) {
    TroopInfo troop;
    troop.Info = StatsInfo{};
    troop.Info->name = "Boss";
    StatsInfo copy = troop.Info->Clone();
    // The change lands in the copy only: the original area stays at 1, while the name set before
    // cloning is carried over.
    copy.area += 0.5f;
    EXPECT_FLOAT_EQ(troop.Info->area, 1.0f);
    EXPECT_EQ(copy.name, "Boss");
}

TEST(TroopInfo, TableRowsWithDefaultsEnumsByNameOrNumberAndHp) {
    auto troops = ReadTable<TroopInfo>(json::parse(R"([
        {"Id": 101},
        {"Id": 201, "Info": {"maxHp": 800}, "TroopMoveType": "Fly", "AttackType": 1, "FindTargetType": "MaxDamage",
         "TroopType": 8, "Animations": {"run": "Run01"}, "AnimDurations": {"attack": 0.75},
         "AnimationEvents": {"attack": [{"time": 0.3, "functionName": "Hit"}]}, "WeaponIds": [5, 6]}
    ])"),
                                       "Datas/Actors/Troops");
    ASSERT_EQ(troops.size(), 2u);
    const TroopInfo& plain = troops[0];
    // HP is taken from the optional Info block, so a row without one reports 0, and the second row
    // reports its maxHp of 800.
    EXPECT_EQ(plain.HP(), 0);  // no stat block
    EXPECT_FLOAT_EQ(plain.AttackCD, 1.0f);
    EXPECT_FLOAT_EQ(plain.AttackRadius, 0.3f);
    EXPECT_FLOAT_EQ(plain.ForceScale, 1.0f);
    EXPECT_FLOAT_EQ(plain.BodyScale, 1.0f);
    EXPECT_FLOAT_EQ(plain.BodyRadius, 0.5f);
    EXPECT_EQ(plain.TroopMoveType, TroopMoveType::None);
    EXPECT_EQ(plain.AttackType, AttackType::Melee);
    EXPECT_EQ(plain.FindTargetType, FindTargetType::Player);
    EXPECT_EQ(plain.TroopType, TroopType::None);

    const TroopInfo& boss = troops[1];
    EXPECT_EQ(boss.HP(), 800);
    // A block that is present but incomplete still gets defaults for the fields it leaves out.
    EXPECT_FLOAT_EQ(boss.Info->power, 1.0f);
    EXPECT_EQ(boss.TroopMoveType, TroopMoveType::Fly);
    // Given as the number 1 in the row, as TroopType is given as 8; the move type and target type
    // use names.
    EXPECT_EQ(boss.AttackType, AttackType::Ranged);
    EXPECT_EQ(boss.FindTargetType, FindTargetType::MaxDamage);
    EXPECT_EQ(boss.TroopType, TroopType::Tower);
    EXPECT_EQ(boss.Animations.at("run"), "Run01");
    EXPECT_FLOAT_EQ(boss.AnimDurations.at("attack"), 0.75f);
    EXPECT_EQ(boss.AnimationEvents.at("attack").at(0).functionName, "Hit");
    EXPECT_EQ(boss.WeaponIds, (std::vector<int>{5, 6}));
}

TEST(TroopInfo, BadMoveTypeNamesTableRowAndField) {
    struct Case {
        const char* value;
        const char* message;
    };
    // The two empty rows in front are valid and put the bad one at index 2, counted from zero. The
    // last case shows that a quoted "7" is looked up as a name and is not converted to a number.
    const Case cases[] = {
        {R"("Flying")", R"(Datas/Defense/Troops[2].TroopMoveType: unknown TroopMoveType "Flying")"},
        {"7", "Datas/Defense/Troops[2].TroopMoveType: no TroopMoveType has the number 7"},
        {R"("7")", R"(Datas/Defense/Troops[2].TroopMoveType: unknown TroopMoveType "7")"},
    };
    for (const Case& c : cases) {
        try {
            // The value is pasted into the text as it stands, so each case must supply complete
            // JSON, with quotes where it means a string.
            ReadTable<TroopInfo>(json::parse(std::string(R"([{}, {}, {"TroopMoveType": )") + c.value + "}]"),
                                 "Datas/Defense/Troops");
            // Reached only when nothing was thrown; without it a row that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const json_record::DataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The number 6 is accepted, so 7 is refused for having no enumerator and not for being a
    // number.
    EXPECT_EQ(ReadTable<TroopInfo>(json::parse(R"([{"TroopMoveType": 6}])"), "t")[0].TroopMoveType,
              TroopMoveType::BaseCamp);
}

TEST(TroopInfo, RealNameIsTheTranslation) {
    // Kept for the restore at the end. The checks between are EXPECTs, which carry on after a
    // failure; an ASSERT would return early and leave the changed globals to later tests.
    auto savedTexts = GameDataManager::texts;
    auto savedLanguage = GameDataManager::CurrentLanguage;
    GameDataManager::texts = GameDataManager::TranslationTable{{"僵尸", {"Zombie", "僵尸"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    TroopInfo troop;
    troop.Name = "僵尸";
    troop.Desc = "无译文";
    EXPECT_EQ(troop.RealName(), "Zombie");
    // A text without a row in the table comes back unchanged.
    EXPECT_EQ(troop.RealDesc(), "无译文");
    GameDataManager::texts = savedTexts;
    GameDataManager::CurrentLanguage = savedLanguage;
}

}  // namespace
