// Weapon and equipment slots of an actor: equipping and upgrading by id, loading weapon objects, the
// fire rotation, attack flags, shields and removal.

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Object.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleTemplates.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

namespace {

// Weapon templates already named as missing: a troop's spawns would repeat the warning for each actor.
std::unordered_set<std::string> missingWeaponTemplates;
// The variable exists for its initializer, which registers the set at program start. Once the
// registry runs the callback, a template still missing is named again.
[[maybe_unused]] const bool missingRegistered =
    StaticsRegistry::Register("AgentWeapons", [] { missingWeaponTemplates.clear(); });

// The condition counts of the hero's new slot: its kind, then the slots now filled.
void CountSlots(const Agent& agent, SurvivalCompleteType kind) {
    BattleConditions::Count(kind, -1, 1, QuestsOperator::Add);
    // Passives and weapons share one total: 2 passives and 3 weapons report 5. It replaces the old
    // figure, so the call must come after the new record is in its list.
    const auto filled = static_cast<float>(agent.slotEquips.size() + agent.slotWeapons.size());
    BattleConditions::Count(SurvivalCompleteType::FillWeaponSlotCount, -1, filled, QuestsOperator::Replace);
}

// The hero's extra factor of a first or last passive choice; only a positive sum counts.
float ChoiceFactor(const Agent& agent, bool first) {
    const GameWorld* world = GameWorld::Instance();
    if (!agent.IsPlayer() || !world) return 0;
    const float sum = first ? world->EquipProperty.FirstSelectedPassiveSkillFactor +
                                  world->ArtifactProperty.FirstSelectedPassiveSkillFactor
                            : world->EquipProperty.LastSelectedPassiveSkillFactor +
                                  world->ArtifactProperty.LastSelectedPassiveSkillFactor;
    // The two sources are summed before the test, so 0.3 and -0.1 give about 0.2, while 0.1 and
    // -0.3 give 0 and not a penalty.
    return sum > 0 ? sum : 0.0f;
}

// A record may be first and last at once, when there is a single passive slot; both factors then
// add up.
float SlotFactor(const Agent& agent, const EquipInfo& record) {
    float factor = 0;
    if (record.IsFirstSelectedPassiveSkill) factor += ChoiceFactor(agent, true);
    if (record.IsLastSelectedPassiveSkill) factor += ChoiceFactor(agent, false);
    return factor;
}

bool IsActiveWeapon(EquipType type) { return type == EquipType::Weapon || type == EquipType::SuperWeapon; }

}  // namespace

// Raises the record in place by one level and applies what the level step brings. Stats are
// touched for passives alone, while triggers and buffs are added for weapons as well. The result
// is that of UpdateWeaponLevel.
bool Agent::RaiseSlotLevel(EquipInfo& record, bool applyStats) {
    const auto apply = [&](const EquipLevelInfo& step) {
        // Tested on every call of the handler, before any member is read, since the actor may be
        // gone by then.
        if (!engine::IsAlive(this)) return;
        if (applyStats && record.weaponType == EquipType::Equip && StatsInfo) {
            AgentUtils::ApplyToStats(*StatsInfo, IsPlayer(), step, SlotFactor(*this, record));
        }
        if (step.triggerIds) {
            for (int id : *step.triggerIds) AddEventTrigger(id);
        }
        if (step.buffIds) {
            if (::ActorBuffManager* buffs = BuffManager()) {
                // The step keeps its ids in another container, so they are copied to a vector that
                // outlives the call it is passed to.
                const std::vector<int> ids = step.buffIds->ToVector();
                buffs->TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &ids, nullptr, 0, BodyPosition(), false);
            }
        }
    };
    // By reference: the handler then holds no copy of the captures, which would not fit in it.
    return record.UpdateWeaponLevel(record.level + 1, std::cref(apply));
}

// Raises the weapon or passive if the actor holds it, else adds it. A record comes back only when
// the id was already held; null stands for a newly added one as well as for an id that is not
// positive or has no row, so null alone does not mean failure.
std::shared_ptr<EquipInfo> Agent::EquipWeapon(int weaponId, bool applyStats) {
    ++WeaponLevels[weaponId];
    if (weaponId <= 0) return nullptr;
    if (IsPlayer()) {
        if (GameWorld* world = GameWorld::Instance(); world && world->BattleRecord) world->BattleRecord->UpdateSkill(weaponId);
    }
    // The table row tells the kind; a copy is taken only for a slot or weapon that is new, since a
    // held one is raised in its own record.
    const std::shared_ptr<EquipInfo> row = GameDataManager::GetEquipInfo(weaponId);
    if (!row) return nullptr;
    if (row->weaponType == EquipType::Equip) {
        for (const auto& slot : slotEquips) {
            if (slot && slot->ID == weaponId) {
                // A passive changes the actor's stats, so every held weapon is told afterwards,
                // whereas a raised weapon informs itself alone.
                UpgradeEquip(*slot, applyStats);
                DoChangeWeaponInfo();
                return slot;
            }
        }
        // A spare record saves an allocation; the clone is the fallback when there is none or the
        // old one is still in use.
        std::shared_ptr<EquipInfo> copy = SpareRecord(weaponId, *row);
        if (!copy) copy = GameDataManager::GetCloneEquipInfo(weaponId, 0);
        // Both flags are worked out before the push, from the size without this record. With room
        // for 6 passives, the sixth finds a size of 5, and 5 + 1 makes it the last. SlotFactor
        // reads the flags below, so they must be set before the stats are applied.
        copy->IsFirstSelectedPassiveSkill = slotEquips.empty();
        copy->IsLastSelectedPassiveSkill = StaticDatas::MaxSlotEquipCount == static_cast<int>(slotEquips.size()) + 1;
        slotEquips.push_back(copy);
        if (applyStats && StatsInfo) AgentUtils::ApplyToStats(*StatsInfo, IsPlayer(), *copy, SlotFactor(*this, *copy));
        DoChangeWeaponInfo();
        ApplyTriggerAndBuff(*copy);
        if (IsPlayer()) CountSlots(*this, SurvivalCompleteType::PassiveWeaponCount);
        return nullptr;
    }
    // Destroyed weapons may still have a handle in the list, hence the test of the handle before
    // its record is read.
    for (const engine::Ref<BulletAgent>& weapon : weapons) {
        if (weapon && weapon->Info && weapon->Info->ID == weaponId) {
            UpgradeWeapon(weapon.Get(), applyStats);
            return weapon->Info;
        }
    }
    std::shared_ptr<EquipInfo> copy = SpareRecord(weaponId, *row);
    if (!copy) copy = GameDataManager::GetCloneEquipInfo(weaponId, 0);
    LoadWeapon(copy, true, false);
    if (IsPlayer()) {
        CountSlots(*this, copy->weaponType == EquipType::SuperWeapon ? SurvivalCompleteType::SuperWeaponCount
                                                                      : SurvivalCompleteType::NormalWeaponCount);
    }
    return nullptr;
}

// Takes its copy before looking at what is held. An active skill is loaded as a further weapon
// even if its id is held already; a passive held already is raised instead, and the copy is
// dropped.
void Agent::EquipEnemyWeapon(int weaponId) {
    std::shared_ptr<EquipInfo> copy = CopyEnemySkill(weaponId);
    if (!copy) {
        engine::Debug::LogError("EquipEnemyWeapon: weaponId " + std::to_string(weaponId) + " wpInfo is null");
        return;
    }
    if (IsActiveWeapon(copy->weaponType)) {
        LoadWeapon(copy, copy->IsAutoFire, true);
        return;
    }
    for (const auto& slot : slotEquips) {
        if (slot && slot->ID == copy->ID) {
            UpgradeEquip(*slot, true);
            return;
        }
    }
    slotEquips.push_back(copy);
    // Troops have no first or last choice, so the factor is 0.
    if (StatsInfo) AgentUtils::ApplyToStats(*StatsInfo, IsPlayer(), *copy, 0);
    ApplyTriggerAndBuff(*copy);
}

// Accepts passives alone and ignores an unknown id. Held slots are not searched, so a second call
// with the same id adds a second slot and applies the stats again.
void Agent::EquipDefenseSkill(int skillId) {
    std::shared_ptr<EquipInfo> copy = GameDataManager::GetEnemySkillInfo(skillId);
    if (!copy || IsActiveWeapon(copy->weaponType)) return;
    if (StatsInfo) AgentUtils::ApplyToStats(*StatsInfo, IsPlayer(), *copy, 1);
    slotEquips.push_back(copy);
    ApplyTriggerAndBuff(*copy);
    DoChangeWeaponInfo();
}

// At the top level the first test fails, and the record, stats and triggers stay as they are.
bool Agent::UpgradeEquip(EquipInfo& record, bool applyStats) {
    return record.IsWeaponUpgradeable() && RaiseSlotLevel(record, applyStats);
}

void Agent::UpgradeWeapon(BulletAgent* weapon, bool applyStats) {
    if (!engine::IsAlive(weapon) || !weapon->Info || !weapon->Info->IsWeaponUpgradeable()) return;
    // The record is shared with slotWeapons, so the slot shows the new level too. The weapon is
    // told after the raise, so that it reads the new figures.
    RaiseSlotLevel(*weapon->Info, applyStats);
    weapon->OnInfoChanged();
}

// Covers the ids the record itself carries when it is first equipped; those of later levels come
// through RaiseSlotLevel.
void Agent::ApplyTriggerAndBuff(const EquipInfo& record) {
    if (record.TriggerIds) {
        for (int id : *record.TriggerIds) AddEventTrigger(id);
    }
    if (record.BuffIds) {
        if (::ActorBuffManager* buffs = BuffManager()) {
            buffs->TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &*record.BuffIds, nullptr, 0, BodyPosition(), false);
        }
    }
}

namespace {

// Where the weapon's template lies. Main thread; one buffer, so that finding the template allocates
// no path. A troop's spawns load the same weapon one after another, so the last folder and id are
// kept with the path.
const std::string& WeaponTemplatePath(const EquipInfo& record, bool isEnemy) {
    // The caller gets a reference to this buffer, which the next call overwrites. It must be used
    // or copied before another path is asked for.
    static std::string path;
    static int pathFolder = -1;  // 0 equipment, 1 enemy skills, -1 a prefab name
    static int pathId = 0;
    // A name with a slash is a full path already and is taken as it is.
    if (record.prefabName.find('/') != std::string::npos) {
        path = record.prefabName;
        // No folder has the number -1, so the next record found by id rebuilds the path and does
        // not reuse this one.
        pathFolder = -1;
    } else if (pathFolder != static_cast<int>(isEnemy) || pathId != record.ID) {
        path = isEnemy ? Texts::EnemySkillPath : Texts::EquipPath;
        // An int needs at most 11 characters, sign included, so 16 are enough. No terminator is
        // written, which is why the digits are appended as a range: id 1203 adds "1203" to the
        // folder.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, record.ID).ptr;
        path.append(digits, end);
        pathFolder = static_cast<int>(isEnemy);
        pathId = record.ID;
    }
    return path;
}

// A template kept as a plain object tree: its weapon is configured by its row.
BulletAgent* AddRowWeapon(engine::GameObject& object, int id) {
    BulletAgent* weapon = object.AddComponent<BulletAgent>();
    weapon->Id = id;
    const auto& rows = GameDataManager::BulletAgentDatasDict();
    if (rows) {
        // Without a row the weapon keeps its id and its default figures.
        if (auto it = rows->find(id); it != rows->end()) weapon->OnRestoreData(*it->second);
    }
    return weapon;
}

// A copy of the template made under `asleep`, a holder that is switched off, so that nothing in it
// wakes; it is parked as it stands, for a life to take as a parked one.
BulletAgent* MakeParkedWeapon(engine::GameObject* resource, engine::Transform* asleep, int id) {
    engine::GameObject* object = engine::Object::Instantiate(resource, asleep->position(), asleep->rotation(), asleep);
    BulletAgent* weapon = object->GetComponent<BulletAgent>();
    if (!weapon) weapon = AddRowWeapon(*object, id);
    // Marks the template, by which a later life finds this weapon again in TakeSpareWeapon.
    weapon->madeFrom = resource;
    weapon->ParkUnwoken();
    return weapon;
}

}  // namespace

void Agent::PrepareWeapons(const TroopInfo& troop) {
    for (int weaponId : troop.WeaponIds) {
        std::shared_ptr<EquipInfo> record = GameDataManager::GetEnemySkillInfo(weaponId);
        // Passives need no object, so they are passed over here. A template that fails to load is
        // skipped silently; LoadWeapon tries it again and gives the warning.
        if (!record || !IsActiveWeapon(record->weaponType)) continue;
        engine::GameObject* resource = BattleTemplates::Load(WeaponTemplatePath(*record, true));
        if (!resource) continue;
        // The body is still asleep: the weapon is made under it.
        BulletAgent* weapon = MakeParkedWeapon(resource, transform(), record->ID);
        // An entry serves two lookups: SpareRecord finds the record by its id, TakeSpareWeapon
        // finds the weapon by its template.
        spareWeapons_.push_back({resource, weapon, std::move(record)});
    }
}

void Agent::PrepareHeroWeapons(const std::vector<int>& equipIds) {
    // The hero is awake: its weapons are made under a holder switched off, which goes once they are parked.
    engine::GameObject* asleep = nullptr;
    // Makes one spare for an id and returns its row, even when the spare exists or could not be
    // made, so that the caller can go on to the evolved weapon. Null means there is no row.
    const auto prepare = [&](int id) {
        const std::shared_ptr<EquipInfo> row = id > 0 ? GameDataManager::GetEquipInfo(id) : nullptr;
        // An id listed twice, or an evolved weapon shared by two others, is made once.
        const bool made = std::any_of(spareWeapons_.begin(), spareWeapons_.end(),
                                      [id](const SpareWeapon& spare) { return spare.record && spare.record->ID == id; });
        if (!row || made) return row;
        // A passive is a record alone.
        if (row->weaponType == EquipType::Equip) {
            spareWeapons_.push_back({nullptr, nullptr, GameDataManager::GetCloneEquipInfo(id, 0)});
            return row;
        }
        if (!IsActiveWeapon(row->weaponType)) return row;
        engine::GameObject* resource = BattleTemplates::Load(WeaponTemplatePath(*row, false));
        if (!resource) return row;
        // The holder is created with the first weapon; a list of passives alone needs none.
        if (!asleep) {
            asleep = engine::GameObject::Create("SpareWeapons");
            asleep->SetActive(false);
        }
        BulletAgent* weapon = MakeParkedWeapon(resource, asleep->transform(), id);
        spareWeapons_.push_back({resource, weapon, GameDataManager::GetCloneEquipInfo(id, 0)});
        return row;
    };
    std::size_t weaponsMade = 0;
    for (const int id : equipIds) {
        // Goes one evolution deep: the weapon it evolves into is prepared, but not what that one
        // leads to. An id of 0 or less yields no row and ends there.
        if (const std::shared_ptr<EquipInfo> record = prepare(id)) prepare(record->addEvolvedWeapon);
    }
    // Spares that were there before this call count as well; entries that hold a record alone do
    // not.
    for (const SpareWeapon& spare : spareWeapons_) weaponsMade += spare.weapon ? 1 : 0;
    // Every passive slot may fill.
    slotEquips.reserve(static_cast<std::size_t>(std::max(StaticDatas::MaxSlotEquipCount, 0)));
    if (!asleep) return;
    engine::Object::Destroy(asleep);
    // A weapon taken stands under the hero.
    gameObject()->ReserveChildren(weaponsMade);
}

// Builds the routines without starting them: the fade first, then one attack routine for each
// parked weapon. Entries for passives have no weapon and add nothing.
void Agent::MakeLifeRoutines(std::vector<engine::Routine>& routines) {
    routines.push_back(InitAlpha(0));
    for (const SpareWeapon& spare : spareWeapons_) {
        if (BulletAgent* weapon = spare.weapon.Get()) routines.push_back(weapon->DoAttack());
    }
}

// Puts an active weapon on the actor, from the spares if one fits, else as a new object. On
// success weapons and slotWeapons each grow by one; on failure both stay as they were. The record
// is shared with the weapon and not copied.
bool Agent::LoadWeapon(const std::shared_ptr<EquipInfo>& record, bool isAutoFire, bool isEnemy) {
    if (!record) return false;
    const std::string& path = WeaponTemplatePath(*record, isEnemy);
    engine::GameObject* resource = BattleTemplates::Load(path);
    if (!resource) {
        // The insert reports whether the path is new, so each missing template is logged once
        // until the set is cleared.
        if (missingWeaponTemplates.insert(path).second) {
            engine::Debug::LogWarning("Weapon " + std::to_string(record->ID) + " has no template at " + path);
        }
        return false;
    }
    engine::GameObject* object = nullptr;
    // Matched by template, not by weapon id. The caller must have asked for its spare record by
    // now, because taking the weapon erases the whole entry.
    BulletAgent* weapon = TakeSpareWeapon(resource);
    // A reused weapon stands at the body already; placing a body weapon there again changes nothing.
    const bool atBody = weapon != nullptr;
    if (weapon) {
        weapon->Reuse(resource, BodyPosition(), transform()->rotation(), transform());
        object = weapon->gameObject();
    } else {
        object = engine::Object::Instantiate(resource, BodyPosition(), transform()->rotation(), transform());
        weapon = object->GetComponent<BulletAgent>();
    }
    if (!weapon) {
        // Configured while switched off, so that it wakes with its row's figures.
        object->SetActive(false);
        weapon = AddRowWeapon(*object, record->ID);
        object->SetActive(true);
    }
    // RemoveWeapon parks a weapon only if it knows its template, so this is set for new and reused
    // ones alike.
    weapon->madeFrom = resource;
    weapon->Owner = this;
    weapon->Holder = this;
    weapon->Info = record;
    weapon->IsAutoFire = isAutoFire;
    // The first weapon names the actor: an agentId of 0 with record ID 305 gives 305, an agentId
    // of 12 gives 12. The test depends on the new weapon not being in the list yet.
    if (weapons.empty()) AgentId = record->agentId >= 1 ? record->agentId : record->ID;
    if (weapon->IsMainWeapon()) IsExistMainWeapon = true;
    if (GameDataManager::CheckBulletAgentIsMain(weapon->Info.get())) {
        weapon->IsRealMainWeapon = true;
        // A later main weapon takes the place of an earlier one.
        MainWeapon = weapon;
    }
    switch (weapon->HolderType()) {
        case WeaponHolderType::Right:
        case WeaponHolderType::Left: {
            const bool right = weapon->HolderType() == WeaponHolderType::Right;
            engine::Transform* bone = nullptr;
            // With a controller its hand bones are used, without one the named points of the body.
            // If neither gives a bone, "ef_01" is tried, and failing that the weapon stays where
            // it was placed, under the actor.
            if (AgentController* controller = Controller()) {
                bone = right ? controller->WeaponR.Get() : controller->WeaponL.Get();
            } else if (auto it = EPDic.find(right ? "Weapon_R" : "Weapon_L"); it != EPDic.end()) {
                bone = it->second.Get();
            }
            if (!bone) {
                if (auto it = EPDic.find("ef_01"); it != EPDic.end()) bone = it->second.Get();
            }
            if (bone) {
                // Moved to the bone before it is attached, so that it starts out in the bone's
                // pose.
                object->transform()->SetPositionAndRotation(bone->position(), bone->rotation());
                object->transform()->SetParent(bone, true);
            }
            break;
        }
        case WeaponHolderType::Body:
            if (!atBody) object->transform()->SetPositionAndRotation(BodyPosition(), transform()->rotation());
            break;
        case WeaponHolderType::Feet:
            object->transform()->SetPositionAndRotation(FeetPosition(), transform()->rotation());
            break;
        case WeaponHolderType::None: break;
    }
    // Owner, record and place are set by now, so Init can rely on them.
    weapon->Init(this);
    // A further main weapon keeps its object but has its children switched off, unless it is the
    // actor's chosen main weapon or an evolution of it. The new weapon is not yet in the list, so
    // the test for an empty list asks about earlier ones.
    if (weapon->IsMainWeapon() && !weapons.empty() && record->ID != MainWeaponId &&
        !GameDataManager::IsEvoWeapon(MainWeaponId, record->ID)) {
        for (int i = 0; i < object->transform()->childCount(); ++i) object->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    weapons.emplace_back(weapon);
    slotWeapons.push_back(record);
    ApplyTriggerAndBuff(*record);
    return true;
}

// Weapons are searched before passives. The result is the held record itself, so a change to it
// changes the slot.
std::shared_ptr<EquipInfo> Agent::GetSlotInfo(int weaponId) const {
    for (const auto* list : {&slotWeapons, &slotEquips}) {
        for (const auto& slot : *list) {
            if (slot && slot->ID == weaponId) return slot;
        }
    }
    return nullptr;
}

engine::Transform* Agent::GetAnchor(std::string_view name, int weaponId) const {
    // The actor's own points come first and hide a weapon point of the same name.
    if (auto it = EPDic.find(name); it != EPDic.end()) return it->second.Get();
    if (weaponId <= 0) return nullptr;
    for (const engine::Ref<BulletAgent>& weapon : weapons) {
        if (!weapon || !weapon->Info || weapon->Info->ID != weaponId) continue;
        if (weapon->firePoint && weapon->firePoint->gameObject()->name == name) return weapon->firePoint.Get();
        for (const auto& point : weapon->firePoints) {
            if (point && point->gameObject()->name == name) return point.Get();
        }
        // The first weapon with this id decides; another of the same id is not searched.
        return nullptr;
    }
    return nullptr;
}

// Destroys the weapon object; parking it for reuse is left to callers of RemoveWeapon.
void Agent::UnequipWeapon(int weaponId) { RemoveWeapon(weaponId, false); }

// Takes away one record and one weapon with this id. If the id is held twice, a second call is
// needed for the other. Passives are not looked at, so their ids do nothing here.
void Agent::RemoveWeapon(int weaponId, bool park) {
    auto slot = std::find_if(slotWeapons.begin(), slotWeapons.end(),
                             [weaponId](const auto& record) { return record && record->ID == weaponId; });
    if (slot == slotWeapons.end()) return;
    slotWeapons.erase(slot);
    BulletAgent* weapon = nullptr;
    auto found = std::find_if(weapons.begin(), weapons.end(), [&](const engine::Ref<BulletAgent>& ref) {
        BulletAgent* held = ref.Get();
        if (!held || !held->Info || held->Info->ID != weaponId) return false;
        weapon = held;
        return true;
    });
    // The weapon may have been destroyed elsewhere; its slot is gone all the same.
    if (found == weapons.end()) return;
    // The weapon is alive, so a handle equal to its own names it; no lookup is needed to compare.
    const engine::Ref<BulletAgent> removed = std::move(*found);
    weapons.erase(found);
    if (AgentController* controller = Controller(); controller && controller->LastMainWeapon == removed) {
        controller->ResetWeaponWeight();
        IsExistMainWeapon = false;
    }
    // A removed weapon is neither the main one nor next to fire.
    if (MainWeapon == removed) MainWeapon.Reset();
    // With three weapons and index 2, a removal leaves two and the index returns to 0. An index
    // still in range is kept, so it may now stand for the weapon that moved up.
    if (fireWeaponIdx >= static_cast<int>(weapons.size())) fireWeaponIdx = 0;
    // Without a template the spare could not be found again, so such a weapon is destroyed even
    // when parking is asked for.
    if (park && weapon->madeFrom) {
        // Park lets go of the record anyway; taken over, it changes hands without a count up and down.
        std::shared_ptr<EquipInfo> record = std::move(weapon->Info);
        weapon->Park();
        spareWeapons_.push_back({weapon->madeFrom, removed, std::move(record)});
        return;
    }
    engine::Object::Destroy(weapon->gameObject());
}

void Agent::UnequipWeapons() { UnequipWeapons(false); }

void Agent::UnequipWeapons(bool park) {
    // Each call erases one record from the list being walked, and going from the back keeps the
    // index in range. For ids 5, 7, 5 the first call erases the front 5, the next the other 5, the
    // last 7. Null records are passed over and go with the clear below.
    for (std::size_t i = slotWeapons.size(); i > 0; --i) {
        if (slotWeapons[i - 1]) RemoveWeapon(slotWeapons[i - 1]->ID, park);
    }
    slotWeapons.clear();
    slotEquips.clear();
    WeaponLevels.clear();
}

BulletAgent* Agent::TakeSpareWeapon(const engine::GameObject* prefab) {
    for (auto it = spareWeapons_.begin(); it != spareWeapons_.end(); ++it) {
        // Entries for passives, and those whose weapon has been destroyed, are passed over.
        if (it->prefab.Get() != prefab || !it->weapon) continue;
        BulletAgent* weapon = it->weapon.Get();
        // The entry goes with whatever record it still holds, so SpareRecord must be asked before
        // this.
        spareWeapons_.erase(it);
        return weapon;
    }
    return nullptr;
}

// Gives a record the caller may change: the old one refilled from the table row if a spare is
// free, else the one GetEnemySkillInfo supplies.
std::shared_ptr<EquipInfo> Agent::CopyEnemySkill(int skillId) {
    const auto& rows = GameDataManager::EnemySkillsInfoDict;
    // Without a table the iterator is an empty one; the test for the table comes first below, so
    // it is not compared.
    const auto row = rows ? rows->find(skillId) : decltype(rows->find(skillId)){};
    if (!rows || row == rows->end() || !row->second) return GameDataManager::GetEnemySkillInfo(skillId);
    if (std::shared_ptr<EquipInfo> record = SpareRecord(skillId, *row->second)) return record;
    return GameDataManager::GetEnemySkillInfo(skillId);
}

std::shared_ptr<EquipInfo> Agent::SpareRecord(int id, const EquipInfo& row) {
    for (SpareWeapon& spare : spareWeapons_) {
        // A bullet still flying may hold the old record; then it stays as it is.
        if (!spare.record || spare.record->ID != id || spare.record.use_count() != 1) continue;
        // The entry stays in the list without its record, so that its weapon can still be taken by
        // template.
        std::shared_ptr<EquipInfo> record = std::move(spare.record);
        // What a clone of the row holds, assigned into the old record's storage.
        *record = row;
        // The flags belong to the former life; EquipWeapon sets them anew for a passive.
        record->IsFirstSelectedPassiveSkill = false;
        record->IsLastSelectedPassiveSkill = false;
        return record;
    }
    return nullptr;
}

// Destroys the parked weapons alone; those the actor holds are in another list and are not
// affected.
void Agent::DropSpareWeapons() {
    for (const SpareWeapon& spare : spareWeapons_) {
        if (BulletAgent* weapon = spare.weapon.Get()) engine::Object::Destroy(weapon->gameObject());
    }
    spareWeapons_.clear();
}

void Agent::StopWeapons() {
    for (const engine::Ref<BulletAgent>& weapon : weapons) {
        if (weapon) weapon->Stop();
    }
}

void Agent::DoChangeWeaponInfo() {
    for (const engine::Ref<BulletAgent>& weapon : weapons) {
        if (weapon) weapon->OnInfoChanged();
    }
}

// These flags are shared by all weapons of the actor. A start overwrites the stand flag but can
// only raise the block flag, so a weapon that does not block leaves another's block in force.
void Agent::OnWeaponAttackStart(BulletAgent*, bool isBlockFire, bool isStandAttack) {
    IsAttacking = true;
    IsStandAttack = isStandAttack;
    if (isBlockFire) IsBlockFire = true;
}

// Any end lowers IsAttacking, while the block and stand flags fall only at the end of an attack
// that carries them.
void Agent::OnWeaponAttackEnd(BulletAgent*, bool isBlockFire, bool isStandAttack) {
    IsAttacking = false;
    if (isBlockFire) IsBlockFire = false;
    if (isStandAttack) IsStandAttack = false;
}

// Picks the weapon whose turn it is and sends it to Reload. Parallel skills, a lone weapon and a
// rotation through several are handled apart, each returning on its own.
void Agent::UpdateFireWeapon() {
    if (weapons.empty()) return;
    auto live = [](const BulletAgent* weapon) { return weapon && weapon->IsStarted() && !weapon->IsStopped(); };
    if (_info && _info->ParallelSkill) {
        for (const engine::Ref<BulletAgent>& ref : weapons) {
            BulletAgent* weapon = ref.Get();
            // Weapons in Reload or Firing are left alone, so that a running cycle is not
            // restarted.
            if (live(weapon) && (weapon->FireState == FireState::Fired || weapon->FireState == FireState::Ready)) {
                weapon->FireState = FireState::Reload;
            }
        }
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            BulletAgent* weapon = weapons[i].Get();
            // One waiting weapon is released per call, the first in list order; the others wait
            // for later calls.
            if (live(weapon) && weapon->ParallelFireState == ParallelFireState::ParallelWaitFire) {
                weapon->ParallelFireState = ParallelFireState::ParallelCanFire;
                fireWeaponIdx = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // A lone weapon is chosen again whether or not it passes the turn on, so that its start, stop,
    // clip and death-trigger state (its record and two more lines) need not be read.
    if (weapons.size() == 1) {
        fireWeaponIdx = 0;
        BulletAgent* weapon = weapons.front().Get();
        if (weapon && weapon->FireState != FireState::Reload && weapon->FireState != FireState::Firing) {
            weapon->FireState = FireState::Reload;
        }
        return;
    }
    // The list may have shrunk since the index was set.
    if (fireWeaponIdx < 0 || fireWeaponIdx >= static_cast<int>(weapons.size())) fireWeaponIdx = 0;
    BulletAgent* weapon = weapons[static_cast<std::size_t>(fireWeaponIdx)].Get();
    // The turn passes on when the weapon is gone, has fired its clip empty, fires on death, or is
    // not running. The null test must stay first, as the others read the weapon.
    const bool passOn = !weapon || (weapon->FireState == FireState::Fired && weapon->ClipCount() < 1) ||
                        weapon->isTriggerOnDied || !live(weapon);
    if (passOn) {
        // Moves a single step and wraps round: with three weapons, index 2 goes to (2 + 1) % 3 =
        // 0. Whether the next weapon is fit to fire is not asked until the following call.
        fireWeaponIdx = (fireWeaponIdx + 1) % static_cast<int>(weapons.size());
        weapon = weapons[static_cast<std::size_t>(fireWeaponIdx)].Get();
    }
    // The index may lead to a destroyed weapon, hence the second test.
    if (weapon && weapon->FireState != FireState::Reload && weapon->FireState != FireState::Firing) {
        weapon->FireState = FireState::Reload;
    }
}

void Agent::OnShieldSpawned(engine::Component* shield) {
    if (shield) shields.emplace_back(shield);
}

void Agent::OnShieldDestroyed(engine::Component* shield) {
    // Removes every entry that names this shield; one that is not registered changes nothing.
    std::erase_if(shields, [shield](const ShieldRef& held) { return held.Names(shield); });
}

void Agent::OnShieldSpawned(Game::Weapon::BulletEntity& shield) {
    // Entity shields are held through a BulletRef and not as a component, and the same kind of
    // reference is built again to find them at removal.
    const Game::Weapon::BulletRef ref(&shield);
    // Registered once however often its owner is told.
    if (std::none_of(shields.begin(), shields.end(), [&](const ShieldRef& held) { return held.Names(ref); })) {
        shields.emplace_back(ref);
    }
}

void Agent::OnShieldDestroyed(Game::Weapon::BulletEntity& shield) {
    const Game::Weapon::BulletRef ref(&shield);
    std::erase_if(shields, [&](const ShieldRef& held) { return held.Names(ref); });
}
