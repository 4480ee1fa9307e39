/*
 * Fills the static equipment lists and indexes from the data tables and answers lookups by
 * equipment id, part type, level and quality from them. LoadStaticDatas is the entry point: it
 * reads each block once behind its own flag, then goes on to the skin, aura and costume tables.
 * The lookups never trigger a load, so it has to run first; before that they give the same neutral
 * answers as for an unknown id. GameDataManager::SoulInfoDict should be filled even earlier,
 * because the equipment load derives a skill list from it.
 */
#include "game/meta/equipment/EquipSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/GameDataManager.h"
#include "game/meta/roles/SkinSystem.h"

SC_STATIC(EquipSystem, EquipInfos);
SC_STATIC(EquipSystem, EquipInfoDic);
SC_STATIC(EquipSystem, EquipInfoDicByPartType);
SC_STATIC(EquipSystem, EquipExcludeIds);
SC_STATIC(EquipSystem, RollEquipInfosWighoutS);
SC_STATIC(EquipSystem, RollEquipInfosS);
SC_STATIC(EquipSystem, EquipLevelUpItems);
SC_STATIC(EquipSystem, EquipLevelUpItemDic);
SC_STATIC(EquipSystem, EquipLevelUpItemDicByPartType);
SC_STATIC(EquipSystem, EquipMergeMaterialInfos);
SC_STATIC(EquipSystem, EquipMergeMaterialDic);
SC_STATIC(EquipSystem, EquipMergeMaterialDicByQuality);
SC_STATIC(EquipSystem, EquipLevelUpCostInfos);
SC_STATIC(EquipSystem, EquipGrowFactors);
SC_STATIC(EquipSystem, EquipGrowFactorDic);
SC_STATIC(EquipSystem, EquipBuffInfos);
SC_STATIC(EquipSystem, EquipBuffDic);
SC_STATIC(EquipSystem, EquipQualityMergeInfoDic);
SC_STATIC(EquipSystem, EquipQualityDownInfoDic);

const std::map<EquipPartType, int> EquipSystem::UserDefaultSlotTypeDic = {
    {EquipPartType::Weapon, 0}, {EquipPartType::Clothing, 1}, {EquipPartType::Necklace, 2},
    {EquipPartType::Belt, 3},   {EquipPartType::Gloves, 4},   {EquipPartType::Shoes, 5},
};

namespace {

// Which blocks have been read: a second load keeps them as they are, an empty or missing table
// included (it was named in the log once).
struct Loaded {
    bool equips = false, levelUpItems = false, mergeMaterials = false, costs = false, grow = false, buffs = false,
         mergeRules = false, downRules = false;
};
Loaded loaded;
// Assigning a fresh Loaded clears every flag at once, so a flag added to the struct is reset
// without touching this line. Several blocks append to their containers, which must be emptied
// along with the flags.
[[maybe_unused]] const bool loadedRegistered = StaticsRegistry::Register("EquipSystem", [] { loaded = {}; });

// A table that is missing or does not parse leaves its block empty; the lookups over it answer none.
template <class T>
T ReadTable(const char* table) {
    try {
        if (auto rows = DataFiles::ReadDataServiceRequest<T>(table)) {
            if (rows->empty()) engine::Debug::LogWarning(std::string("EquipSystem: ") + table + " is empty");
            return std::move(*rows);
        }
        engine::Debug::LogWarning(std::string("EquipSystem: ") + table + " is missing");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("EquipSystem: ") + table + " unreadable: " + error.what());
    }
    return T{};
}

// Null entries are dropped here, which is why the index loops below dereference each row without a
// check.
template <class T>
std::vector<std::shared_ptr<T>> ReadRowsOf(const char* table) {
    std::vector<std::shared_ptr<T>> rows;
    for (auto& row : ReadTable<GameDataManager::List<T>>(table))
        if (row) rows.push_back(std::move(row));
    return rows;
}

void LoadEquips() {
    // The exclusion list has to be read before the loop, which tests every row against it.
    EquipSystem::EquipExcludeIds = ReadTable<std::vector<int>>("Datas/Equips/EquipExcludeDatas");
    EquipSystem::EquipInfos = ReadRowsOf<EquipStaticData>("Datas/Equips/EquipInfo");
    // Gives the optional an empty list up front, so the push through it below is valid and readers
    // find a list even when no weapon adds to it.
    GameDataManager::EquipBindMainSkillIds = std::vector<int>{};
    const auto& excluded = EquipSystem::EquipExcludeIds;
    for (const auto& row : EquipSystem::EquipInfos) {
        EquipSystem::EquipInfoDic[row->Id] = row;
        EquipSystem::EquipInfoDicByPartType[row->Type].push_back(row);
        // If SoulInfoDict is not there yet, the skill list stays empty, and since the block is
        // already marked as loaded a later call does not fill it.
        if (row->BattleWeaponId > 0 && GameDataManager::SoulInfoDict) {
            auto soul = GameDataManager::SoulInfoDict->find(row->BattleWeaponId);
            if (soul != GameDataManager::SoulInfoDict->end() && soul->second)
                GameDataManager::EquipBindMainSkillIds->push_back(soul->second->addEvolvedWeapon);
        }
        // Excluded equipment is kept out of the roll lists only; it is already in the id and part
        // indexes, so a player's existing piece still resolves.
        if (std::find(excluded.begin(), excluded.end(), row->Id) != excluded.end()) continue;
        (row->IsS ? EquipSystem::RollEquipInfosS : EquipSystem::RollEquipInfosWighoutS).push_back(row);
    }
}

}  // namespace

void EquipSystem::LoadStaticDatas() {
    // std::exchange returns the old flag while setting it, so the block is marked as loaded before
    // its read starts.
    if (!std::exchange(loaded.equips, true)) LoadEquips();
    if (!std::exchange(loaded.levelUpItems, true)) {
        EquipLevelUpItems = ReadRowsOf<EquipLevelUpItem>("Datas/Equips/EquipLevelUpItem");
        for (const auto& row : EquipLevelUpItems) {
            EquipLevelUpItemDic[row->Id] = row;
            EquipLevelUpItemDicByPartType[row->EquipPartType] = row;
        }
    }
    if (!std::exchange(loaded.mergeMaterials, true)) {
        for (const auto& row : ReadRowsOf<MergeMaterialInfo>("Datas/Equips/MergeMaterialInfo")) {
            EquipMergeMaterialInfos.push_back(row);
            EquipMergeMaterialDic[row->Id] = row;
            EquipMergeMaterialDicByQuality[row->Quality][row->EquipPartType] = row;
        }
    }
    if (!std::exchange(loaded.costs, true))
        EquipLevelUpCostInfos = ReadTable<std::vector<EquipLevelUpCostInfo>>("Datas/Equips/EquipLevelUpCost");
    if (!std::exchange(loaded.grow, true)) {
        for (const auto& row : ReadRowsOf<EquipGrowFactor>("Datas/Equips/EquipGrowFactor")) {
            EquipGrowFactors.push_back(row);
            EquipGrowFactorDic[row->Type] = row;
        }
    }
    if (!std::exchange(loaded.buffs, true)) {
        // Buffs another source added before keep their place; the equipment's own record wins its id.
        for (const auto& row : ReadRowsOf<EquipBuffInfo>("Datas/Equips/EquipBuffInfos")) {
            EquipBuffInfos.push_back(row);
            EquipBuffDic[row->Id] = row;
        }
    }
    if (!std::exchange(loaded.mergeRules, true))
        EquipQualityMergeInfoDic =
            ReadTable<std::map<EquipQuality, EquipQualityMergeInfo>>("Datas/Equips/EquipQualityMergeInfo");
    if (!std::exchange(loaded.downRules, true))
        EquipQualityDownInfoDic = ReadTable<std::map<EquipQuality, EquipQuality>>("Datas/Equips/EquipQualityDownInfo");
    // Needs no flag here because the skin and aura loader checks its own.
    LoadSkinTables();
    SkinSystem::LoadStaticDatas();
}

// The pointer is borrowed from the index and must not be kept past a reset of the tables.
const EquipStaticData* EquipSystem::GetEquipInfo(int equipId) {
    auto found = EquipInfoDic.find(equipId);
    return found == EquipInfoDic.end() ? nullptr : found->second.get();
}

int EquipSystem::GetBattleWeaponIdByEquipId(int equipId) {
    const EquipStaticData* equip = GetEquipInfo(equipId);
    return equip ? equip->BattleWeaponId : -1;
}

const EquipInfo* EquipSystem::GetSoulInfoByEquipId(int equipId) {
    const EquipStaticData* equip = GetEquipInfo(equipId);
    if (!equip || !GameDataManager::SoulInfoDict) return nullptr;
    // An equipment whose battle weapon has no entry ends in null here just like an unknown
    // equipment id.
    auto soul = GameDataManager::SoulInfoDict->find(equip->BattleWeaponId);
    return soul == GameDataManager::SoulInfoDict->end() ? nullptr : soul->second.get();
}

int EquipSystem::GetEquipMaxLevel(EquipPartType part, int quality) {
    auto found = EquipGrowFactorDic.find(part);
    if (found == EquipGrowFactorDic.end() || !found->second->QualityGrowInfos) return 0;
    const auto& entries = *found->second->QualityGrowInfos;
    // Must come before the clamp: with no entries the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (entries.empty()) return 0;
    // The quality is used directly as the position. With 15 entries quality 6 reads entry 6, 20
    // reads entry 14 and -3 reads entry 0.
    return entries[static_cast<std::size_t>(std::clamp(quality, 0, static_cast<int>(entries.size()) - 1))].MaxLevel;
}

int EquipSystem::GetLevelUpCostId(EquipPartType part) {
    auto found = EquipLevelUpItemDicByPartType.find(part);
    return found == EquipLevelUpItemDicByPartType.end() || !found->second ? 0 : found->second->Id;
}

namespace {

const EquipLevelUpCostInfo* CostRow(int level) {
    const auto& rows = EquipSystem::EquipLevelUpCostInfos;
    if (rows.empty()) return nullptr;
    // Levels start at 1 and rows at 0. In a table of 10 rows level 1 reads row 0, level 5 row 4,
    // level 30 the last row 9, and level 0 falls back to row 0. Levels beyond the table thus keep
    // the last price, for material and coins alike.
    return &rows[static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1))];
}

}  // namespace

int EquipSystem::GetEquipLevelUpCostItemCount(int level) {
    const EquipLevelUpCostInfo* row = CostRow(level);
    return row ? row->Material : 0;
}

int EquipSystem::GetEquipLevelUpCostCoinCount(int level) {
    const EquipLevelUpCostInfo* row = CostRow(level);
    return row ? row->Coin : 0;
}

int EquipSystem::ConvertEquipQualityToIndex(EquipQuality quality) {
    const int q = static_cast<int>(quality);
    if (q < 1 || q > MaxEquipQuality) return 0;
    // The first steps map one to one; after that the tiers widen: 3 to 5 give 3, 6 to 9 give 4 and
    // 10 to 14 give 5.
    if (q <= 2) return q;
    if (q <= 5) return 3;
    if (q <= 9) return 4;
    return 5;
}

int EquipSystem::GetEquipQualitySubQuality(EquipQuality quality) {
    const int q = static_cast<int>(quality);
    if (q < 4 || q > MaxEquipQuality) return 0;
    // Each branch subtracts the first quality of its tier: 5 gives 2, 6 gives 0, 9 gives 3 and 14
    // gives 4. The tier limits must stay in step with ConvertEquipQualityToIndex.
    if (q <= 5) return q - 3;
    if (q <= 9) return q - 6;
    return q - 10;
}

const EquipBuffDataInfo* EquipSystem::GetQualityBuff(const EquipStaticData& equip, int quality) {
    if (!equip.QualityBuffId) return nullptr;
    // upper_bound finds the first key above the quality, so the entry before it is the one in
    // force. With keys 1, 3 and 6, quality 5 stops at 6 and takes 3, and quality 9 reaches the end
    // and takes 6. Quality 0 stops at the first key, which has nothing before it and gives null;
    // an empty map ends the same way.
    auto above = equip.QualityBuffId->upper_bound(quality);
    if (above == equip.QualityBuffId->begin()) return nullptr;
    return &std::prev(above)->second;
}
