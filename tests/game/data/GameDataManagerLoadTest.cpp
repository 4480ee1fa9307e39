/*
 * Runs GameDataManager's table load against a private copy of the sample resources and checks the
 * lists and lookups it fills. InitDatas reads the tables in a fixed order, returns false at the
 * first required table that fails and leaves the reason in LoadError; spawn tables are loaded
 * separately, per map, by LoadSpawnInfos. Some tables are guarded and read once, others at every
 * call, so a test that wants a fresh load must call ResetGameDataTables first. Tests change tables
 * by writing into the copy before they call InitDatas.
 */
#include <algorithm>

#include "engine/math/Random.h"
#include "game/battle/bullets/BulletBuffAction.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataFixture.h"
#include "game/data/PropInfo.h"
#include "game/data/TroopInfo.h"
#include "game/meta/ChestType.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/server/TestDataServer.h"

namespace {

using GDM = GameDataManager;

// Turns table names into request targets as the data server records them: Datas/GlobalCD becomes
// /Datas/GlobalCD.json.
std::vector<std::string> Served(std::initializer_list<const char*> tables) {
    std::vector<std::string> targets;
    for (const char* table : tables) targets.push_back(std::string("/") + table + ".json");
    return targets;
}

// The tables read again at every InitDatas, in their order.
const std::vector<std::string> kUnguardedTables = Served({
    "Datas/AutoBattlePresetSkillList", "Datas/Actors/BlessingBuffDatas", "Datas/Activity/ChestReward",
    "Datas/Activity/NewbieBattlePass", "Datas/Activity/CNewYearQuests",
    "Datas/Activity/MonthCardReward", "Datas/Activity/SigninReward", "Datas/Activity/DaysReward",
    "Datas/Activity/LuckyItem", "Datas/Activity/LuckyReward", "Datas/Activity/LuckySign",
    "Datas/Activity/FristRechargeReward", "Datas/Activity/SecondRechargeReward",
    "Datas/Activity/ThirdRechargeReward", "Datas/Activity/NewbieSevenStaticData",
    "Datas/Activity/NewbieSevenReward", "Datas/Skills/ActorBindedSkillInfo", "Datas/Skills/UnlockSkillInfo",
    "Datas/GlobalCD", "Datas/GlobalCount", "Datas/Rewards/UserPropInfos", "Datas/Shop/ProductDesc"});

TEST_F(GameDataFixture, SampleSetLoadsWithoutAnError) {
    engine::LogCapture logs;
    // The message is evaluated only when the assertion fails, so LoadError is not dereferenced
    // after a successful load, when it is empty.
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    EXPECT_FALSE(GDM::LoadError);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

    ASSERT_EQ(GDM::BigMapInfos->size(), 2u);
    // The lookup by id must hand out the same object the list holds, not an equal copy.
    EXPECT_EQ(GDM::GetMapInfo(1), GDM::BigMapInfos->front());
    EXPECT_EQ(GDM::BigMapTimeRewardDic->at(0).size(), 3u);
    EXPECT_EQ(GDM::TroopInfoDic->size(), 5u);
    EXPECT_TRUE(GDM::TroopInfoDic->at(1004)->IsElite);
    EXPECT_TRUE(GDM::TroopInfoDic->at(1003)->IsBoss);
    EXPECT_EQ(GDM::NormalEquipInfos->size(), 4u);
    // Nothing is taken out of the hopeless mode's list with the sample exclusions, so both lists
    // match entry for entry.
    EXPECT_EQ(*GDM::HopelessEquipInfos, *GDM::NormalEquipInfos);
    EXPECT_EQ(GDM::NormalBulletDatasDict->size(), 5u);
    EXPECT_EQ(GDM::BuffDatasDict->at(BulletBuffType::Freeze)->BuffAction, BulletBuffAction::Max);
    EXPECT_EQ(GDM::DropPropInfos->size(), 5u);
    EXPECT_EQ(GDM::ChestActivityLevelDic->at(ChestType::Weekly), (std::vector<int>{100, 300}));
    EXPECT_EQ(GDM::SoulInfoDict->at(901)->WeaponIds, std::vector<int>{102});
    EXPECT_EQ(GDM::daysInfoList->at(1)->GiftBagReward->size(), 2u);
    EXPECT_EQ(GDM::ProductDescs->count("com.vessmark.diamond60"), 1u);

    // InitDatas does not bring in the spawn rows; they are loaded for the one map passed in.
    GDM::LoadSpawnInfos(*GDM::GetMapInfo(1));
    ASSERT_TRUE(GDM::SpawnInfos);
    ASSERT_EQ(GDM::SpawnInfos->size(), 4u);
    EXPECT_EQ(GDM::SpawnInfos->at(2)->Boss, 1003);
    EXPECT_TRUE(GDM::SpawnInfos->back()->IsWaitSpawnAllFinished);
    EXPECT_EQ(GDM::SpawnInfos->back()->Coins, (std::vector<int>{5, 5}));
}

TEST_F(GameDataFixture, TablesAreReadInTheirOrderAndASecondLoginRereadsOnlyTheUnguardedOnes) {
    // Serves the same private folder the fixture copied and records each request, which turns the
    // load order into a list that can be compared.
    TestDataServer server(Resources());
    StaticDatas::SetDataBaseURL(server.BaseUrl());
    // With this switch on, tables are fetched from the data address first; a failed fetch falls
    // back to the resources.
    GDM::SupportDataTest = true;
    engine::LogCapture logs;

    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    // Two tables stand here twice on purpose: Datas/Defense/DefenseSkills is read once among the
    // maps and again among the skills, and Datas/Shop/ProductDesc once with the shop and again at
    // the end. BuffData and DefenseBuffDatas sit between unguarded tables but are guarded, so the
    // second load does not ask for them.
    auto expected = Served({
        "Datas/Survival/BigMapData", "Datas/Survival/MapGrowFactor", "Datas/Survival/BigMapDataChallenge",
        "Datas/WorldBoss/BigMapDataWorldBoss", "Datas/Survival/BigMapDataWeaponTrial",
        "Datas/Survival/BigMapDataBossParty", "Datas/Defense/BigMapDataDefense", "Datas/Defense/DefenseSkills",
        "Datas/Survival/BigMapDataHopeless", "Datas/Expedition/BigMapExpedition1",
        "Datas/Expedition/BigMapExpedition2", "Datas/Expedition/BigMapExpedition3",
        "Datas/Activity/CumulativeRecharge", "Datas/Actors/Troops", "Datas/Defense/Troops", "Datas/Defense/Tower",
        "Datas/Defense/TowerInfo", "Datas/Defense/DefenseRes", "Datas/Skills/Equips", "Datas/Skills/EnemySkills",
        "Datas/Defense/TowerSkills", "Datas/Defense/EnemySkills", "Datas/Defense/DefenseSkills",
        "Datas/Skills/HopelessExcludeEquips", "Datas/Skills/BuffDatas", "Datas/Skills/EquipTriggers",
        "Datas/Skills/BulletAgentDatas", "Datas/Skills/EnemyBulletAgentDatas",
        "Datas/SkinNew/WeaponSkinBulletAgentDatas", "Datas/Defense/EnemyBulletAgentDatas",
        "Datas/Defense/TowerBulletAgentDatas", "Datas/Skills/BulletDatas", "Datas/SkinNew/WeaponSkinBulletDatas",
        "Datas/Skills/EnemyBulletDatas", "Datas/Skills/EquipTriggersBulletDatas", "Datas/Defense/BulletDatas",
        "Datas/Defense/EnemyBulletDatas", "Datas/Defense/TowerBulletDatas", "Datas/Defense/DefenseTriggers",
        "Datas/Defense/DefenseTriggersBulletDatas", "Datas/Survival/Props", "Datas/BossPartyDropProbaility",
        "Datas/Skills/Souls", "Datas/Mounts", "Datas/Actors/Talents", "Datas/Quest/QuestsStaticData",
        "Datas/Activity/GoldPig", "Datas/Activity/DiscountGiftData", "Datas/Activity/RechargeGiftFirst",
        "Datas/Activity/CNewYearDraw", "Datas/SummerMatch/SummerExchange2", "Datas/SummerMatch/SummerQuests2",
        "Datas/SummerMatch/SummerShop2", "Datas/Activity/ActivitySummaryInfos", "Datas/Activity/SWeapon1001Mission",
        "Datas/Activity/SWeapon1001DayRewards", "Datas/Activity/SWeapon1001BattlePass",
        "Datas/Activity/SWeapon1001Shop", "Datas/Activity/ChristmasGiftPack", "Datas/Activity/HalloweenGiftPack",
        "Datas/Activity/SkinGiftInfo", "Datas/Activity/CNewYearShop", "Datas/Activity/CNewYearTotalReward",
        "Datas/Activity/PurchaseBonus", "Datas/Activity/MonthCardRechargeReward", "Datas/Shop/ProductDesc",
        "Datas/Shop/ShopGiftInfo", "Datas/Shop/ShopDiamondInfo", "Datas/Shop/ShopPropInfo",
        "Datas/Shop/ShopCoinInfo", "Datas/Actors/TalentInfo", "Datas/Actors/SpecialTalentInfo",
        "Datas/Equips/EquipExcludeDatas", "Datas/Equips/EquipInfo",
        "Datas/Equips/EquipLevelUpItem", "Datas/Equips/MergeMaterialInfo", "Datas/Equips/EquipLevelUpCost",
        "Datas/Equips/EquipGrowFactor", "Datas/Equips/EquipBuffInfos", "Datas/Equips/EquipQualityMergeInfo",
        "Datas/Equips/EquipQualityDownInfo", "Datas/SkinNew/WeaponSkinInfo", "Datas/Actors/AuraDatas",
        "Datas/SkinNew/SkinInfo", "Datas/SkinNew/CostumeSets", "Datas/SkinNew/SkinBuffInfos",
        "Datas/SkinNew/ActorSkinParts", "Datas/Actors/TroopLevelInfo", "Datas/Actors/ActorInfo",
        "Datas/Actors/ActorSkinInfo", "Datas/Expedition/ExpeditionStarReward", "Datas/Expedition/ExpeditionShop",
        "Datas/FunctionOpenInfo", "Datas/Rewards/PropItemInfos", "Datas/Rewards/ChoiceAndRandomChestDatas",
        "Datas/Activity/SpecialPackageInfo", "Datas/Activity/SpecialPackageBuyDaysReward", "Datas/RankingTypeInfo",
        "Datas/Actors/PlayerHeadInfo",
        "Datas/Actors/ActorStarScore", "Datas/Actors/TitleInfo",
        "Datas/AutoBattlePresetSkillList", "Datas/Actors/BlessingBuffDatas",
        "Datas/Activity/ChestReward", "Datas/Activity/NewbieBattlePass",
        "Datas/Activity/CNewYearQuests", "Datas/Activity/MonthCardReward", "Datas/Activity/SigninReward",
        "Datas/Activity/DaysReward", "Datas/Activity/LuckyItem", "Datas/Activity/LuckyReward",
        "Datas/Activity/LuckySign", "Datas/Activity/FristRechargeReward", "Datas/Activity/SecondRechargeReward",
        "Datas/Activity/ThirdRechargeReward", "Datas/Activity/NewbieSevenStaticData",
        "Datas/Activity/NewbieSevenReward", "Datas/Skills/ActorBindedSkillInfo", "Datas/Skills/UnlockSkillInfo",
        "Datas/Skills/BuffData", "Datas/Defense/DefenseBuffDatas", "Datas/GlobalCD", "Datas/GlobalCount",
        "Datas/Rewards/UserPropInfos", "Datas/Shop/ProductDesc"});
    EXPECT_EQ(server.Targets(), expected);
    // Tables the sample set leaves out are fetch failures, logged and read from the resources.
    EXPECT_GT(logs.Count(engine::LogLevel::Error, "ReadDataFromURL:"), 0);

    // Kept from the first load, as is the chest list below, to tell afterwards which objects were
    // replaced and which stayed.
    const auto equips = GDM::NormalEquipInfos->front();
    const auto chests = *GDM::chestDatas;
    ASSERT_TRUE(GDM::InitDatas());
    auto second = server.Targets();
    // The server keeps its whole request history, so the first load's requests are cut off the
    // front and only the second load's remain.
    second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(expected.size()));
    // A guarded table that was missing left its guard unset, so it is looked for again; the costume
    // buffs merge into the shared buff table at every load.
    auto rereads = Served({"Datas/Survival/BigMapDataChallenge", "Datas/WorldBoss/BigMapDataWorldBoss",
                           "Datas/Survival/BigMapDataWeaponTrial", "Datas/Survival/BigMapDataBossParty",
                           "Datas/Defense/BigMapDataDefense", "Datas/Survival/BigMapDataHopeless",
                           // The summer tables rebuild their lookups at every load.
                           "Datas/SummerMatch/SummerExchange2", "Datas/SummerMatch/SummerQuests2",
                           "Datas/SummerMatch/SummerShop2",
                           // The activity and shop tables at every load, the New Year ones once.
                           "Datas/Activity/ActivitySummaryInfos", "Datas/Activity/SWeapon1001Mission",
                           "Datas/Activity/SWeapon1001DayRewards", "Datas/Activity/SWeapon1001BattlePass",
                           "Datas/Activity/SWeapon1001Shop", "Datas/Activity/ChristmasGiftPack",
                           "Datas/Activity/HalloweenGiftPack", "Datas/Activity/SkinGiftInfo",
                           "Datas/Activity/MonthCardRechargeReward", "Datas/Shop/ProductDesc",
                           "Datas/Shop/ShopGiftInfo", "Datas/Shop/ShopDiamondInfo", "Datas/Shop/ShopPropInfo",
                           "Datas/Shop/ShopCoinInfo",
                           "Datas/SkinNew/SkinBuffInfos",
                           // The unlock table is read once a process; the bag's tables at every load.
                           "Datas/Rewards/PropItemInfos", "Datas/Rewards/ChoiceAndRandomChestDatas",
                           // The special packages' tables at every load; the expedition's once loaded.
                           "Datas/Activity/SpecialPackageInfo", "Datas/Activity/SpecialPackageBuyDaysReward",
                           // The profile, ranking and title tables rebuild their lookups at every load.
                           "Datas/RankingTypeInfo", "Datas/Actors/PlayerHeadInfo", "Datas/Actors/ActorStarScore",
                           "Datas/Actors/TitleInfo"});
    // The unguarded block closes the second load as well, which is why Datas/Shop/ProductDesc is
    // again requested twice.
    rereads.insert(rereads.end(), kUnguardedTables.begin(), kUnguardedTables.end());
    EXPECT_EQ(second, rereads);
    // A guarded table keeps its objects across logins, so pointers to them stay good; the chest
    // rows below are built anew, and a pointer from before the second load does not refer to the
    // current row.
    EXPECT_EQ(GDM::NormalEquipInfos->front(), equips);
    EXPECT_NE(GDM::chestDatas->front(), chests.front());
}

TEST_F(GameDataFixture, VersionedMapTablesTryTheVersionFirst) {
    // Each file has its own Id, so the loaded row tells which file was read: 7 is the plain table,
    // 70 is B, while 71 and 72 belong to versions that no case may pick.
    WriteTable("Datas/Survival/BigMapDataChallenge", R"([{"Id": 7, "GroupId": 3}])");
    WriteTable("Datas/Survival/BigMapDataChallenge_B", R"([{"Id": 70, "GroupId": 3}])");
    WriteTable("Datas/Survival/BigMapDataChallenge_A", R"([{"Id": 71}])");
    WriteTable("Datas/Survival/BigMapDataChallenge_Z", R"([{"Id": 72}])");
    struct Case {
        bool isDataCfgVersion;
        std::string dataCfgVersion;
        std::string installVersion;
        bool versionedPresent;
        int expectedId;
    };
    // With the switch on, only the data version counts: {true, "", "B"} gives 7 although the
    // install version is B. With it off, only the install version counts: {false, "B", ""} gives 7
    // as well. A, Z and a name with a path in it lead to the plain table, and so does B when its
    // file is absent.
    const Case cases[] = {
        {true, "B", "", true, 70},  {true, "B", "", false, 7},   {true, "A", "B", true, 7},
        {true, "Z", "B", true, 7},  {true, "", "B", true, 7},    {false, "B", "B", true, 70},
        {false, "B", "", true, 7},  {false, "A", "A", true, 7},  {true, "../B", "", true, 7},
    };
    for (const auto& c : cases) {
        // The challenge table has loaded in the previous case, so its guard would keep that case's
        // rows. The reset comes before the assignments because it also puts switches back to their
        // start-up state.
        ResetGameDataTables();
        StaticDatas::IsDataCfgVersion = c.isDataCfgVersion;
        StaticDatas::DataCfgVersion = c.dataCfgVersion;
        ByteDanceAD::ConfigVersion = c.installVersion;
        if (!c.versionedPresent) RemoveTable("Datas/Survival/BigMapDataChallenge_B");
        ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
        ASSERT_EQ(GDM::ChallengeMapInfos->size(), 1u);
        const auto& map = GDM::ChallengeMapInfos->front();
        EXPECT_EQ(map->Id, c.expectedId) << c.dataCfgVersion << " / " << c.installVersion;
        // The rows written above name no category; the loader sets it.
        EXPECT_EQ(map->Category, MapCategory::Challenge);
        // The group lookup is filled from the same load and must share the object: the row with Id
        // 70 is found under group 3.
        EXPECT_EQ(GDM::ChallengeMapInfoDicListByGroupId->at(map->GroupId).front(), map);
        // The cases share one folder, so the file has to be there again for the next case that
        // expects 70.
        if (!c.versionedPresent) WriteTable("Datas/Survival/BigMapDataChallenge_B", R"([{"Id": 70, "GroupId": 3}])");
    }
}

TEST_F(GameDataFixture, FailedLoadNamesTableRecordAndFieldAndAFixedTableLoadsAgain) {
    struct Case {
        std::string table;
        std::string fixture;  // empty: the table is removed; "{": a malformed text
        std::string path;
        std::string reason;
    };
    // A path grows as precise as the failure allows: the table alone when it is missing, then the
    // row counted from zero, then the field, as in Troops[1].Info.maxHp. The cases cover a bad
    // enum name, a number out of range, a null row, repeated keys and a member name that is not a
    // decimal.
    const Case cases[] = {
        {"Datas/Actors/Troops", "", "Datas/Actors/Troops", "required table is missing"},
        {"Datas/Actors/Troops", "{", "Datas/Actors/Troops[0]", "malformed JSON"},
        {"Datas/Actors/Troops", "troops_bad_move_type", "Datas/Actors/Troops[1].TroopMoveType", "Teleport"},
        {"Datas/Actors/Troops", "troops_huge_number", "Datas/Actors/Troops[1].Info.maxHp", "1e400 is out of range"},
        {"Datas/Survival/Props", "props_null_row", "Datas/Survival/Props[0]", "null record"},
        {"Datas/Skills/HopelessExcludeEquips", "", "Datas/Skills/HopelessExcludeEquips", "missing"},
        {"Datas/Activity/LuckyItem", "lucky_item_repeated_id", "Datas/Activity/LuckyItem[1].ID", "repeated key 1"},
        {"Datas/Activity/ChestReward", "chest_unknown_type", "Datas/Activity/ChestReward[0].ChestType", "Monthly"},
        {"Datas/Activity/ChestReward", "chest_bad_level", "Datas/Activity/ChestReward[0].Reward.ten", "decimal"},
        {"Datas/Activity/ChestReward", "chest_repeated_type", "Datas/Activity/ChestReward[1].ChestType", "repeated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Clears the guards, since a guarded table that loaded in an earlier case would not be
        // read again and its broken text would go unnoticed.
        ResetGameDataTables();
        if (c.fixture.empty()) {
            RemoveTable(c.table);
        } else if (c.fixture == "{") {
            // The text breaks off inside the first row, hence the expected path with [0].
            WriteTable(c.table, "[{\"Id\": 1,");
        } else {
            UseFixture(c.fixture, c.table);
        }
        engine::LogCapture logs;
        EXPECT_FALSE(GDM::InitDatas());
        ASSERT_TRUE(GDM::LoadError);
        EXPECT_EQ(GDM::LoadError->Path(), c.path);
        EXPECT_NE(GDM::LoadError->Reason().find(c.reason), std::string::npos) << GDM::LoadError->Reason();
        // Exactly one error may carry the path, so a failure must not be logged again on its way
        // up.
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.path), 1);

        // Puts the sample table back from the source tree. The overwrite option covers the cases
        // that replaced the file, and the copy also works where it was removed.
        std::filesystem::copy_file(std::filesystem::path(SC_SOURCE_DIR) / "resources" / (c.table + ".json"),
                                   Resources() / (c.table + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
        // Called without a reset on purpose: a load that stopped halfway must be able to finish on
        // the next call.
        EXPECT_TRUE(GDM::InitDatas());
        EXPECT_FALSE(GDM::LoadError);
        // This table is among the last to be read, so its presence shows that the second load ran
        // on past the repaired table.
        EXPECT_TRUE(GDM::UserPropInfos);
    }
}

TEST_F(GameDataFixture, StoppedLoadKeepsWhatWasFilledAndRunsNothingAfter) {
    // Troops comes directly after CumulativeRecharge in the load order, so it divides the checks
    // below: what is read before it is filled, while it and what comes later stay unset.
    RemoveTable("Datas/Actors/Troops");
    EXPECT_FALSE(GDM::InitDatas());
    EXPECT_TRUE(GDM::BigMapInfos);
    EXPECT_TRUE(GDM::CumulativeRechargeInfo);
    EXPECT_FALSE(GDM::TroopInfos);
    EXPECT_FALSE(GDM::NormalEquipInfos);
    EXPECT_FALSE(GDM::chestDatas);
    EXPECT_FALSE(GDM::ProductDescs);
}

TEST_F(GameDataFixture, MapIndexesFollowTheirTables) {
    // The rows chosen here carry a wrong category or lack optional data, and the second expedition
    // table is absent, so the checks below show what the loader fills in by itself.
    UseFixture("main_map_without_time_rewards", "Datas/Survival/BigMapData");
    WriteTable("Datas/Expedition/BigMapExpedition1", R"([{"Id": 501}, {"Id": 502}])");
    WriteTable("Datas/Expedition/BigMapExpedition3", R"([{"Id": 503, "Category": "Main"}])");
    WriteTable("Datas/Survival/BigMapDataHopeless", R"([{"Id": 601, "Category": "Main"}])");
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();

    EXPECT_EQ(GDM::BigMapTimeRewardDic->at(0).size(), 1u);
    // A map without time rewards still gets an entry with an empty list, so a lookup by at does
    // not throw for it.
    EXPECT_TRUE(GDM::BigMapTimeRewardDic->at(1).empty());
    // The row says Main, but the table it comes from decides the category.
    EXPECT_EQ(GDM::HopelessMapInfos->front()->Category, MapCategory::Hopeless);

    const auto& groups = *GDM::ExpeditionInfoDicListByGroupId;
    // The group key is the number in the table's name minus one: BigMapExpedition1 fills group 0
    // and BigMapExpedition3 fills group 2. The absent second table leaves no group 1, not even an
    // empty one.
    EXPECT_EQ(groups.at(0).size(), 2u);
    EXPECT_EQ(groups.count(1), 0u);
    EXPECT_EQ(groups.at(2).front()->Id, 503);
    // The lookup by id spans the expedition tables, and 503 ends up as Expedition although its row
    // says Main.
    for (int id : {501, 502, 503}) {
        ASSERT_EQ(GDM::ExpeditionInfoDic->count(id), 1u) << id;
        EXPECT_EQ(GDM::ExpeditionInfoDic->at(id)->Category, MapCategory::Expedition);
    }
}

TEST_F(GameDataFixture, EquipmentBulletAndPropIndexes) {
    UseFixture("equips_evolution", "Datas/Skills/Equips");
    // This table is a plain array of ids, not of records.
    WriteTable("Datas/Skills/HopelessExcludeEquips", "[102]");
    WriteTable("Datas/Skills/BulletDatas", R"([{"Id": 1, "Desc": "base"}, {"Id": 2, "Desc": "base"}])");
    // Id 1 is in the base and skin tables, 2 is in all three, and 9 is in the skin table alone.
    // That sets apart a table that fills gaps from one that replaces earlier rows.
    WriteTable("Datas/SkinNew/WeaponSkinBulletDatas",
               R"([{"Id": 1, "Desc": "skin"}, {"Id": 2, "Desc": "skin"}, {"Id": 9, "Desc": "skin"}])");
    WriteTable("Datas/Skills/EnemyBulletDatas", R"([{"Id": 2, "Desc": "enemy"}])");
    UseFixture("props_drop_lists", "Datas/Survival/Props");
    UseFixture("souls_without_weapon_ids", "Datas/Skills/Souls");
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();

    EXPECT_EQ(GDM::NormalEquipInfoDict->at(101)->addEvolvedWeapon, 120);
    // Exclusion affects the hopeless mode's lookup only; 102 stays available in the normal one.
    EXPECT_EQ(GDM::HopelessEquipInfoDict->count(102), 0u);
    EXPECT_EQ(GDM::NormalEquipInfoDict->count(102), 1u);
    // Equipment that is not excluded is shared between the two modes, so a change made through one
    // lookup is seen through the other.
    EXPECT_EQ(GDM::HopelessEquipInfoDict->at(101), GDM::NormalEquipInfoDict->at(101));

    const auto& bullets = *GDM::NormalBulletDatasDict;
    // A skin bullet does not replace a base bullet of the same id, but an enemy bullet does. So 1
    // stays base, 2 goes from base to enemy, and 9 comes from the skin table.
    EXPECT_EQ(bullets.at(1)->Desc, "base");
    EXPECT_EQ(bullets.at(2)->Desc, "enemy");
    EXPECT_EQ(bullets.at(9)->Desc, "skin");

    // Reduces a drop list to its ids in list order. The list must be set, because the optional is
    // dereferenced unchecked.
    const auto ids = [](const std::optional<GDM::List<PropInfo>>& props) {
        std::vector<int> result;
        for (const auto& prop : *props) result.push_back(prop->Id);
        return result;
    };
    EXPECT_EQ(GDM::PropInfoDict->size(), 4u);
    // The lookup has four props but only 3 and 4 are general drops. Those two are also sorted into
    // the health and magnet lists, while the boss party's piece 2 stays out of the general list.
    EXPECT_EQ(ids(GDM::DropPropInfos), (std::vector<int>{3, 4}));
    EXPECT_EQ(ids(GDM::DropMagnetPropInfos), std::vector<int>{4});
    EXPECT_EQ(ids(GDM::DropHealthPropInfos), std::vector<int>{3});
    EXPECT_EQ(ids(GDM::DropBossPartyEquipmentPiece), std::vector<int>{2});

    EXPECT_EQ(GDM::SoulInfoDict->at(201)->WeaponIds, std::vector<int>{101});
    // This soul gets a list with the single entry 0, not an empty list.
    EXPECT_EQ(GDM::SoulInfoDict->at(202)->WeaponIds, std::vector<int>{0});
    EXPECT_EQ(GDM::SoulInfoDict->at(203)->WeaponIds, (std::vector<int>{101, 102}));
}

TEST_F(GameDataFixture, ObjectTablesKeepTheirMemberOrder) {
    UseFixture("chest_levels_in_table_order", "Datas/Activity/ChestReward");
    UseFixture("actor_binded_skills_in_table_order", "Datas/Skills/ActorBindedSkillInfo");
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();

    // The levels keep the order written in the table, 30 before 10; a container sorted by key
    // would give 10 before 30.
    EXPECT_EQ(GDM::ChestActivityLevelDic->at(ChestType::Weekly), (std::vector<int>{30, 10}));
    const auto& reward = GDM::chestDatasDic->at(ChestType::Weekly).at(30).front();
    EXPECT_EQ(reward.Type, RewardType::Diamond);
    EXPECT_EQ(reward.Count, 5);
    // This reward ends up with a type and a count alone; the item id, name and quality have plain
    // zero or empty values.
    EXPECT_EQ(reward.ItemId, 0);
    EXPECT_TRUE(reward.Name.empty());
    EXPECT_EQ(reward.Quality, 0);

    // Again in table order and joined over the actors, while the lookup below gives one actor's
    // part: 3 and 4 for actor 2.
    EXPECT_EQ(*GDM::AllActorBindedSkillIds, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(*GDM::GetActorBindedSkills(2), (std::vector<int>{3, 4}));
}

TEST_F(GameDataFixture, ServerProductDescriptionsAreKept) {
    auto fromServer = std::make_shared<ProductDesc>();
    fromServer->Id = "com.vessmark.diamond60";
    fromServer->Name = "server";
    // The lookup has to be created before it can be filled. The sample table holds the same id, so
    // the load really meets an entry that is already there.
    GDM::ProductDescs.emplace();
    GDM::ProductDescs->emplace(fromServer->Id, fromServer);
    ASSERT_TRUE(GDM::InitDatas());
    // Compares pointers, so a fresh object with the same id would fail too.
    EXPECT_EQ(GDM::ProductDescs->at("com.vessmark.diamond60"), fromServer);
}

TEST_F(GameDataFixture, SpawnTableIsDrawnFromTheMapsNames) {
    for (int i = 1; i <= 3; ++i) {
        // One row per table, with Idx equal to the number in the name, so the first row tells
        // which table was drawn.
        WriteTable("Datas/Survival/W" + std::to_string(i), R"([{"Idx": )" + std::to_string(i) + "}]");
    }
    BigMapInfo map;
    map.SpawnInfoName = "SpawnInfo_1";
    map.SpawnInfoNames = std::vector<std::string>{"W1", "W2", "W3"};
    // A fixed seed makes the draws the same on every run, so the check that each name turns up
    // cannot fail by chance now and then.
    engine::Random::InitState(7);
    std::vector<int> seen;
    // Sixty draws leave ample room: with an even pick among three names, one given name stays out
    // with a chance of (2/3)^60, about 3 in 100 billion.
    for (int draw = 0; draw < 60; ++draw) {
        GDM::LoadSpawnInfos(map);
        ASSERT_TRUE(GDM::SpawnInfos);
        seen.push_back(GDM::SpawnInfos->front()->Idx);
    }
    for (int idx : {1, 2, 3}) EXPECT_NE(std::count(seen.begin(), seen.end(), idx), 0) << idx;

    // No list, or a list with nothing to draw from: the single name.
    for (auto names : {std::optional<std::vector<std::string>>{}, std::optional(std::vector<std::string>{})}) {
        // First unset, then set but empty; both must lead to SpawnInfo_1 with its four rows.
        // Drawing an index from an empty list would have no valid result.
        map.SpawnInfoNames = names;
        GDM::LoadSpawnInfos(map);
        ASSERT_TRUE(GDM::SpawnInfos);
        EXPECT_EQ(GDM::SpawnInfos->size(), 4u);
    }
    // The names list is still empty from the loop, so the single name is used. The rows of the
    // earlier load must not linger when the table does not exist: SpawnInfos becomes unset.
    map.SpawnInfoName = "Missing";
    GDM::LoadSpawnInfos(map);
    EXPECT_FALSE(GDM::SpawnInfos);
}

}  // namespace
