/*
 * Exercises the static lookups of GameDataManager by filling its tables directly and checking the
 * answers for ids that are present, missing, or asked for before anything is loaded. The tables
 * are process-wide statics, so the fixture resets them before and after a test. The weapon records
 * come from the fixture's helper, and the clone tests change one side and read the other to show
 * what is shared.
 */
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/EquipInfo.h"
#include "game/data/EquipLevelInfo.h"
#include "game/data/GameDataManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataFixture.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"

namespace {

using GDM = GameDataManager;

class GameDataLookupsTest : public ::testing::Test {
protected:
    // Bullet prototypes load their templates from the shipped resources.
    engine::LogCapture logs;
    // Declared after logs, so it is built after it and destroyed before it; both exist while SetUp
    // and TearDown run.
    engine::Runtime runtime;

    void SetUp() override { ResetGameDataTables(); }
    void TearDown() override { ResetGameDataTables(); }

    static std::shared_ptr<EquipInfo> Weapon(int id, float power) {
        auto weapon = std::make_shared<EquipInfo>();
        weapon->ID = id;
        weapon->level = 1;
        weapon->power = power;
        // Two equal steps, one for each raise from level 1 to level 3, the highest level these
        // tests ask for.
        EquipLevelInfo step;
        step.power = 5;
        weapon->levels = std::make_shared<std::vector<EquipLevelInfo>>(std::vector<EquipLevelInfo>{step, step});
        return weapon;
    }
};

TEST_F(GameDataLookupsTest, ClonesAreRaisedPrivateCopies) {
    auto weapon = Weapon(101, 10);
    // The tables are optionals, so each is emplaced before it is dereferenced to insert a record.
    GDM::NormalEquipInfoDict.emplace();
    (*GDM::NormalEquipInfoDict)[101] = weapon;
    GDM::MountInfoDict.emplace();
    (*GDM::MountInfoDict)[7] = Weapon(7, 1);
    GDM::EnemySkillsInfoDict.emplace();
    (*GDM::EnemySkillsInfoDict)[9] = Weapon(9, 2);

    // Level 0 asks for no raise: the clone keeps the stored level 1 but is a different object.
    auto atTable = GDM::GetCloneEquipInfo(101, 0);
    ASSERT_TRUE(atTable);
    EXPECT_NE(atTable, weapon);
    EXPECT_EQ(atTable->level, 1);
    atTable->power = 99;
    // The 99 written to the clone must not reach the table, which still reads 10.
    EXPECT_EQ(GDM::GetEquipInfo(101)->power, 10);

    auto raised = GDM::GetCloneEquipInfo(101, 3);
    EXPECT_EQ(raised->level, 3);
    EXPECT_GT(raised->power, weapon->power);
    EXPECT_EQ(weapon->level, 1);
    EXPECT_EQ(GDM::GetMountInfo(7, 2)->level, 2);
    EXPECT_EQ(GDM::GetEnemySkillInfo(9)->level, 1);

    // Id 5 is in none of the three tables: the lookups give null and the yes/no questions give
    // false.
    EXPECT_FALSE(GDM::GetCloneEquipInfo(5, 1));
    EXPECT_FALSE(GDM::GetMountInfo(5, 1));
    EXPECT_FALSE(GDM::IsEquipInfoExist(5));
    EXPECT_FALSE(GDM::IsEvoWeapon(5, 0));
    // The table holds this same object, so the change is seen without inserting it again.
    weapon->addEvolvedWeapon = 120;
    EXPECT_TRUE(GDM::IsEvoWeapon(101, 120));
}

TEST_F(GameDataLookupsTest, LookupsOverUnsetOrMissingEntriesGiveTheirDefaults) {
    // Nothing loaded at all.
    EXPECT_FALSE(GDM::GetPropInfo(1));
    EXPECT_FALSE(GDM::GetMapInfo(1));
    EXPECT_FALSE(GDM::GetBulletData(1));
    EXPECT_EQ(GDM::GetActorBindedSkills(1), nullptr);
    EXPECT_EQ(GDM::GetGlobalCD("HitSound"), 0);
    EXPECT_EQ(GDM::GetGlobalCount("ExpProp"), 0);
    EXPECT_TRUE(GDM::GetLockedSkills(0).empty());

    // From here the tables are loaded, so a 0 for "Other" means a missing key rather than an unset
    // table.
    GDM::GlobalCD = std::unordered_map<std::string, float>{{"HitSound", 0.05f}};
    GDM::GlobalCount = std::unordered_map<std::string, int>{{"ExpProp", 200}};
    EXPECT_FLOAT_EQ(GDM::GetGlobalCD("HitSound"), 0.05f);
    EXPECT_EQ(GDM::GetGlobalCD("Other"), 0);
    EXPECT_EQ(GDM::GetGlobalCount("ExpProp"), 200);
    EXPECT_EQ(GDM::GetGlobalCount("Other"), 0);
}

TEST_F(GameDataLookupsTest, LockedSkillsAreThoseOfLaterProgressKeys) {
    GDM::UnlockSkillInfoDic = std::map<int, std::vector<int>>{{1, {10}}, {3, {30}}, {4, {40, 41}}, {6, {60}}};
    // Key 3 is left out although it lies above 2, so locked ids start two keys above the progress:
    // 4 and 6 give 40, 41, 60. For the same reason progress 5 gives nothing despite key 6.
    EXPECT_EQ(GDM::GetLockedSkills(2), (std::vector<int>{40, 41, 60}));
    EXPECT_TRUE(GDM::GetLockedSkills(5).empty());
}

TEST_F(GameDataLookupsTest, BulletTuningIsBuiltOncePerBulletIdAndRefusedWithoutATemplate) {
    auto bullet = std::make_shared<BulletData>();
    bullet->Id = 4;
    bullet->Prefab = "Weapons/Bullets/ShotgunPellet";
    auto first = GDM::GetBulletEntityData(bullet);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->BulletData, bullet);
    // Same Id 4 in another object with another render group: the cache goes by Id, so the first
    // entry comes back with its group still 0.
    auto other = std::make_shared<BulletData>(*bullet);
    other->RenderGroupId = 3;
    EXPECT_EQ(GDM::GetBulletEntityData(other), first);
    EXPECT_EQ(first->RenderGroupId, 0);

    auto missing = std::make_shared<BulletData>();
    missing->Id = 5;
    missing->Prefab = "Weapons/Bullets/NoSuchBullet";
    EXPECT_FALSE(GDM::GetBulletEntityData(missing));
    EXPECT_FALSE(GDM::GetBulletEntityData(missing));  // refused again, without a second search
    // The refusal of Id 5 is stored as an entry too, beside the one for Id 4.
    EXPECT_EQ(GDM::CacheBulletEntityDatasDict.size(), 2u);
}

TEST_F(GameDataLookupsTest, EarningsAndCloneOfNothing) {
    EXPECT_EQ(GDM::GetEarningCoinPerCycle(), StaticDatas::EarningCoinPerCycle);
    EXPECT_EQ(GDM::GetEarningMaxCoin(), StaticDatas::EarningMaxCycle * StaticDatas::EarningCoinPerCycle);
    // Both come from the server's block: their product holds at the int range.
    const int cycles = StaticDatas::EarningMaxCycle, coins = StaticDatas::EarningCoinPerCycle;
    // 100000 * 100000 is 10,000,000,000, past the int maximum of 2,147,483,647, so the result
    // stops there; the negative product stops at the minimum.
    StaticDatas::EarningMaxCycle = 100000;
    StaticDatas::EarningCoinPerCycle = 100000;
    EXPECT_EQ(GDM::GetEarningMaxCoin(), std::numeric_limits<int>::max());
    StaticDatas::EarningCoinPerCycle = -100000;
    EXPECT_EQ(GDM::GetEarningMaxCoin(), std::numeric_limits<int>::min());
    // A failed EXPECT does not leave the test, so the saved values are put back even then.
    StaticDatas::EarningMaxCycle = cycles;
    StaticDatas::EarningCoinPerCycle = coins;
    EXPECT_EQ(GDM::Clone(std::shared_ptr<BigMapInfo>()), nullptr);
    auto map = std::make_shared<BigMapInfo>();
    map->SpawnInfoNames = std::vector<std::string>{"W1"};
    auto copy = GDM::Clone(map);
    ASSERT_TRUE(copy);
    // The names are copied along with the record, so the source list keeps its single entry.
    copy->SpawnInfoNames->push_back("W2");
    EXPECT_EQ(map->SpawnInfoNames->size(), 1u);
}

}  // namespace
