#pragma once
// A battle on the sample map whose hero starts with empty slots, over a small skill table of its own:
//   201 weapon (3 levels) evolving into 301 with passive 401; 202, 203 plain weapons (3 levels);
//   204 weapon (5 levels, level 3 start possible) evolving into 302 with passive 402;
//   205 weapon evolving into 303 through weapon 202 (both maxed);
//   301, 302, 303 super weapons without levels; 311, 312 super weapons with 3 levels;
//   401, 402, 403 passives (3 levels).
// Weapons load the sample weapon template.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/math/Random.h"
#include "game/battle/TestRows.h"
#include "game/data/StaticDatas.h"
#include "game/startup/GameStartup.h"

namespace flowtest {

// The skill table above, added to the sample one.
inline constexpr const char* kRewardTable[] = {
    R"({"ID": 201, "name": "w201", "description": "d201", "weaponType": "Weapon", "level": 1, "levels": [{}, {}], "addEvolvedWeapon": 301, "MergeEquipId": 401})",
    R"({"ID": 202, "name": "w202", "weaponType": "Weapon", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 203, "name": "w203", "weaponType": "Weapon", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 204, "name": "w204", "weaponType": "Weapon", "level": 1, "levels": [{}, {}, {}, {}], "addEvolvedWeapon": 302, "MergeEquipId": 402})",
    R"({"ID": 205, "name": "w205", "weaponType": "Weapon", "level": 1, "levels": [{}], "addEvolvedWeapon": 303, "MergeEquipId": 202})",
    R"({"ID": 301, "name": "s301", "description": "d301", "weaponType": "SuperWeapon", "level": 1})",
    R"({"ID": 302, "name": "s302", "weaponType": "SuperWeapon", "level": 1})",
    R"({"ID": 303, "name": "s303", "weaponType": "SuperWeapon", "level": 1})",
    R"({"ID": 311, "name": "s311", "weaponType": "SuperWeapon", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 312, "name": "s312", "weaponType": "SuperWeapon", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 401, "name": "p401", "weaponType": "Equip", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 402, "name": "p402", "weaponType": "Equip", "level": 1, "levels": [{}, {}]})",
    R"({"ID": 403, "name": "p403", "weaponType": "Equip", "level": 1, "levels": [{}, {}]})",
};

inline void AddRewardEquip(std::string_view json) {
    auto record = battletest::EquipRow(json);
    if (record->weaponType != EquipType::Equip) record->prefabName = "Weapons/100";
    (*GameDataManager::NormalEquipInfoDict)[record->ID] = record;
    if (GameDataManager::NormalEquipInfos) GameDataManager::NormalEquipInfos->push_back(record);
}

inline void AddRewardTable() {
    for (const char* row : kRewardTable) AddRewardEquip(row);
}

class RewardsTest : public BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        AddRewardTable();
        ASSERT_TRUE(Enter(SampleMap()));
        ClearHero();
        engine::Random::InitState(7);
    }

    void TearDown() override {
        BattleFlowTest::TearDown();
        GameStartup::ResetStatics();
    }

    Agent* Hero() const { return GameWorld::CurrentPlayer.Get(); }

    void ClearHero() {
        Hero()->UnequipWeapons();
        world->UnlockedEquipIds.clear();
        world->UsedSuperSkills.clear();
        world->BigMapInfo->ExcludeSkillIds.clear();
    }

    // The hero holds the record at that level.
    void Own(int id, int level = 1) {
        for (int i = 0; i < level; ++i) Hero()->EquipWeapon(id, true);
    }
    int LevelOf(int id) const {
        const std::shared_ptr<EquipInfo> held = Hero()->GetSlotInfo(id);
        return held ? held->level : 0;
    }

    static std::vector<int> Ids(const std::vector<SurvivalRewardInfo>& offers) {
        std::vector<int> ids;
        for (const auto& offer : offers) ids.push_back(offer.Id);
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

}  // namespace flowtest
