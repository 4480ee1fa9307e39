// The equipment tables as the load builds them from files, and the lookups over them: clamped rows,
// the growth formula, the two quality conversions, a second load, and empty or missing tables.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/Resources.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "tests/game/meta/equipment/EquipFixture.h"

namespace {

// Keys are paths below Datas without the extension. The rows are picked for their edge cases: 2001
// appears twice, 1002 is excluded from rolling, 1003 is S grade and has no battle weapon, and skin
// 6 has no product id. Expected counts and ids in the tests depend on them.
const std::map<std::string, std::string> kTables = {
    {"Equips/EquipInfo", R"([
        {"Id": 1001, "Type": "Weapon", "BattleWeaponId": 900, "QualityBuffId": {"0": {"BuffIds": [1]}, "3": {"BuffIds": [2]}}},
        {"Id": 1002, "Type": "Weapon", "BattleWeaponId": 900},
        {"Id": 1003, "Type": "Weapon", "IsS": true},
        {"Id": 2001, "Type": "Clothing", "Name": "first"},
        {"Id": 2001, "Type": "Clothing", "Name": "second"}])"},
    {"Equips/EquipExcludeDatas", "[1002]"},
    {"Equips/EquipLevelUpItem", R"([{"Id": 101, "EquipPartType": "Weapon"}])"},
    {"Equips/MergeMaterialInfo", R"([{"Id": 231, "Quality": "Purple", "EquipPartType": "Clothing"}])"},
    {"Equips/EquipLevelUpCost", R"([{"Coin": 10, "Material": 1}, {"Coin": 20, "Material": 2}, {"Coin": 30, "Material": 3}])"},
    {"Equips/EquipGrowFactor", R"([{"Type": "Weapon", "Property": "Attack", "QualityGrowInfos": [
        {"BaseValue": 10, "GrowValue": 2, "MaxLevel": 20}, {"BaseValue": 12, "GrowValue": 3, "MaxLevel": 30}]}])"},
    {"Equips/EquipBuffInfos", R"([{"Id": 1, "BuffType": "Attack", "Count": 5}])"},
    {"Equips/EquipQualityMergeInfo",
     R"({"Purple": {"TargetQuality": "Purple1", "CostItemType": "SamePart", "CostItemQuality": "Purple", "CostItemCount": 3}})"},
    {"Equips/EquipQualityDownInfo", R"({"Purple1": "Purple"})"},
    {"SkinNew/WeaponSkinInfo", R"([{"Id": 5, "EquipId": 1001, "UnlockPurchasePId": "p5"}, {"Id": 6, "EquipId": 1001}])"},
    {"Actors/AuraDatas", R"([{"Id": 1, "ExpireMinutes": 10}])"},
};

// Points the resource root at a private temporary directory, so the real load path runs over small
// tables written by each test. The root is process-wide state and has to be put back afterwards.
class EquipTables : public EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        shipped_ = engine::Resources::root();
        engine::Resources::SetRoot(root_);
        // The battle weapon is supplied by hand, as it is not among the tables written here. Kinds
        // 1001 and 1002 refer to 900, and its evolved weapon 100 is what the load is expected to
        // bind.
        GameDataManager::SoulInfoDict.emplace();
        auto soul = std::make_shared<EquipInfo>();
        soul->ID = 900;
        soul->addEvolvedWeapon = 100;
        (*GameDataManager::SoulInfoDict)[900] = soul;
    }
    void TearDown() override {
        // The earlier root returns before the directory is deleted, so the resource root never
        // names a removed directory.
        engine::Resources::SetRoot(shipped_);
        std::filesystem::remove_all(root_);
        EquipTest::TearDown();
    }
    // Opening the stream truncates an existing file, so a test can call WriteAll and then replace
    // single tables. The stream is a temporary that closes at the end of its statement, so the
    // text is on disk before a load reads it.
    void Write(const std::string& table, const std::string& text) {
        const auto path = root_ / "Datas" / (table + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void WriteAll() {
        for (const auto& [table, text] : kTables) Write(table, text);
    }

    // The process id keeps test processes running at the same time out of each other's tables.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() / ("equip-tables-" + std::to_string(::getpid()));
    std::filesystem::path shipped_;
};

// Keeps order and repeats, unlike a set, so a dropped or doubled row is visible in the comparison.
std::vector<int> Ids(const std::vector<std::shared_ptr<EquipStaticData>>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row->Id);
    return ids;
}

TEST_F(EquipTables, IndexesKeepEveryRowAndTheLaterOfOneIdAndRollOnlyWhatIsNotExcluded) {
    WriteAll();
    EquipSystem::LoadStaticDatas();
    EXPECT_EQ(Ids(EquipSystem::EquipInfos), (std::vector<int>{1001, 1002, 1003, 2001, 2001}));
    EXPECT_EQ(Ids(EquipSystem::EquipInfoDicByPartType[EquipPartType::Clothing]), (std::vector<int>{2001, 2001}));
    // Both rows of 2001 stay in the lists, while the lookup by id holds one of them, the later.
    EXPECT_EQ(EquipSystem::GetEquipInfo(2001)->Name, "second");
    // Exclusion takes 1002 out of the roll list but not out of the lookup, so an excluded kind can
    // still be resolved.
    ASSERT_NE(EquipSystem::GetEquipInfo(1002), nullptr);
    EXPECT_EQ(Ids(EquipSystem::RollEquipInfosWighoutS), (std::vector<int>{1001, 2001, 2001}));
    EXPECT_EQ(Ids(EquipSystem::RollEquipInfosS), (std::vector<int>{1003}));
    // Excluded rows still bind their weapon's evolution; duplicates stay.
    EXPECT_EQ(GameDataManager::EquipBindMainSkillIds, (std::vector<int>{100, 100}));
    EXPECT_EQ(EquipSystem::GetBattleWeaponIdByEquipId(1001), 900);
    EXPECT_EQ(EquipSystem::GetBattleWeaponIdByEquipId(4242), -1);
    EXPECT_EQ(EquipSystem::GetSoulInfoByEquipId(1001)->ID, 900);
    // Clothing 2001 names no battle weapon, so there is no soul to find and the answer is null.
    EXPECT_EQ(EquipSystem::GetSoulInfoByEquipId(2001), nullptr);
    // The quality is passed as a number, and 3 matches the row written as Purple.
    EXPECT_EQ(EquipSystem::GetMergeCostId(3, EquipPartType::Clothing), 231);
    EXPECT_EQ(EquipSystem::EquipQualityDownInfoDic.at(EquipQuality::Purple1), EquipQuality::Purple);
    EXPECT_EQ(EquipSystem::GetLevelUpCostId(EquipPartType::Weapon), 101);
    // The table has a row for weapons alone; a part without one costs item 0.
    EXPECT_EQ(EquipSystem::GetLevelUpCostId(EquipPartType::Shoes), 0);
    // Skins: the product index leaves out a skin without a product.
    EXPECT_EQ(EquipSystem::GetSkinInfosByWeaponId(1001).size(), 2u);
    EXPECT_TRUE(EquipSystem::WeaponSkinInfoDic.contains(6));
    EXPECT_EQ(EquipSystem::WeaponSkinInfoDicByPid.size(), 1u);
    EXPECT_EQ(EquipSystem::AuraInfoDic.at(1)->ExpireMinutes, 10);
}

TEST_F(EquipTables, LookupsClampIntoTheirRows) {
    WriteAll();
    EquipSystem::LoadStaticDatas();
    struct Case {
        int level, coins, materials;
    };
    // Level 1 reads the first row, so level n reads row n counted from one. Level 0 is raised to
    // the first row and 99 is lowered to the third and last.
    for (const Case& c : {Case{0, 10, 1}, Case{1, 10, 1}, Case{2, 20, 2}, Case{3, 30, 3}, Case{99, 30, 3}}) {
        EXPECT_EQ(EquipSystem::GetEquipLevelUpCostCoinCount(c.level), c.coins) << c.level;
        EXPECT_EQ(EquipSystem::GetEquipLevelUpCostItemCount(c.level), c.materials) << c.level;
    }
    // Quality counts from zero here, unlike the level above: -3 gives the first row's 20, and 1 is
    // already the second row's 30. A part without a growth row gives 0.
    EXPECT_EQ(EquipSystem::GetEquipMaxLevel(EquipPartType::Weapon, -3), 20);
    EXPECT_EQ(EquipSystem::GetEquipMaxLevel(EquipPartType::Weapon, 1), 30);
    EXPECT_EQ(EquipSystem::GetEquipMaxLevel(EquipPartType::Weapon, 99), 30);
    EXPECT_EQ(EquipSystem::GetEquipMaxLevel(EquipPartType::Belt, 0), 0);
    const auto* buffs = EquipSystem::GetEquipInfo(1001);
    // Buffs are set for qualities 0 and 3 only, and a quality in between takes the nearest one
    // below it: 2 uses the buffs of 0, and 14 those of 3.
    EXPECT_EQ(EquipSystem::GetQualityBuff(*buffs, 2)->BuffIds, (std::vector<int>{1}));
    EXPECT_EQ(EquipSystem::GetQualityBuff(*buffs, 14)->BuffIds, (std::vector<int>{2}));
}

TEST(EquipGrowth, BaseGrowsPerLevelAboveOneAndHalfAgainForSGrade) {
    const QualityGrowInfo grow{10, 2, 20};
    struct Case {
        EquipGrowFactorType type;
        int level;
        bool isS;
        float want;
    };
    // With base 10 and growth 2, level 4 gives 10 + 3 * 2 = 16. S grade raises the base alone by
    // half, so the same level gives 15 + 6 = 21, not 24. Type value 4 yields 0 whatever the level
    // and grade.
    for (const Case& c : {Case{EquipGrowFactorType::Attack, 1, false, 10}, Case{EquipGrowFactorType::Attack, 1, true, 15},
                          Case{EquipGrowFactorType::Hp, 4, false, 16}, Case{EquipGrowFactorType::DamageReductionAbs, 4, true, 21},
                          Case{static_cast<EquipGrowFactorType>(4), 4, true, 0}})
        EXPECT_FLOAT_EQ(grow.GetEquipProperty(c.type, c.level, c.isS), c.want) << static_cast<int>(c.type) << "/" << c.level;
}

TEST(EquipQualityLabels, TierAndSubQualityOfEveryQualityAndOutsideTheRange) {
    // quality -> (tier, sub-quality)
    const int want[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1},
                           {4, 2}, {4, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    for (int q = 0; q <= 14; ++q) {
        EXPECT_EQ(EquipSystem::ConvertEquipQualityToIndex(static_cast<EquipQuality>(q)), want[q][0]) << q;
        EXPECT_EQ(EquipSystem::GetEquipQualitySubQuality(static_cast<EquipQuality>(q)), want[q][1]) << q;
    }
    // Values just outside both ends and one far beyond must give 0 for both conversions, not read
    // past a table.
    for (int q : {-1, 15, 99}) {
        EXPECT_EQ(EquipSystem::ConvertEquipQualityToIndex(static_cast<EquipQuality>(q)), 0) << q;
        EXPECT_EQ(EquipSystem::GetEquipQualitySubQuality(static_cast<EquipQuality>(q)), 0) << q;
    }
}

TEST_F(EquipTables, ASecondLoadChangesNothing) {
    WriteAll();
    EquipSystem::LoadStaticDatas();
    // The files change between the loads so that a second read would show: 1009 would join the
    // list and bind weapon 900 once more, making three entries of 100.
    Write("Equips/EquipInfo", R"([{"Id": 1009, "Type": "Weapon", "BattleWeaponId": 900}])");
    Write("Equips/EquipLevelUpCost", R"([{"Coin": 999, "Material": 9}])");
    EquipSystem::LoadStaticDatas();
    EXPECT_EQ(Ids(EquipSystem::EquipInfos), (std::vector<int>{1001, 1002, 1003, 2001, 2001}));
    EXPECT_EQ(GameDataManager::EquipBindMainSkillIds, (std::vector<int>{100, 100}));
    EXPECT_EQ(EquipSystem::EquipLevelUpCostInfos.size(), 3u);
    // These two files are unchanged, so a load that appended the same rows again would show here
    // as doubled counts.
    EXPECT_EQ(EquipSystem::WeaponSkinInfos.size(), 2u);
    EXPECT_EQ(EquipSystem::AuraInfos.size(), 1u);
}

TEST_F(EquipTables, AnEmptyOrMissingTableIsNamedAndItsLookupsGiveNeutralAnswers) {
    WriteAll();
    // Four kinds of bad data follow: an empty table, a row with an empty growth list, a file that
    // is not there, and text that does not parse.
    Write("Equips/EquipLevelUpCost", "[]");
    Write("Equips/EquipGrowFactor", R"([{"Type": "Weapon", "Property": "Attack", "QualityGrowInfos": []}])");
    std::filesystem::remove(root_ / "Datas/Equips/EquipQualityMergeInfo.json");
    Write("Equips/EquipQualityDownInfo", "{broken");
    EquipSystem::LoadStaticDatas();
    EXPECT_EQ(EquipSystem::GetEquipLevelUpCostCoinCount(3), 0);
    EXPECT_EQ(EquipSystem::GetEquipLevelUpCostItemCount(0), 0);
    EXPECT_EQ(EquipSystem::GetEquipMaxLevel(EquipPartType::Weapon, 3), 0);
    EXPECT_EQ(EquipSystem::GetEquipMergeCostCount(3), 0);
    // Starts at Red so that the White expected below proves the output is written even when the
    // answer is false.
    EquipQuality down = EquipQuality::Red;
    EXPECT_FALSE(EquipSystem::CheckEquipCanQualityDown(Piece(1, 1001, 4), down));
    EXPECT_EQ(down, EquipQuality::White);
    // Empty and missing tables are warnings, an unreadable one is an error. The counts are taken
    // after the lookups, so a lookup that repeated the message would fail here too.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "EquipLevelUpCost is empty"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "EquipQualityMergeInfo is missing"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "EquipQualityDownInfo unreadable"), 1);
    // The rest of the tables loaded.
    EXPECT_EQ(EquipSystem::EquipInfos.size(), 5u);
}

}  // namespace
