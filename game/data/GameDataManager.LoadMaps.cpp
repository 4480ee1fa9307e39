// The map tables.

#include <string>
#include <unordered_map>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGrowFactor.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.LoadTables.h"

// Loads the map tables of the game modes, plus the defense skills, and builds lookups by id or
// group where a mode has them. Each step is guarded by one container, which is set after the
// lookups that go with it. Lists and lookups share the same map objects, so the category stamped
// on a map is seen through both.
SC_TABLE_READER(GameDataManager::List<BigMapInfo>);
SC_TABLE_READER(GameDataManager::Dict<MapCategory, MapGrowFactor>);

using namespace game_data_load;

namespace {

void SetCategory(List<BigMapInfo>& maps, MapCategory category) {
    for (auto& map : maps) map->Category = category;
}

}  // namespace

// ---- rows 1 to 12: maps ----
void game_data_load::LoadMaps() {
    if (!GDM::BigMapInfos) {
        // The id lookup exists even when the table is absent, while BigMapInfos stays unset and
        // lets the next call try again.
        GDM::BigMapInfoDic.emplace();
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/Survival/BigMapData")) {
            for (const auto& map : *maps) (*GDM::BigMapInfoDic)[map->Id] = map;
            if (!maps->empty()) {
                // The keys are row positions, not map ids: a first row with Id 101 is stored under
                // 0. An empty table leaves this dictionary unset.
                GDM::BigMapTimeRewardDic.emplace();
                // A row without the list has no time rewards.
                for (std::size_t i = 0; i < maps->size(); ++i) {
                    (*GDM::BigMapTimeRewardDic)[static_cast<int>(i)] =
                        (*maps)[i]->TimeRewards.value_or(std::vector<TimeReward>{});
                }
            }
            GDM::BigMapInfos = std::move(maps);
        }
    }
    if (!GDM::MapGrowFactors) {
        GDM::MapGrowFactors = ReadVersioned<GDM::Dict<MapCategory, MapGrowFactor>>("Datas/Survival/MapGrowFactor");
    }
    if (!GDM::ChallengeMapInfos) {
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/Survival/BigMapDataChallenge")) {
            SetCategory(*maps, MapCategory::Challenge);
            GDM::ChallengeMapInfoDicListByGroupId.emplace();
            // Maps of one group keep their table order.
            for (const auto& map : *maps) (*GDM::ChallengeMapInfoDicListByGroupId)[map->GroupId].push_back(map);
            GDM::ChallengeMapInfos = std::move(maps);
        }
    }
    if (!GDM::WorldBossMapInfos) {
        if (auto maps = ReadVersionedRows<BigMapInfo>("Datas/WorldBoss/BigMapDataWorldBoss")) {
            SetCategory(*maps, MapCategory::WorldBoss);
            GDM::WorldBossMapInfoDic.emplace();
            for (const auto& map : *maps) (*GDM::WorldBossMapInfoDic)[map->Id] = map;
            GDM::WorldBossMapInfos = std::move(maps);
        }
    }
    const auto plainMaps = [](std::optional<List<BigMapInfo>>& target, std::string_view table,
                              MapCategory category, bool versioned) {
        // An absent table leaves the target unset, so only a successful read stops later calls
        // from reading again.
        if (target) return;
        auto maps = versioned ? ReadVersionedRows<BigMapInfo>(table) : ReadRows<BigMapInfo>(table);
        if (maps) SetCategory(*maps, category);
        target = std::move(maps);
    };
    plainMaps(GDM::WeaponTrialInfos, "Datas/Survival/BigMapDataWeaponTrial", MapCategory::WeaponTrial, true);
    plainMaps(GDM::BossPartyInfos, "Datas/Survival/BigMapDataBossParty", MapCategory::BossParty, true);
    plainMaps(GDM::DefenseInfos, "Datas/Defense/BigMapDataDefense", MapCategory::Defense, false);
    if (!GDM::DefenseSkillsDict) {
        auto skills = RequireRows<EquipInfo>("Datas/Defense/DefenseSkills");
        // Starting from empty groups matters because the loop appends: a repeated run would
        // otherwise list the same skills twice.
        GDM::DefenseSkillsGroupDict.emplace();
        GDM::Dict<int, EquipInfo> dict;
        for (const auto& skill : skills) {
            dict[skill->ID] = skill;
            (*GDM::DefenseSkillsGroupDict)[skill->Group].push_back(skill);
        }
        GDM::DefenseSkillsDict = std::move(dict);
    }
    plainMaps(GDM::HopelessMapInfos, "Datas/Survival/BigMapDataHopeless", MapCategory::Hopeless, false);
    if (!GDM::ExpeditionInfoDicListByGroupId) {
        GDM::ExpeditionInfoDic.emplace();
        std::unordered_map<int, List<BigMapInfo>> groups;
        for (int file = 1; file <= 3; ++file) {
            auto maps = ReadRows<BigMapInfo>("Datas/Expedition/BigMapExpedition" + std::to_string(file));
            if (!maps) continue;
            SetCategory(*maps, MapCategory::Expedition);
            // Must come before the move below, which empties the list. An Id found in several
            // files keeps the map of the last one.
            for (const auto& map : *maps) (*GDM::ExpeditionInfoDic)[map->Id] = map;
            // The group key comes from the file number, not from the maps' GroupId. A missing file
            // leaves a gap and shifts nothing: with files 1 and 3 present, the keys are 0 and 2.
            groups[file - 1] = std::move(*maps);
        }
        // Set even when no file was found, so this step does not run again.
        GDM::ExpeditionInfoDicListByGroupId = std::move(groups);
    }
}
