// The bullet tables: buffs, triggers, agents and bullets.

#include <string_view>

#include "game/battle/bullets/BulletAgentData.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/DataBulletBuffData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/data/GameDataManager.LoadTables.h"

// Fills the buff, trigger, agent and bullet dictionaries in four steps, each skipped once its own
// dictionary exists. Agents and bullets are merged from several tables into a local dictionary
// that is published at the end of the step. The trigger dictionary is filled by two steps, first
// from the equipment triggers and then, under the bullet step's guard, from the defense triggers.
SC_TABLE_READER(GameDataManager::List<DataBulletBuffData>);
SC_TABLE_READER(GameDataManager::List<DataBulletEventTrigger>);
SC_TABLE_READER(GameDataManager::List<BulletAgentData>);
SC_TABLE_READER(GameDataManager::List<BulletData>);

using namespace game_data_load;

void game_data_load::LoadBullets() {
    if (!GDM::BuffDatasDict) {
        // Without this table the dictionary stays unset, so the next call tries again.
        if (auto rows = ReadRows<DataBulletBuffData>("Datas/Skills/BuffDatas")) {
            GDM::Dict<BulletBuffType, BulletBuffData> dict;
            for (const auto& row : *rows) {
                auto buff = std::make_shared<BulletBuffData>();
                buff->BuffType = row->BuffType;
                buff->BuffDuration = row->BuffDuration;
                buff->BuffValue = row->BuffValue;
                buff->BuffPower = row->BuffPower;
                buff->EffectAnchor = row->EffectAnchor;
                buff->BuffAction = row->BuffAction;
                // The row only names the effect; the hook turns it into the loaded one. With no
                // hook set, BuffEffect keeps its default.
                if (GDM::links.TryLoadEffect) buff->BuffEffect = GDM::links.TryLoadEffect(row->BuffEffect);
                dict[row->BuffType] = std::move(buff);
            }
            GDM::BuffDatasDict = std::move(dict);
        }
    }
    if (!GDM::BulletEventTriggerDict) {
        auto rows = ReadRows<DataBulletEventTrigger>("Datas/Skills/EquipTriggers");
        IndexById(GDM::BulletEventTriggerDict, rows);
    }
    if (!GDM::NormalBulletAgentDatasDict) {
        GDM::Dict<int, BulletAgentData> dict;
        for (std::string_view table :
             {"Datas/Skills/BulletAgentDatas", "Datas/Skills/EnemyBulletAgentDatas",
              "Datas/SkinNew/WeaponSkinBulletAgentDatas", "Datas/Defense/EnemyBulletAgentDatas",
              "Datas/Defense/TowerBulletAgentDatas"}) {
            if (auto rows = ReadRows<BulletAgentData>(table)) {
                // Later tables win: an id in both the first and the last table ends up with the
                // tower's agent. Absent tables are skipped.
                for (const auto& row : *rows) dict[row->Id] = row;
            }
        }
        GDM::NormalBulletAgentDatasDict = std::move(dict);
    }
    if (!GDM::NormalBulletDatasDict) {
        std::optional<GDM::IndexDict<int, BulletData>> dict;
        // The dictionary must hold a value before the skin loop dereferences it, even if no bullet
        // table was found.
        dict.emplace();
        IndexById(dict, ReadRows<BulletData>("Datas/Skills/BulletDatas"));
        // A weapon skin's bullet never replaces a bullet of the same id.
        if (auto skins = ReadRows<BulletData>("Datas/SkinNew/WeaponSkinBulletDatas")) {
            for (const auto& row : *skins) dict->emplace(row->Id, row);
        }
        for (std::string_view table : {"Datas/Skills/EnemyBulletDatas", "Datas/Skills/EquipTriggersBulletDatas",
                                       "Datas/Defense/BulletDatas", "Datas/Defense/EnemyBulletDatas",
                                       "Datas/Defense/TowerBulletDatas"}) {
            IndexById(dict, ReadRows<BulletData>(table));
        }
        // Both required tables are read before the shared trigger dictionary is touched, so a
        // missing one throws without leaving half of the defense data there.
        auto triggers = std::optional(RequireRows<DataBulletEventTrigger>("Datas/Defense/DefenseTriggers"));
        IndexById(dict, std::optional(RequireRows<BulletData>("Datas/Defense/DefenseTriggersBulletDatas")));
        // Anyone who resets BulletEventTriggerDict must reset NormalBulletDatasDict too, or the
        // defense triggers are not added again.
        IndexById(GDM::BulletEventTriggerDict, triggers);
        GDM::NormalBulletDatasDict = std::move(dict);
    }
}
