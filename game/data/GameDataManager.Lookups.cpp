/*
 * Answers queries on the loaded tables by id or key. Most go through Find, which turns an unloaded
 * table or unknown id into an empty result, so callers test for null instead of catching errors.
 * Equipment queries first choose the normal or Hopeless table from the menu's map category.
 * Getters that take a level, and GetEnemySkillInfo, return private copies made by RaisedCopy; the
 * other record getters hand out the shared table record. Bullet entities are built on first use
 * and cached.
 */
#include "game/data/GameDataManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/BattleContext.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/core/Saturating.h"
#include "game/data/EquipInfo.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"

namespace {

// Returns the mapped value by copy, so no reference into the map escapes. For the shared_ptr
// tables a miss is a null pointer.
template <class Map, class Key>
auto Find(const std::optional<Map>& map, const Key& key) -> typename Map::mapped_type {
    if (!map) return {};
    auto found = map->find(key);
    return found == map->end() ? typename Map::mapped_type{} : found->second;
}

// Levels are applied to a clone so that the table's record keeps its base values. A level of 0 or
// less gives a plain clone, and a null record gives null.
std::shared_ptr<EquipInfo> RaisedCopy(const std::shared_ptr<EquipInfo>& record, int level) {
    if (!record) return nullptr;
    auto copy = std::make_shared<EquipInfo>(record->Clone());
    if (level > 0) copy->UpdateWeaponLevel(level);
    return copy;
}

// Without a menu context the left side is empty and the comparison is false, so the normal tables
// are used.
bool IsHopelessMode() { return GameDataManager::MenuMapCategory() == MapCategory::Hopeless; }

}  // namespace

// No value means the menu context is absent; callers must choose their own default, as
// LoadSpawnInfos does with Main.
std::optional<MapCategory> GameDataManager::MenuMapCategory() {
    if (MenuContext::IsPresent()) return MenuContext::CurrentMapCategory();
    return std::nullopt;
}

// The choice is made at each call. A reference kept across a change of mode still points at the
// earlier mode's table.
const std::optional<GameDataManager::List<EquipInfo>>& GameDataManager::EquipInfos() {
    return IsHopelessMode() ? HopelessEquipInfos : NormalEquipInfos;
}

const std::optional<GameDataManager::SortedDict<int, EquipInfo>>& GameDataManager::EquipInfoDict() {
    return IsHopelessMode() ? HopelessEquipInfoDict : NormalEquipInfoDict;
}

// The record is the table's own: writing to it changes it for everyone who looks it up.
std::shared_ptr<PropInfo> GameDataManager::GetPropInfo(int id) { return Find(PropInfoDict, id); }

std::shared_ptr<EquipInfo> GameDataManager::GetEquipInfo(int weaponId) { return Find(EquipInfoDict(), weaponId); }

bool GameDataManager::IsEquipInfoExist(int weaponId) { return GetEquipInfo(weaponId) != nullptr; }

// The caller may modify the result freely, unlike that of GetEquipInfo.
std::shared_ptr<EquipInfo> GameDataManager::GetCloneEquipInfo(int weaponId, int level) {
    return RaisedCopy(GetEquipInfo(weaponId), level);
}

std::shared_ptr<EquipInfo> GameDataManager::GetMountInfo(int mountId, int level) {
    return RaisedCopy(Find(MountInfoDict, mountId), level);
}

// Level 0 skips UpdateWeaponLevel, so this is a private copy with the table's values.
std::shared_ptr<EquipInfo> GameDataManager::GetEnemySkillInfo(int skillId) {
    return RaisedCopy(Find(EnemySkillsInfoDict, skillId), 0);
}

std::shared_ptr<BigMapInfo> GameDataManager::GetMapInfo(int mapId) { return Find(BigMapInfoDic, mapId); }

std::shared_ptr<BulletData> GameDataManager::GetBulletData(int bulletId) { return Find(BulletDatasDict(), bulletId); }

bool GameDataManager::IsEvoWeapon(int weaponId, int evoWeaponId) {
    auto equip = GetEquipInfo(weaponId);
    return equip && equip->addEvolvedWeapon == evoWeaponId;
}

// Null both when the table is not loaded and when the actor has no entry. The pointer leads into
// the table and is lost when LoadSkillTables replaces it, so it should not be stored.
const std::vector<int>* GameDataManager::GetActorBindedSkills(int actorId) {
    if (!ActorBindedSkillInfos) return nullptr;
    auto found = ActorBindedSkillInfos->find(actorId);
    return found == ActorBindedSkillInfos->end() ? nullptr : &found->second;
}

// An unknown key and a cool-down of 0 look the same to the caller.
float GameDataManager::GetGlobalCD(std::string_view key) {
    if (!GlobalCD) return 0;
    auto found = GlobalCD->find(std::string(key));
    return found == GlobalCD->end() ? 0.0f : found->second;
}

int GameDataManager::GetGlobalCount(std::string_view key) {
    if (!GlobalCount) return 0;
    auto found = GlobalCount->find(std::string(key));
    return found == GlobalCount->end() ? 0 : found->second;
}

std::shared_ptr<BulletEntityData> GameDataManager::GetBulletEntityData(const std::shared_ptr<const BulletData>& bulletData) {
    if (!bulletData) return nullptr;
    // Creates an empty slot for a new id and binds to it by reference, so the assignments below
    // fill the cache directly.
    auto& cached = CacheBulletEntityDatasDict[bulletData->Id];
    if (!cached) {
        cached = std::make_shared<BulletEntityData>();
        cached->OnRestoreData(bulletData);
        if (!cached->gameObject) {
            // Kept as it is, so the refusal is logged once per battle and not at every shot.
            engine::Debug::LogError("GetBulletEntityData: bullet " + std::to_string(bulletData->Id) +
                                    " has no template \"" + bulletData->Prefab + "\"; its bullets are not made");
        } else if (cached->RenderGroupId != 0) {
            // Without the instanced drawing, or with nothing to draw, the kind's bullets are objects.
            RenderEntitiyManager* drawing = RenderEntitiyManager::Instance();
            // Registration replaces the requested group with the one granted; 0 marks the kind as
            // drawn by ordinary objects.
            cached->RenderGroupId = drawing ? drawing->Register(cached->gameObject.Get(), true, cached->RenderGroupId) : 0;
        }
    }
    // A refused kind remains in the cache without a template, so later calls reach this line and
    // get null.
    return cached->gameObject ? cached : nullptr;
}

std::vector<int> GameDataManager::GetLockedSkills(int passedIndex) {
    std::vector<int> locked;
    if (!UnlockSkillInfoDic) return locked;
    for (const auto& [index, skills] : *UnlockSkillInfoDic) {
        // The step right after the passed one is already open: with passedIndex 3, skills at index
        // 4 are available and those from 5 on are locked. The sorted map makes the result ascend
        // by index.
        if (index > passedIndex + 1) locked.insert(locked.end(), skills.begin(), skills.end());
    }
    return locked;
}

int GameDataManager::GetEarningCoinPerCycle() { return StaticDatas::EarningCoinPerCycle; }

int GameDataManager::GetEarningMaxCoin() {
    // Both come from the server's configuration block.
    return SaturatingMul(StaticDatas::EarningMaxCycle, StaticDatas::EarningCoinPerCycle);
}

// True if the weapon's ID is in either the base or the evolved list. A list that is not loaded
// counts as containing nothing.
bool GameDataManager::CheckBulletAgentIsMain(const EquipInfo* weaponInfo) {
    if (!weaponInfo) return false;
    const int id = weaponInfo->ID;
    auto has = [id](const std::optional<std::vector<int>>& ids) {
        return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
    };
    return has(EquipBindMainSkillIds) || has(EquipBindMainSkillEvoIds);
}
