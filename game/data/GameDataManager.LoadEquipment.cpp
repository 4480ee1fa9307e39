// The equipment and talent tables.

#include <algorithm>
#include <vector>

#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.LoadTables.h"

// Builds the equipment lists and their id lookups for normal play, enemies and the hopeless mode,
// and loads the talents on request. The hopeless list is the normal list minus the excluded ids
// and shares its EquipInfo objects, so a change to one shows in both. The steps of LoadEquipment
// depend on their order, since the later ones dereference NormalEquipInfos.
SC_TABLE_READER(GameDataManager::List<EquipInfo>);
SC_TABLE_READER(std::vector<int>);

using namespace game_data_load;

namespace {

// Each level that names an evolution writes it into the equipment, so the last such level wins; then
// the equipment is indexed.
void IndexEquipment(const List<EquipInfo>& list, GDM::SortedDict<int, EquipInfo>& dict) {
    for (const auto& equip : list) {
        if (equip->levels) {
            for (const auto& level : *equip->levels) {
                // Values below 1 name no evolution: levels with 0, 210, 0 leave 210. If no level
                // names one, the equipment keeps its own value.
                if (level.addEvolvedWeapon >= 1) equip->addEvolvedWeapon = level.addEvolvedWeapon;
            }
        }
        dict[equip->ID] = equip;
    }
}

}  // namespace

// ---- rows 19 to 41: equipment, skills and bullets ----
void game_data_load::LoadEquipment() {
    if (!GDM::NormalEquipInfos) {
        auto equips = RequireRows<EquipInfo>("Datas/Skills/Equips");
        // On a filled optional, emplace discards the old content, so a repeated attempt starts
        // from an empty dictionary.
        GDM::NormalEquipInfoDict.emplace();
        IndexEquipment(equips, *GDM::NormalEquipInfoDict);
        GDM::EnemySkillsInfoDict.emplace();
        auto enemySkills = std::optional(RequireRows<EquipInfo>("Datas/Skills/EnemySkills"));
        IndexInto(GDM::EnemySkillsInfoDict, enemySkills, &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/TowerSkills"), &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/EnemySkills"), &EquipInfo::ID);
        IndexInto(GDM::EnemySkillsInfoDict, ReadRows<EquipInfo>("Datas/Defense/DefenseSkills"), &EquipInfo::ID);
        GDM::NormalEquipInfos = std::move(equips);
    }
    if (!GDM::HopelessExcludedEquipIds) {
        constexpr std::string_view table = "Datas/Skills/HopelessExcludeEquips";
        GDM::HopelessExcludedEquipIds = DataFiles::ReadDataServiceRequest<std::vector<int>>(table);
        // A missing exclusion list is an error only when there is equipment to exclude from;
        // otherwise the empty default below serves.
        if (!GDM::HopelessExcludedEquipIds && !GDM::NormalEquipInfos->empty()) Missing(table);
    }
    if (!GDM::HopelessEquipInfos) {
        const auto& excluded = GDM::HopelessExcludedEquipIds.value_or(std::vector<int>{});
        List<EquipInfo> hopeless;
        for (const auto& equip : *GDM::NormalEquipInfos) {
            if (std::find(excluded.begin(), excluded.end(), equip->ID) == excluded.end()) hopeless.push_back(equip);
        }
        GDM::HopelessEquipInfoDict.emplace();
        // Writes the evolutions into the shared objects a second time, with the same result.
        IndexEquipment(hopeless, *GDM::HopelessEquipInfoDict);
        GDM::HopelessEquipInfos = std::move(hopeless);
    }
}

void GameDataManager::LoadTalentInfos(bool reload) {
    if (TalentInfos && !reload) return;
    // The table is read before the dictionary is cleared, so a reload that finds no table throws
    // and keeps the old talents.
    auto talents = RequireRows<EquipInfo>("Datas/Actors/Talents");
    TalentInfoDict.emplace();
    IndexInto(TalentInfoDict, talents, &EquipInfo::ID);
    TalentInfos = std::move(talents);
}
