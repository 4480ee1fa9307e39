// The meta game's references among the shipped tables, for the consistency test.

#include "tests/game/data/DataReferences.h"

#include "game/data/DataFiles.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/data/GameDataManager.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/equipment/EquipTemplate.h"
#include "game/meta/equipment/WeaponTemplate.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"

namespace datarefs {

using GDM = GameDataManager;
template <class T>
using List = GDM::List<T>;

// Nothing is read while this list is being built: the lambdas take the static tables when the test
// calls them, so the tables may be loaded after this call. For each entry the test can gather the
// references first and then ask the second function about each id.
std::vector<ReferenceCheck> MetaReferenceChecks() {
    return {
        {"equipment kinds named by exclusions, skins and the defense presets",
         [] {
             References refs;
             // Add takes both optional and plain lists, and an absent optional list adds no
             // references.
             Add(refs, "EquipExcludeDatas", EquipSystem::EquipExcludeIds);
             // A skin has two ids: Where puts its own Id in the label, while EquipId is the one
             // looked up.
             for (const auto& skin : EquipSystem::WeaponSkinInfos) refs.push_back({Where("weapon skin", skin->Id), skin->EquipId});
             // The presets are read from their data file here, not from a loaded table. If the
             // read gives nothing, this source adds no references and the others are still
             // checked.
             if (auto presets = DataFiles::ReadDataServiceRequest<List<EquipTemplate>>("Datas/Defense/EquipTemplate"))
                 for (const auto& preset : *presets) Add(refs, "EquipTemplate " + preset->Name, preset->EquipIds);
             if (auto weapons = DataFiles::ReadDataServiceRequest<WeaponTemplate>("Datas/Defense/WeaponTemplate")) {
                 Add(refs, "WeaponTemplate", weapons->WeaponIds);
                 // Here the map's key is the equipment id to check; the value is not looked at.
                 if (weapons->Quality)
                     for (const auto& [id, quality] : *weapons->Quality) refs.push_back({"WeaponTemplate quality", id});
             }
             return refs;
         },
         [](int id) { return EquipSystem::GetEquipInfo(id) != nullptr; }},
        {"buffs of equipment qualities, weapon skins and auras",
         [] {
             References refs;
             for (const auto& equip : EquipSystem::EquipInfos) {
                 if (!equip->QualityBuffId) continue;
                 // The label names the equipment but not the quality, so a missing buff may come
                 // from any quality of that item.
                 for (const auto& [quality, set] : *equip->QualityBuffId) Add(refs, Where("equipment", equip->Id), set.BuffIds);
             }
             for (const auto& skin : EquipSystem::WeaponSkinInfos) {
                 Add(refs, Where("weapon skin", skin->Id), skin->BuffIds);
                 // A skin without skills is skipped only after its own buffs were added above.
                 if (!skin->Skills) continue;
                 for (const auto& skill : *skin->Skills) Add(refs, Where("weapon skin skill", skin->Id), skill.BuffIds);
             }
             for (const auto& aura : EquipSystem::AuraInfos) {
                 if (!aura->EquipBuffInfos) continue;
                 for (const auto& buff : *aura->EquipBuffInfos) refs.push_back({Where("aura", aura->Id), buff.Id});
             }
             return refs;
         },
         [](int id) { return EquipSystem::EquipBuffDic.contains(id); }},
        {"merge materials of the merge rules",
         [] {
             References refs;
             for (const auto& [quality, rule] : EquipSystem::EquipQualityMergeInfoDic) {
                 // Rules with another cost type are left out, because only SamePart rules get
                 // their material through GetMergeCostId here.
                 if (rule.CostItemType != EquipMergeCostItemType::SamePart) continue;
                 // One reference is made for each slot, so a rule adds SlotCount ids, all under
                 // the same quality label. The slot index is cast to EquipPartType, which relies
                 // on parts being numbered from 0 without gaps.
                 for (int part = 0; part < EquipSystem::SlotCount; ++part)
                     refs.push_back({Where("merge rule of quality", static_cast<int>(quality)),
                                     EquipSystem::GetMergeCostId(static_cast<int>(quality), static_cast<EquipPartType>(part))});
             }
             return refs;
         },
         [](int id) { return EquipSystem::EquipMergeMaterialDic.contains(id); }},
        {"maps of quest conditions",
         [] {
             References refs;
             // Pointers to the tables avoid copying them. All three must have the same type for
             // this list to compile.
             for (const auto* quests : {&GDM::SurvivalQuestsStaticDatas, &GDM::NewbieSevenStaticDatas,
                                        &GDM::CNewYearMissionStaticDatas}) {
                 // The first dereference reaches the optional table, the second its rows; a table
                 // that is not loaded is passed over.
                 if (!*quests) continue;
                 for (const auto& quest : **quests) {
                     for (const auto& condition : quest->Conditions) {
                         // Id -1 is exempt from the lookup, and the ids of other condition types
                         // are not compared with maps.
                         if (condition.Type == SurvivalCompleteType::Map && condition.Id != -1) {
                             refs.push_back({Where("quest", quest->Id), condition.Id});
                         }
                     }
                 }
             }
             return refs;
         },
         [](int id) { return GDM::BigMapInfoDic && GDM::BigMapInfoDic->count(id) > 0; }},
        {"buffs of roles, role skins, costume parts and costume sets",
         [] {
             References refs;
             // This comes first because the role tables are dereferenced below without a null
             // test.
             TroopSystem::LoadStaticDatas();
             for (const auto& actor : *TroopSystem::ActorInfos) {
                 for (const auto* dic : {&actor->LevelBuffDic, &actor->StarBuffDic, &actor->StarSkillDic}) {
                     if (!*dic) continue;
                     // The dictionary key is not an id to check; only the buffs in the value are.
                     for (const auto& [key, buff] : **dic) Add(refs, Where("role", actor->Id), buff.BuffIds);
                 }
             }
             for (const auto& skin : *TroopSystem::ActorSkinInfos) Add(refs, Where("role skin", skin->Id), skin->BuffIds);
             for (const auto& part : *SkinSystem::SkinInfos) {
                 Add(refs, Where("costume part", part->Id), part->BuffIds);
                 Add(refs, Where("costume part", part->Id), part->ShowBuffIds);
             }
             for (const auto& set : *SkinSystem::CostumeSetInfos)
                 for (const auto& [count, bonus] : set->SetBuffs) Add(refs, Where("costume set", set->Id), bonus.BuffIdS);
             return refs;
         },
         [](int id) { return EquipSystem::EquipBuffDic.contains(id); }},
        {"roles and their skins' roles, as troops",
         [] {
             References refs;
             // Loaded here too, so this check does not depend on the previous one having run.
             TroopSystem::LoadStaticDatas();
             // A role's own id is the reference here, so every role needs a troop row with the
             // same id. In keeps a reference to TroopInfoDic and looks at it on each call; while
             // that table is absent, every id counts as missing.
             for (const auto& actor : *TroopSystem::ActorInfos) refs.push_back({"role", actor->Id});
             for (const auto& skin : *TroopSystem::ActorSkinInfos) refs.push_back({Where("role skin", skin->Id), skin->ActorId});
             return refs;
         },
         In(GDM::TroopInfoDic)},
        {"costume parts of the sets",
         [] {
             References refs;
             // CostumeSetInfos is dereferenced at once, so it must be loaded before this function
             // runs.
             for (const auto& set : *SkinSystem::CostumeSetInfos) Add(refs, Where("costume set", set->Id), set->CompatibleParts);
             return refs;
         },
         [](int id) { return SkinSystem::IsSkinPart(id); }},
    };
}

}  // namespace datarefs
