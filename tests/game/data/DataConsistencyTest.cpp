// The shipped sample set holds together: every table loads without a warning, every id a row or a
// tunable refers to names an existing row, and the figures are in the units the rules read.
//
// To cover a new table, add a row to ReferenceChecks(): what refers (a label per reference, for the
// failure text), and where the referred ids live.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/DropEqipment.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/ToolSystem.h"
#include "game/data/TroopInfo.h"
#include "game/data/DataFiles.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/equipment/EquipTemplate.h"
#include "game/meta/equipment/WeaponTemplate.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "tests/game/data/DataReferences.h"
#include "tests/game/data/GameDataReset.h"

namespace {

using GDM = GameDataManager;
// Shares the table type of GameDataManager, so that the collected lists can take over entries from
// the loaded tables directly.
template <class T>
using List = GDM::List<T>;

using namespace datarefs;

// Every map of every category, in table order.
List<BigMapInfo> AllMaps() {
    // Maps are appended without looking for duplicates; one that stands in two tables would merely
    // be checked twice.
    List<BigMapInfo> maps;
    for (const auto* list : {&GDM::BigMapInfos, &GDM::ChallengeMapInfos, &GDM::WorldBossMapInfos,
                             &GDM::WeaponTrialInfos, &GDM::BossPartyInfos, &GDM::DefenseInfos,
                             &GDM::HopelessMapInfos}) {
        // A category without a loaded table is skipped, so this can be called whichever categories
        // are present.
        if (*list) maps.insert(maps.end(), (*list)->begin(), (*list)->end());
    }
    // Expedition maps are kept in a dictionary rather than a list, so they are gathered
    // separately, in the dictionary's order.
    if (GDM::ExpeditionInfoDic) {
        for (const auto& [id, map] : *GDM::ExpeditionInfoDic) maps.push_back(map);
    }
    return maps;
}

// The spawn tables a map may draw; its folder follows its category, as at a battle start.
std::vector<std::string> SpawnTables(const BigMapInfo& map) {
    // The common folder applies to each category that is not named below.
    std::string folder = Texts::SpawnInfoPath;
    if (map.Category == MapCategory::Defense) folder = Texts::SpawnDefenseInfoPath;
    if (map.Category == MapCategory::WorldBoss) folder = Texts::SpawnWorldBossInfoPath;
    if (map.Category == MapCategory::Expedition) folder = Texts::SpawnExpeditionInfoPath;
    std::vector<std::string> tables;
    // A list of names takes precedence: with the names a and b the result is folder + a and folder
    // + b, and SpawnInfoName is not read.
    if (map.SpawnInfoNames && !map.SpawnInfoNames->empty()) {
        for (const std::string& name : *map.SpawnInfoNames) tables.push_back(folder + name);
    } else {
        // The single name is added even if it is empty. The result then is the bare folder, so the
        // map still yields an entry to check instead of dropping out.
        tables.push_back(folder + map.SpawnInfoName);
    }
    return tables;
}

// The equipment-like records: weapons and passives, enemy skills, souls, mounts and talents.
List<EquipInfo> AllEquipRecords() {
    // Gathers the records from several tables so that a check on triggers or buffs covers them in
    // one loop. Callers that mean just weapons have to filter by weaponType.
    List<EquipInfo> records;
    for (const auto* list : {&GDM::NormalEquipInfos, &GDM::SoulInfos, &GDM::MountInfos, &GDM::TalentInfos}) {
        if (*list) records.insert(records.end(), (*list)->begin(), (*list)->end());
    }
    // Enemy skills are keyed by id, unlike the four lists above, and only the record is needed
    // here.
    if (GDM::EnemySkillsInfoDict) {
        for (const auto& [id, skill] : *GDM::EnemySkillsInfoDict) records.push_back(skill);
    }
    return records;
}

// Each entry holds a description, a function that lists the references, and a test for whether an
// id exists. The functions run later, when a test calls them, and most dereference the tables
// without a check, so InitDatas must have succeeded first.
std::vector<ReferenceCheck> ReferenceChecks() {
    std::vector<ReferenceCheck> checks{
        {"troops' skills are enemy skills",
         [] {
             References refs;
             for (const auto& troop : *GDM::TroopInfos) Add(refs, Where("troop", troop->Id), troop->WeaponIds);
             return refs;
         },
         In(GDM::EnemySkillsInfoDict)},
        {"troops' buffs",
         [] {
             References refs;
             for (const auto& troop : *GDM::TroopInfos) Add(refs, Where("troop", troop->Id), troop->AttachBuffIds);
             // The default buffs come from a tunable rather than a row, so the tunable's name
             // serves as the label.
             Add(refs, "StaticDatas.DefaultBuffAttachedIds", StaticDatas::DefaultBuffAttachedIds);
             return refs;
         },
         In(GDM::BuffDataDic)},
        {"troops' and equipment's event triggers",
         [] {
             References refs;
             for (const auto& troop : *GDM::TroopInfos) Add(refs, Where("troop", troop->Id), troop->TriggerIds);
             for (const auto& equip : AllEquipRecords()) {
                 Add(refs, Where("equipment", equip->ID), equip->TriggerIds);
                 // Levels are optional; a record without them has had its own triggers added
                 // already.
                 if (!equip->levels) continue;
                 // The label carries the equipment's id and not the level, so a failure leaves the
                 // level to be found in the row.
                 for (const auto& level : *equip->levels) Add(refs, Where("level of", equip->ID), level.triggerIds);
             }
             return refs;
         },
         In(GDM::BulletEventTriggerDict)},
        {"equipment's buffs",
         [] {
             References refs;
             for (const auto& equip : AllEquipRecords()) {
                 Add(refs, Where("equipment", equip->ID), equip->BuffIds);
                 Add(refs, Where("equipment", equip->ID), equip->SkillBuffIds);
                 if (!equip->levels) continue;
                 // A level can bring buffs of its own, in two separate lists, beside those of the
                 // record.
                 for (const auto& level : *equip->levels) {
                     Add(refs, Where("level of", equip->ID), level.buffIds);
                     Add(refs, Where("level of", equip->ID), level.skillBuffIds);
                 }
             }
             for (const auto& buff : *GDM::BuffDatas) {
                 // Buffs refer to other buffs, so the same dictionary is both the source and the
                 // target of these references.
                 Add(refs, Where("buff", buff->Id), buff->AdditionalBuffIds);
                 Add(refs, Where("buff", buff->Id), buff->AttachBuffIds);
                 Add(refs, Where("buff", buff->Id), buff->TriggerOnExitBuffIds);
             }
             for (const auto& prop : *GDM::PropInfos) {
                 // What Params means depends on the action: buff ids here, a mount id for a
                 // carrier, an amount for an experience gem. Without the filter, amounts would be
                 // looked up as buffs.
                 if (prop->Action == PropAction::Buff) Add(refs, Where("prop", prop->Id), prop->Params);
             }
             return refs;
         },
         In(GDM::BuffDataDic)},
        {"weapons' evolutions and the components they consume",
         [] {
             References refs;
             for (const auto& equip : *GDM::NormalEquipInfos) {
                 // An id of 0 or less means that there is no evolution and is not a reference.
                 if (equip->addEvolvedWeapon > 0) refs.push_back({Where("weapon", equip->ID), equip->addEvolvedWeapon});
                 if (equip->MergeEquipId > 0) refs.push_back({Where("weapon", equip->ID), equip->MergeEquipId});
                 Add(refs, Where("weapon", equip->ID), equip->MergeEquipIds);
             }
             return refs;
         },
         In(GDM::NormalEquipInfoDict)},
        {"weapons' and skills' weapon rows",
         [] {
             References refs;
             for (const auto& equip : *GDM::NormalEquipInfos) {
                 // An evolved weapon fires as any other.
                 if (equip->weaponType != EquipType::Weapon && equip->weaponType != EquipType::SuperWeapon) continue;
                 // The id is added whatever its value, since a record that fires needs its weapon
                 // row. Other equipment types have been skipped above.
                 refs.push_back({Where("weapon", equip->ID), equip->agentId});
             }
             // Enemy skills share the weapon rows with the heroes' weapons, so both are checked
             // against the same dictionary.
             for (const auto& [id, skill] : *GDM::EnemySkillsInfoDict) {
                 refs.push_back({Where("enemy skill", id), skill->agentId});
             }
             return refs;
         },
         In(GDM::NormalBulletAgentDatasDict)},
        {"weapon rows' bullets",
         [] {
             References refs;
             for (const auto& [id, row] : *GDM::NormalBulletAgentDatasDict) {
                 // A weapon row that names no bullet fires nothing.
                 if (row->bulletDataIds && !row->bulletDataIds->empty()) {
                     // The list takes precedence over the single id, which is read only when the
                     // list is absent or empty.
                     Add(refs, Where("weapon row", id), row->bulletDataIds);
                 } else {
                     refs.push_back({Where("weapon row", id), row->bulletDataId});
                 }
             }
             return refs;
         },
         In(GDM::NormalBulletDatasDict)},
        {"souls' and skill lists' weapons",
         [] {
             References refs;
             for (const auto& soul : *GDM::SoulInfos) {
                 // Added for each soul without the above-zero condition that the weapons'
                 // evolutions have.
                 refs.push_back({Where("soul", soul->ID), soul->addEvolvedWeapon});
                 Add(refs, Where("soul", soul->ID), soul->WeaponIds);
             }
             // Only the skills are checked here. The actor that forms the key is a troop and is
             // covered by the check on heroes and spawned troops.
             for (const auto& [actor, skills] : *GDM::ActorBindedSkillInfos) {
                 Add(refs, Where("bound to actor", actor), skills);
             }
             // This dictionary is treated as optional, unlike the tables dereferenced directly
             // above.
             if (GDM::UnlockSkillInfoDic) {
                 for (const auto& [index, skills] : *GDM::UnlockSkillInfoDic) {
                     Add(refs, Where("unlocked at", index), skills);
                 }
             }
             // Excluding an id that does not exist would have no effect, so a mistyped entry shows
             // up only through a check like this.
             Add(refs, "HopelessExcludeEquips", GDM::HopelessExcludedEquipIds);
             refs.push_back({"StaticDatas.DefaultWeaponId", StaticDatas::DefaultWeaponId});
             return refs;
         },
         In(GDM::NormalEquipInfoDict)},
        {"heroes and spawned troops",
         [] {
             References refs;
             refs.push_back({"StaticDatas.DefaultTroopId", StaticDatas::DefaultTroopId});
             // The key is the reference this time; the skills on the value side belong to the
             // weapon check above.
             for (const auto& [actor, skills] : *GDM::ActorBindedSkillInfos) refs.push_back({"bound skills", actor});
             for (const auto& map : AllMaps()) {
                 // Tables are read once for each map that names them, so a table shared by two
                 // maps reports a bad id twice.
                 for (const std::string& table : SpawnTables(*map)) {
                     const auto rows = DataFiles::ReadDataServiceRequest<List<AgentSpawnInfo>>(table);
                     if (!rows) continue;  // a missing wave table is its own check
                     for (const auto& row : *rows) {
                         Add(refs, Where(table.c_str(), row->Idx), row->ActorIds);
                         // 0 stands for a row without a boss.
                         if (row->Boss > 0) refs.push_back({Where(table.c_str(), row->Idx), row->Boss});
                         Add(refs, Where(table.c_str(), row->Idx), row->EliteIds);
                         // The troop is the key of the drop table, so a reward for a troop that
                         // does not exist is caught here. The rewards themselves are not looked
                         // at.
                         for (const auto& [troop, rewards] : row->DropRewards) {
                             refs.push_back({Where(table.c_str(), row->Idx), troop});
                         }
                         if (!row->SpawnEvents) continue;
                         for (const auto& event : *row->SpawnEvents) {
                             // The event list may hold null entries, which carry no ids.
                             if (!event) continue;
                             // An event with no actor spawns nothing and runs its other effects.
                             if (event->ActorId > 0) refs.push_back({Where(table.c_str(), row->Idx), event->ActorId});
                             // An event can name several actors besides the single one, and both
                             // forms are checked.
                             Add(refs, Where(table.c_str(), row->Idx), event->ActorIds);
                         }
                     }
                 }
             }
             return refs;
         },
         In(GDM::TroopInfoDic)},
        {"souls",
         [] { return References{{"StaticDatas.DefaultSoulId", StaticDatas::DefaultSoulId}}; },
         In(GDM::SoulInfoDict)},
        {"mounts",
         [] {
             References refs;
             // 0 is no mount.
             if (StaticDatas::DefaultMountId > 0) {
                 refs.push_back({"StaticDatas.DefaultMountId", StaticDatas::DefaultMountId});
             }
             for (const auto& prop : *GDM::PropInfos) {
                 if (prop->Action == PropAction::Carrier && prop->Params && !prop->Params->empty()) {
                     // Only the first parameter is taken as the mount's id.
                     refs.push_back({Where("carrier prop", prop->Id), prop->Params->front()});
                 }
             }
             return refs;
         },
         In(GDM::MountInfoDict)},
        {"drop props",
         [] {
             // These ids come from tunables and constants, not from table rows, so a change to the
             // prop table alone can break them.
             References refs{{"StaticDatas.EnemyDropHPPropId", StaticDatas::EnemyDropHPPropId},
                             {"StaticDatas.EnemyDropCoinPropId", StaticDatas::EnemyDropCoinPropId}};
             Add(refs, "StaticDatas.EnemyDropPropIds", StaticDatas::EnemyDropPropIds);
             // The enemies' experience gems and the elites' and bosses' chests.
             Add(refs, "enemy drops", std::vector<int>{800, 801, 802, 1000, 1001, 1002});
             refs.push_back({"SpawnEventSystem.CoinBagPropId", SpawnEventSystem::CoinBagPropId});
             for (const auto& drop : *GDM::PropBossPartyEqupimentPro) refs.push_back({"boss-party drop", drop->PropID});
             return refs;
         },
         In(GDM::PropInfoDict)},
        {"equipment's battle weapons",
         [] {
             References refs;
             // The battle weapon of a piece of equipment is looked up among the souls, not among
             // the weapons; 0 or less means it has none.
             for (const auto& equip : EquipSystem::EquipInfos)
                 if (equip->BattleWeaponId > 0) refs.push_back({Where("equipment", equip->Id), equip->BattleWeaponId});
             return refs;
         },
         In(GDM::SoulInfoDict)},
    };
    // The meta checks join the same list, so the one loop in EveryReferredIdExists runs them as
    // well. Moving spares a copy of the functions held in each check.
    for (ReferenceCheck& check : MetaReferenceChecks()) checks.push_back(std::move(check));
    return checks;
}

// Runs against the real resources folder. The tables are static and outlive a test, so they are
// reset both before and after, and each test has to call InitDatas itself.
class DataConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.resourceRoot = Shipped();
        // A separate persistent folder keeps the files of a real installation out of the test.
        options.persistentDataPath = std::filesystem::temp_directory_path() / "data-consistency-persistent";
        runtime = std::make_unique<engine::Runtime>(options);
        ResetGameDataTables();
    }
    void TearDown() override {
        // The tables are dropped while the runtime still exists, the reverse of the order in
        // SetUp.
        ResetGameDataTables();
        // Filled by LoadToolConfigs in the first test and reset here separately.
        ToolSystem::toolInfos.reset();
        runtime.reset();
    }
    // SC_SOURCE_DIR is set by the build, so the path does not depend on the directory the tests
    // are started from.
    static std::filesystem::path Shipped() { return std::filesystem::path(SC_SOURCE_DIR) / "resources"; }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DataConsistencyTest, EveryShippedTableLoadsWithoutAWarning) {
    // Has to be created before the first load, or warnings from that load would not be counted.
    engine::LogCapture logs;
    // The message is evaluated only when the assertion fails, which is when LoadError is needed.
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    GDM::InitLanguages();
    // These loaders are called explicitly so that their messages fall under the same log check as
    // those of InitDatas.
    ToolSystem::LoadToolConfigs();
    TroopSystem::LoadStaticDatas();
    TalentSystem::LoadStaticDatas();
    // An empty table could load without any warning, so its content is checked as well.
    ASSERT_FALSE(TalentSystem::Talents->empty());
    for (const auto& map : AllMaps()) {
        for (const std::string& table : SpawnTables(*map)) {
            // Reading also converts the rows into records, so problems within a wave table can
            // show up in the log counts below.
            EXPECT_TRUE(DataFiles::ReadDataServiceRequest<List<AgentSpawnInfo>>(table)) << table;
        }
    }
    // Counted after all the loading, so one check covers the main tables, the languages and the
    // wave tables.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);

    // No file lies about that is not even JSON.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Shipped() / "Datas")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration, and the
        // empty braces are the end iterator.
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        // Checks the syntax alone, which also covers JSON files that none of the loaders above
        // opened.
        EXPECT_NO_THROW(json_record::ParseJson(text, entry.path().string())) << entry.path();
    }
}

TEST_F(DataConsistencyTest, EveryReferredIdExists) {
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    // The list is built after the load, since the dictionaries are handed to the existence tests
    // while it is being built.
    for (const ReferenceCheck& check : ReferenceChecks()) {
        for (const Reference& ref : check.references()) {
            // EXPECT rather than ASSERT, so that one run lists all the broken references with
            // their sources.
            EXPECT_TRUE(check.exists(ref.id)) << check.what << ": " << ref.from << " names " << ref.id;
        }
    }
}

TEST_F(DataConsistencyTest, FiguresAreInTheUnitsTheRulesRead) {
    ASSERT_TRUE(GDM::InitDatas()) << GDM::LoadError->what();
    for (const auto& troop : *GDM::TroopInfos) {
        // The stat block's speed is a factor on the record's speed, not a second speed.
        ASSERT_TRUE(troop->Info) << troop->Id;
        EXPECT_GT(troop->Info->moveSpeed, 0) << troop->Id;
        // A factor lies above 0 and at most at 2. A figure such as 5 would be a speed entered
        // where a factor belongs.
        EXPECT_LE(troop->Info->moveSpeed, 2) << troop->Id;
    }
    for (const auto& equip : AllEquipRecords()) {
        // Evolved weapons, passives and the other kinds are left out; the limits apply to plain
        // weapons.
        if (equip->weaponType != EquipType::Weapon) continue;
        // Intervals and durations are milliseconds.
        EXPECT_GE(equip->interval, 100) << equip->ID;
        EXPECT_GE(equip->duration, 100) << equip->ID;
    }
    // Every part grows at every quality, has its level-up material, and a level costs something.
    for (int part = 0; part < EquipSystem::SlotCount; ++part) {
        // Relies on the part types being numbered from 0 without gaps up to SlotCount.
        const auto type = static_cast<EquipPartType>(part);
        EXPECT_GT(EquipSystem::GetLevelUpCostId(type), 0) << part;
        // Stops the test here, because at() below would throw for a missing part.
        ASSERT_TRUE(EquipSystem::EquipGrowFactorDic.contains(type)) << part;
        // Qualities count from 0, so a highest quality of 5 needs 6 entries. A missing list is
        // taken as empty and fails on its size.
        EXPECT_EQ(EquipSystem::EquipGrowFactorDic.at(type)->QualityGrowInfos.value_or(std::vector<QualityGrowInfo>{}).size(),
                  static_cast<std::size_t>(EquipSystem::MaxEquipQuality + 1))
            << part;
    }
    // Without this, an empty cost table would pass the loop below with nothing checked.
    ASSERT_FALSE(EquipSystem::EquipLevelUpCostInfos.empty());
    for (const auto& cost : EquipSystem::EquipLevelUpCostInfos) EXPECT_GT(cost.Material, 0);
    // The gems add up to the first level within a handful of pick-ups.
    int largestGem = 0;
    for (const int id : {800, 801, 802}) {
        const auto gem = GDM::GetPropInfo(id);
        // The conditions are evaluated left to right, so a missing gem or an empty parameter list
        // fails here before front() is called.
        ASSERT_TRUE(gem && gem->Action == PropAction::EXP && gem->Params && !gem->Params->empty()) << id;
        largestGem = std::max(largestGem, gem->Params->front());
        // Twenty of even the smallest gem must reach the first level: with a base of 100, a gem
        // has to give at least 5.
        EXPECT_GE(gem->Params->front() * 20, StaticDatas::PlayerLevelUpBaseExp) << id;
    }
    // The largest gem has to reach the first level by itself.
    EXPECT_GE(largestGem, StaticDatas::PlayerLevelUpBaseExp);
}

}  // namespace
