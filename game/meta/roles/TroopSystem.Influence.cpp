// The battle-property side of the roles: the influence records the battle reads.
#include "game/meta/roles/TroopSystem.h"

#include <algorithm>

#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/data/TroopInfo.h"
#include "game/battle/actor/SkillInfluenceData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/BattleContext.h"
#include "game/data/GameDataManager.h"
#include "game/meta/equipment/EquipBuffInfo.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipGrowFactor.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/equipment/WeaponSkinInfo.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/player/UserData.h"
#include "engine/base/Debug.h"

namespace {

// Keeps order and duplicates: an id granted by two sources stands in the list twice. An absent
// list adds nothing.
void Append(std::vector<int>& to, const std::optional<std::vector<int>>& ids) {
    if (ids) to.insert(to.end(), ids->begin(), ids->end());
}

// The kinds a record field carries alike for every source: true when the buff was one of them.
bool AddPlainBuff(EquipInfluenceData& d, const EquipBuffInfo& b) {
    const float count = static_cast<float>(b.Count);
    switch (b.BuffType) {
        // Flat and percentage parts are summed apart and percentages add up rather than multiply:
        // two buffs with Count 20 and GrowPercent 0.1 give Attack 40 and AttackFactor 0.2.
        case BuffType::Attack: d.Attack += b.Count; d.AttackFactor += b.GrowPercent; return true;
        case BuffType::AdditionalAttack: d.AdditionalAttack += b.Count; return true;
        case BuffType::AttackToBossAndElite:
            d.AttackToBossAndElite += b.Count;
            d.AttackFactorToBossAndElite += b.GrowPercent;
            return true;
        case BuffType::MaxHP: d.Hp += b.Count; d.HpFactor += b.GrowPercent; return true;
        case BuffType::AdditionalHp: d.AdditionalHp += b.Count; return true;
        case BuffType::DamageReduction: d.DamageReductionAbs += count; d.DamageReduction += b.GrowPercent; return true;
        case BuffType::RecoverHpFactor: d.RecoverHPFactor += b.GrowPercent; return true;
        case BuffType::DamageFactorByTargetHp: d.DamageFactorByTargetHp += b.GrowPercent; return true;
        case BuffType::DamageFactorOnTargetMaxHp: d.DamageFactorOnTargetMaxHp += b.GrowPercent; return true;
        case BuffType::DamageFactorOnTargetMoreThanHalfHp: d.DamageFactorOnTargetMoreThanHalfHp += b.GrowPercent; return true;
        case BuffType::PassiveSkillFactor: d.PassiveSkillFactor += b.GrowPercent; return true;
        case BuffType::FirstSelectedPassiveSkillFactor: d.FirstSelectedPassiveSkillFactor += b.GrowPercent; return true;
        case BuffType::LastSelectedPassiveSkillFactor: d.LastSelectedPassiveSkillFactor += b.GrowPercent; return true;
        case BuffType::HitFirstDamageFactor: d.HitFirstDamageFactor += b.GrowPercent; return true;
        // False hands the buff back to the caller, which either adds it to the record (equipment)
        // or applies it to the live agent (artifact).
        default: return false;
    }
}

// One call of the stats helper with the named amounts and every other amount 0.
struct StatsAmounts {
    float moveSpeed = 0, moveSpeedPower = 0, cooldown = 0, area = 0, critChance = 0, critMul = 0;
    int revivals = 0;
    float revivalHpPower = 0, weaponRegenPower = 0, reloadTime = 0, reloadPower = 0;
    int amount = 0, amountPower = 0;
};

void AddToStats(Agent& agent, const StatsAmounts& a) {
    // Without a stats block the amounts are dropped, not kept for later. The five literal zeros in
    // the call hold the places between area and critChance, so a change to the helper's parameter
    // list has to be matched here by position.
    if (!agent.StatsInfo) return;
    AgentUtils::AddArtifactPropertyToStats(*agent.StatsInfo, a.moveSpeed, a.moveSpeedPower, a.cooldown, a.area, 0, 0, 0,
                                           0, 0, a.critChance, a.critMul, a.revivals, a.revivalHpPower,
                                           a.weaponRegenPower, a.reloadTime, a.reloadPower, a.amount, a.amountPower);
}

// Gives null both for an id that is not in the table and for an entry without a row, so callers
// need a single test. The table keeps ownership of the result.
const EquipBuffInfo* FindBuff(int id) {
    const auto found = EquipSystem::EquipBuffDic.find(id);
    return found == EquipSystem::EquipBuffDic.end() ? nullptr : found->second.get();
}

// A role, costume or weapon-skin buff: to the record, or alone into the list of the equipment it is
// bound to. An id the buff table lacks is logged and skipped.
void RouteBuff(EquipInfluenceData& data, TroopSystem::BuffMap& buffs, int id) {
    const EquipBuffInfo* buff = FindBuff(id);
    if (!buff) {
        engine::Debug::LogError("装备buff不存在: " + std::to_string(id));
        return;
    }
    // An id below 1 means the buff is not tied to one piece of equipment and counts in the general
    // record.
    if (buff->BindToEquipId < 1) {
        TroopSystem::AddEquipBuffToInflunceData(data, *buff);
        return;
    }
    // A fresh record holds just this buff. Two buffs bound to the same equipment therefore make
    // two list entries under its id, not one summed record.
    EquipInfluenceData one;
    TroopSystem::AddEquipBuffToInflunceData(one, *buff);
    buffs[buff->BindToEquipId].push_back(std::move(one));
}

void RouteAll(EquipInfluenceData& data, TroopSystem::BuffMap& buffs, const std::optional<std::vector<int>>& ids) {
    if (ids)
        for (int id : *ids) RouteBuff(data, buffs, id);
}

MapCategory MenuCategory() { return MenuContext::Category(); }
GameState MenuState() { return MenuContext::GetState(); }

// Adds the stats and quality buffs of each worn piece. A template, so that it takes both the plain
// maps built here and the equipment system's own container. The key is ignored: only the piece's
// EquipId, Quality and Level matter, and a piece whose equipment is unknown is skipped.
template <class Pieces>
void AddPieces(EquipInfluenceData& data, TroopSystem::BuffMap& buffs, const Pieces& pieces) {
    for (const auto& [key, piece] : pieces) {
        const auto found = EquipSystem::EquipInfoDic.find(piece.EquipId);
        if (found == EquipSystem::EquipInfoDic.end() || !found->second) continue;
        const EquipStaticData& equip = *found->second;
        const auto grow = EquipSystem::EquipGrowFactorDic.find(equip.Type);
        // Without growth data only the stat part is left out; the quality buffs further down still
        // apply.
        if (grow != EquipSystem::EquipGrowFactorDic.end() && grow->second && grow->second->QualityGrowInfos &&
            !grow->second->QualityGrowInfos->empty()) {
            const auto& infos = *grow->second->QualityGrowInfos;
            // Quality is clamped into the table: with 5 entries, quality 7 reads entry 4 and
            // quality -1 reads entry 0. The clamp relies on the check above that the list is not
            // empty, as its upper bound would otherwise be -1.
            const auto& info = infos[static_cast<std::size_t>(std::clamp(piece.Quality, 0, static_cast<int>(infos.size()) - 1))];
            const float v = info.GetEquipProperty(grow->second->Property, piece.Level, equip.IsS);
            switch (grow->second->Property) {
                // Hp and Attack lose their fraction piece by piece, before the sum: two pieces
                // worth 10.9 each add 20, not 21. The two reduction kinds keep theirs.
                case EquipGrowFactorType::Hp: data.Hp += static_cast<int>(v); break;
                case EquipGrowFactorType::Attack: data.Attack += static_cast<int>(v); break;
                case EquipGrowFactorType::DamageReduction: data.DamageReduction += v; break;
                case EquipGrowFactorType::DamageReductionAbs: data.DamageReductionAbs += v; break;
            }
        }
        if (!equip.QualityBuffId || equip.QualityBuffId->empty()) continue;
        // The largest threshold not above the piece's quality; 0 when every threshold is above it.
        int chosen = 0;
        for (const auto& [threshold, entry] : *equip.QualityBuffId)
            if (threshold <= piece.Quality) chosen = std::max(chosen, threshold);
        // Just one entry applies, lower ones are not added to it. With thresholds 1, 3 and 5 and a
        // piece of quality 4, chosen is 3 and the buffs listed at 1 do not count, so an entry has
        // to repeat whatever it should keep from the tier below.
        const auto entry = equip.QualityBuffId->find(chosen);
        if (entry == equip.QualityBuffId->end() || !entry->second.BuffIds) continue;
        for (int id : *entry->second.BuffIds) {
            const EquipBuffInfo* buff = FindBuff(id);
            // Unlike RouteBuff, an id the buff table lacks is passed over here without a log
            // entry.
            if (!buff) continue;
            if (buff->IsInCommon) {
                TroopSystem::AddEquipBuffToInflunceData(data, *buff);
            } else {
                // A buff that is not common is filed under the id of the piece that carries it;
                // BindToEquipId plays no part on this path.
                EquipInfluenceData one;
                TroopSystem::AddEquipBuffToInflunceData(one, *buff);
                buffs[equip.Id].push_back(std::move(one));
            }
        }
    }
}

// Only zero is skipped, so a negative amount does lower the total. The target's type picks the
// overload, as a non-const reference binds only to its own type.
void AddWhenSet(float& to, float value) {
    if (value != 0) to += value;
}
void AddWhenSet(int& to, int value) {
    if (value != 0) to += value;
}

}  // namespace

// Null slots and the two -1 values ask for the player's stored parts, star and level instead of
// given ones.
void TroopSystem::InitPlayerActorInfluenceData(EquipInfluenceData& data, int troopId, BuffMap& buffs) {
    InitActorInfluenceData(data, troopId, UsingSelectedTroopId(), EquipSystem::GetWeaponSkinId(UserData::MainEquipId), buffs,
                           MenuCategory(), nullptr, -1, -1);
}

// Rebuilds the role side from nothing: both outputs are cleared first, because everything after
// only adds. Roles come first, then the skin parts of troopId, then the weapon skin. Calling it
// again with the same input gives the same record rather than a doubled one.
void TroopSystem::InitActorInfluenceData(EquipInfluenceData& data, int troopId, int selectedTroopId, int weaponSkinId,
                                         BuffMap& buffs, MapCategory mapCategory, const Slots* partSlots, int roleStar,
                                         int roleLevel) {
    buffs.clear();
    data.Clear();
    if (mapCategory == MapCategory::WeaponTrial) {
        // A weapon trial counts the shown role alone, owned or not.
        AddActorInfluenceData(data, troopId, selectedTroopId, buffs, mapCategory, roleStar, roleLevel);
    } else {
        // Every owned role is visited because its global buffs count even when it is not selected.
        // A roleStar or roleLevel of 0 or more would apply to each of them; -1 lets each use its
        // own.
        for (int owned : OwnedTroopIds()) AddActorInfluenceData(data, owned, selectedTroopId, buffs, mapCategory, roleStar, roleLevel);
    }
    // Skin parts count for troopId only, not for the other owned roles visited above.
    AddSkinInfluenceData(data, troopId, buffs, partSlots);
    if (weaponSkinId > 0) AddWeaponSkinInfluenceData(data, weaponSkinId, buffs);
}

// Adds one role's level, star and star-skill buffs without clearing, so that it can be called role
// after role. A negative star or level is looked up from the stored state, and an unknown role
// adds nothing.
void TroopSystem::AddActorInfluenceData(EquipInfluenceData& data, int roleId, int selectedTroopId, BuffMap& buffs,
                                        MapCategory mapCategory, int roleStar, int roleLevel) {
    const ActorInfo* actor = GetActorInfo(roleId);
    if (!actor) return;
    if (roleLevel < 0) roleLevel = GetTroopLevel(roleId);
    if (roleStar < 0) roleStar = GetTroopStar(roleId);
    // Placed after the lookup so that it overrides both a stored and a passed star: a trial shows
    // the role at stored star 5, which unlocks keys up to 6 below.
    if (mapCategory == MapCategory::WeaponTrial) roleStar = 5;
    const bool selected = roleId == selectedTroopId;
    // Takes each entry up to the limit, not just the highest, so unlocked buffs pile up. A role
    // that is not selected contributes only the entries marked IsGlobal.
    const auto addUpTo = [&](const std::optional<std::map<int, RoleLevelBuff>>& table, int limit) {
        if (!table) return;
        for (const auto& [key, buff] : *table)
            if (key <= limit && (buff.IsGlobal || selected)) RouteAll(data, buffs, buff.BuffIds);
    };
    // Stored levels and stars start at 0 while the limit is one higher: a role at stored level 4
    // receives the entries with keys up to 5.
    addUpTo(actor->LevelBuffDic, roleLevel + 1);
    addUpTo(actor->StarBuffDic, roleStar + 1);
    if (!selected || !actor->StarSkillDic) return;
    // Star skills replace one another, unlike star buffs. The search goes down from the highest
    // unlocked key and stops at the first entry with a buff list: at stored star 3 with entries at
    // 1, 3 and 5, it tries 4, finds nothing, and uses 3 alone. Only the selected role gets this
    // far.
    for (int key = roleStar + 1; key >= 1; --key) {
        const auto found = actor->StarSkillDic->find(key);
        if (found == actor->StarSkillDic->end() || !found->second.BuffIds) continue;
        RouteAll(data, buffs, found->second.BuffIds);
        return;
    }
}

// No worn parts means no skin buffs at all. The rest go through RouteBuff, so a buff bound to
// equipment ends up in buffs instead of data.
void TroopSystem::AddSkinInfluenceData(EquipInfluenceData& data, int troopId, BuffMap& buffs, const Slots* partSlots) {
    const auto worn = SkinSystem::GetActorUsedParts(troopId, partSlots);
    if (!worn || worn->empty()) return;
    for (int id : SkinSystem::GetActorSkinBuffs(troopId, &*worn)) RouteBuff(data, buffs, id);
}

// A skin id without a row adds nothing and is not logged; a missing buff id inside the row is.
void TroopSystem::AddWeaponSkinInfluenceData(EquipInfluenceData& data, int skinId, BuffMap& buffs) {
    const auto found = EquipSystem::WeaponSkinInfoDic.find(skinId);
    if (found == EquipSystem::WeaponSkinInfoDic.end() || !found->second) return;
    RouteAll(data, buffs, found->second->BuffIds);
}

// The role is passed as its own selected role, so its non-global buffs and star skill count too.
// Other owned roles, skin parts and the weapon skin are left out.
void TroopSystem::InitPlayerActorInfluenceDefenseData(EquipInfluenceData& data, int roleId, BuffMap& buffs, int roleStar,
                                                      int roleLevel) {
    buffs.clear();
    data.Clear();
    AddActorInfluenceData(data, roleId, roleId, buffs, MapCategory::Defense, roleStar, roleLevel);
}

void TroopSystem::InitPlayerEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs) {
    InitEquipInfluenceData(data, buffs, MenuState(), MenuCategory(), nullptr);
}

void TroopSystem::InitPlayerEquipInfluenceDefenseData(EquipInfluenceData& data, BuffMap& buffs,
                                                      const std::map<int, EquipDynamicData>& equipped) {
    InitEquipInfluenceData(data, buffs, MenuState(), MenuCategory(), &equipped);
}

// Rebuilds the equipment side from one of three sources, in this order: an explicitly passed set,
// the trial weapon while a trial is being played, or what the player wears. A passed set wins even
// during a trial. The sources are never mixed.
void TroopSystem::InitEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs, GameState gameState,
                                         MapCategory mapCategory, const std::map<int, EquipDynamicData>* equipped) {
    buffs.clear();
    data.Clear();
    if (equipped) {
        AddPieces(data, buffs, *equipped);
    } else if (gameState == GameState::Playing && mapCategory == MapCategory::WeaponTrial &&
               EquipSystem::CurrentTrialWeaponId >= 1) {
        const auto found = EquipSystem::EquipInfoDic.find(EquipSystem::CurrentTrialWeaponId);
        // An unknown weapon id falls back to slot 0; the piece is still built, but AddPieces then
        // skips it because its lookup fails as well.
        const int type = found != EquipSystem::EquipInfoDic.end() && found->second ? static_cast<int>(found->second->Type) : 0;
        // The trial weapon is a temporary piece at level 1 with the trial's quality. It stands in
        // for the whole equipment, so nothing the player wears counts in the trial.
        EquipDynamicData trial;
        trial.EquipId = EquipSystem::CurrentTrialWeaponId;
        trial.Quality = EquipSystem::CurrentTrialQuality;
        trial.Level = 1;
        trial.EquipedSlot = type;
        AddPieces(data, buffs, std::map<int, EquipDynamicData>{{type, trial}});
    } else {
        AddPieces(data, buffs, EquipSystem::EquipedEquipDic);
    }
}

void TroopSystem::InitPlayerTalentInfluenceData(TalentInfluenceData& data) {
    InitTalentInfluenceData(data, MenuCategory(), MenuState());
}

void TroopSystem::InitTalentInfluenceData(TalentInfluenceData& data, MapCategory mapCategory, GameState gameState) {
    data.Clear();
    // The record is cleared before this return, so a running trial has no talent bonuses left over
    // from earlier. Both conditions are needed: with the trial category set but no game in play,
    // talents still count.
    if (mapCategory == MapCategory::WeaponTrial && gameState == GameState::Playing) return;
    InitNormalTalentInfluenceData(data);
    InitSpecialTalentInfluenceData(data);
}

namespace {

// Sums a track from its first talent up to and including the last owned index; -1 stands for none.
void AddTrack(TalentInfluenceData& data, const std::optional<std::vector<TalentSystem::Row>>& track, int owned) {
    if (!track || owned < 0) return;
    // Guards against an owned index beyond the table: owned 12 on a track of 10 rows stops at
    // index 9. The size is cast to int before the subtraction, so an empty track gives -1 and the
    // loop does not run, where an unsigned size would wrap round.
    const int last = std::min(owned, static_cast<int>(track->size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (const auto& talent = (*track)[static_cast<std::size_t>(i)]) TroopSystem::DealTalentInfluenceData(data, *talent);
}

}  // namespace

void TroopSystem::InitNormalTalentInfluenceData(TalentInfluenceData& data) {
    AddTrack(data, TalentSystem::Talents, TalentSystem::OwnedNormalTalentIndex());
}

void TroopSystem::InitSpecialTalentInfluenceData(TalentInfluenceData& data) {
    AddTrack(data, TalentSystem::SpecialTalents, TalentSystem::OwnedSpecialTalentIndex());
}

// Adds one talent to the running totals and relies on the caller to have cleared them. Superiority
// is a flag that stays set once one talent grants it. The two counters below take positive values
// only, whereas the other effects may also be negative.
void TroopSystem::DealTalentInfluenceData(TalentInfluenceData& d, const TalentInfo& t) {
    if (t.Superiority) d.Superiority = true;
    if (t.RefreshBattleRewardTimes > 0) d.RefreshBattleRewardTimes += t.RefreshBattleRewardTimes;
    if (t.ImmuneDeadTimes > 0) d.ImmuneDeadTimes += t.ImmuneDeadTimes;
    AddWhenSet(d.DefaultAttack, t.Attack);
    AddWhenSet(d.DefaultHp, t.Hp);
    AddWhenSet(d.DefaultAttackPercent, t.AttackPercent);
    AddWhenSet(d.DefaultHpPercent, t.HpPercent);
    AddWhenSet(d.DamageReductionPercent, t.DamageReducePercent);
    // The talent's CritDamage feeds CritPower; as with the Default fields above, the names on the
    // two sides differ, so the pairs have to be matched by hand when an effect is added.
    AddWhenSet(d.CritPower, t.CritDamage);
    AddWhenSet(d.PropRecoverHP, t.PropRecoverHP);
    AddWhenSet(d.DamageReduceAbs, t.DamageReduceAbs);
    AddWhenSet(d.MoveSpeed, t.MoveSpeed);
    AddWhenSet(d.MoveSpeedPercent, t.MoveSpeedPercent);
    AddWhenSet(d.RecoverHpOnLevelUp, t.RecoverHpOnLevelUp);
    AddWhenSet(d.PropRecoverHPFactor, t.PropRecoverHPFactor);
    AddWhenSet(d.DropEquipRate, t.DropEquipRate);
    AddWhenSet(d.DropEquipMaterialRate, t.DropEquipMaterialRate);
    AddWhenSet(d.DropHPRate, t.DropHPRate);
    AddWhenSet(d.DropCoinRate, t.DropCoinRate);
    AddWhenSet(d.CritRate, t.CritRate);
    AddWhenSet(d.BigCritRate, t.BigCritRate);
    AddWhenSet(d.BigCritPower, t.BigCritPower);
    AddWhenSet(d.EquipPropertyFactor, t.EquipPropertyFactor);
    AddWhenSet(d.BulletScale, t.BulletScale);
    AddWhenSet(d.BulletSpeed, t.BulletSpeed);
    AddWhenSet(d.CoolDown, t.CoolDown);
    AddWhenSet(d.ExpPercent, t.ExpPercent);
    AddWhenSet(d.RecoverHpFactor, t.RecoverHpFactor);
    AddWhenSet(d.MagnetFactor, t.MagnetFactor);
}

// A passed aura takes precedence over the one looked up for the actor. With neither, the record is
// left cleared, which removes any earlier aura.
void TroopSystem::InitAuraInfluenceData(EquipInfluenceData& data, int actorId, const BlessingBuffData* auraData) {
    data.Clear();
    const BlessingBuffData* aura = auraData ? auraData : EquipSystem::GetEquipAuraInfo(actorId);
    if (!aura || !aura->EquipBuffInfos) return;
    for (const EquipBuffInfo& buff : *aura->EquipBuffInfos) AddEquipBuffToInflunceData(data, buff);
}

void TroopSystem::AddSkillBuffToInflunceData(SkillInfluenceData& data, const std::vector<int>& buffIds) {
    bool discount = false;
    for (int id : buffIds)
        if (const EquipBuffInfo* buff = FindBuff(id)) discount = AddSkillBuffToInflunceData(data, *buff) || discount;
    // Prices are refreshed once, after all buffs are in, and only when a building discount was
    // among them.
    if (discount) SpawnEventSystem::RefreshResourcePrices();
}

// Returns true when resource prices depend on the change. It does not refresh them itself, so a
// direct caller has to act on the result.
bool TroopSystem::AddSkillBuffToInflunceData(SkillInfluenceData& data, const EquipBuffInfo& buff) {
    switch (buff.BuffType) {
        case BuffType::CoinChance: data.DropCoinChance += buff.GrowPercent; return false;
        case BuffType::CoinFactor: data.DropCoinFactor += buff.GrowPercent; return false;
        case BuffType::BuildingDiscount: data.BuildingDiscount += buff.GrowPercent; return true;
        default: return false;
    }
}

// Collects the triggers marked IsAvatarShow from everything that affects the actor. Nothing is
// written to the world, so a preview of another role, skin or aura leaves the live records as they
// are.
std::vector<int> TroopSystem::GetPlayerShowTriggerIds(int actorId, const Slots* partSlots, const BlessingBuffData* auraData) {
    struct Records {
        EquipInfluenceData blessing, aura, actor, equip;
        BuffMap actorBuffs, equipBuffs;
    };
    const GameWorld* world = GameWorld::Instance();
    // The world's records fit only the selected role without overrides. Any other request, or the
    // absence of a world, needs records built for this call. As own is true whenever world is
    // null, the world side of the choices below is not evaluated then.
    const bool own = auraData || partSlots || actorId != UsingSelectedTroopId() || !world;
    // Has to outlive the references taken below, which may point into it; it stays empty when the
    // world's records are used.
    Records made;
    if (own) {
        InitBlessingInfluenceData(made.blessing);
        InitAuraInfluenceData(made.aura, actorId, auraData);
        // Main and Playing are passed as constants here and below, which keeps the weapon-trial
        // branches out whatever the menu state is.
        InitActorInfluenceData(made.actor, actorId, UsingSelectedTroopId(), EquipSystem::GetWeaponSkinId(UserData::MainEquipId),
                               made.actorBuffs, MapCategory::Main, partSlots, -1, -1);
        InitEquipInfluenceData(made.equip, made.equipBuffs, GameState::Playing, MapCategory::Main, nullptr);
    }
    const EquipInfluenceData& actor = own ? made.actor : world->ActorInfoProperty;
    const EquipInfluenceData& equip = own ? made.equip : world->EquipProperty;
    const EquipInfluenceData& blessing = own ? made.blessing : world->BlessingProperty;
    const EquipInfluenceData& aura = own ? made.aura : world->AuraProperty;
    const BuffMap& equipBuffs = own ? made.equipBuffs : world->EquipBuffDic;
    const BuffMap& actorBuffs = own ? made.actorBuffs : world->ActorEquipBuffDic;

    std::vector<int> shown;
    const auto& triggers = GameDataManager::BulletEventTriggerDict;
    const auto take = [&](const EquipInfluenceData& record) {
        for (int id : record.EventTriggers) {
            // Leaves only the lambda: without the trigger table each record adds nothing and the
            // result is empty.
            if (!triggers) return;
            const auto row = triggers->find(id);
            if (row != triggers->end() && row->second && row->second->IsAvatarShow) shown.push_back(id);
        }
    };
    // General records come first, then those bound to single pieces of equipment. Duplicates are
    // kept, so a trigger granted by two sources is returned twice.
    for (const EquipInfluenceData* record : {&actor, &equip, &blessing, &aura}) take(*record);
    for (const BuffMap* map : {&equipBuffs, &actorBuffs})
        for (const auto& [id, list] : *map)
            for (const EquipInfluenceData& record : list) take(record);
    return shown;
}

// Clears and sums all active blessings again, so one that has ended drops out without being
// subtracted.
void TroopSystem::InitBlessingInfluenceData(EquipInfluenceData& data) {
    data.Clear();
    for (const auto& blessing : BlessingBuffSystem::GetAllActiveBlessingBuffDatas()) {
        if (!blessing || !blessing->EquipBuffInfos) continue;
        for (const EquipBuffInfo& buff : *blessing->EquipBuffInfos) AddEquipBuffToInflunceData(data, buff);
    }
}

// Adds one buff to a record without clearing it or touching an agent. Kinds with no case here or
// in AddPlainBuff, such as CoinChance, change nothing.
void TroopSystem::AddEquipBuffToInflunceData(EquipInfluenceData& d, const EquipBuffInfo& b) {
    if (AddPlainBuff(d, b)) return;
    const float count = static_cast<float>(b.Count);
    switch (b.BuffType) {
        case BuffType::MoveSpeed: d.MoveSpeed += count; d.MoveSpeedPercent += b.GrowPercent; break;
        case BuffType::Armor: d.Armor += b.Count; d.ArmorFactor += b.GrowPercent; break;
        case BuffType::AttachBuff: Append(d.AttachBuffIds, b.BuffIds); break;
        case BuffType::AddCanAddToOtherBuff: Append(d.AddCanAddToOtherBuffIds, b.BuffIds); break;
        case BuffType::CritRate: d.CritRate += b.GrowPercent; break;
        case BuffType::CritPower: d.CritPower += b.GrowPercent; break;
        // One percentage goes to four totals: a GrowPercent of 0.05 adds 0.05 to each of them.
        case BuffType::HpAttackCritPowerArmor:
            d.HpFactor += b.GrowPercent;
            d.AttackFactor += b.GrowPercent;
            d.CritPower += b.GrowPercent;
            d.ArmorFactor += b.GrowPercent;
            break;
        case BuffType::KillRecoverHP: d.KillRecoverHPFactor += b.GrowPercent; break;
        case BuffType::BattleDiamondFactor: d.BattleDiamondFactor += b.GrowPercent; break;
        case BuffType::BattleCoinFactor: d.BattleCoinFactor += b.GrowPercent; break;
        case BuffType::VictoryAdditionalDiamond: d.VictoryAdditionalDiamond += b.Count; break;
        case BuffType::AttackFactorBySelfHp: d.AttackFactorBySelfHp = true; break;
        case BuffType::AddDefaultSkillLevel: d.AddDefaultSkillLevel += b.Count; break;
        case BuffType::EventTrigger: Append(d.EventTriggers, b.TriggerIds); break;
        case BuffType::CoolDown: d.CoolDown += b.GrowPercent; break;
        case BuffType::ReloadTime: d.ReloadTime += b.GrowPercent; break;
        case BuffType::ReloadPower: d.ReloadPower += b.GrowPercent; break;
        case BuffType::Amount: d.Amount += b.Count; break;
        case BuffType::AmountPower: d.AmountPower += b.Count; break;
        case BuffType::Area: d.Area += b.GrowPercent; break;
        case BuffType::Revivals:
            d.Revivals += b.Count;
            // Revival counts add up, but the strongest HP share wins: two buffs of one revival
            // with 0.3 and 0.5 give 2 revivals at 0.5.
            d.RevivalHpPower = std::max(d.RevivalHpPower, b.GrowPercent);
            break;
        case BuffType::WeaponRegenPower: d.WeaponRegenPower += b.GrowPercent; break;
        default: break;
    }
}

void TroopSystem::AddArtifactBuffToInflunceData(EquipInfluenceData& data, Agent* agent, const EquipBuffInfo& b) {
    // The order matters: plain kinds reach the record even without an agent, and only the
    // remaining kinds need one.
    if (AddPlainBuff(data, b) || !agent) return;
    const float count = static_cast<float>(b.Count);
    switch (b.BuffType) {
        // From here on the effect goes straight to the agent and leaves no trace in data. Clearing
        // or rebuilding the record does not undo it, and a second call for the same buff applies
        // it again.
        case BuffType::MoveSpeed: AddToStats(*agent, {.moveSpeed = count, .moveSpeedPower = b.GrowPercent}); break;
        case BuffType::CritRate: AddToStats(*agent, {.critChance = b.GrowPercent}); break;
        case BuffType::CritPower: AddToStats(*agent, {.critMul = b.GrowPercent}); break;
        case BuffType::CoolDown: AddToStats(*agent, {.cooldown = b.GrowPercent}); break;
        case BuffType::ReloadTime: AddToStats(*agent, {.reloadTime = b.GrowPercent}); break;
        case BuffType::ReloadPower: AddToStats(*agent, {.reloadPower = b.GrowPercent}); break;
        case BuffType::Amount: AddToStats(*agent, {.amount = b.Count}); break;
        case BuffType::AmountPower: AddToStats(*agent, {.amountPower = b.Count}); break;
        case BuffType::Area: AddToStats(*agent, {.area = b.GrowPercent}); break;
        // Both values go to the stats helper together; the largest-share rule of the equipment
        // record is not applied here.
        case BuffType::Revivals: AddToStats(*agent, {.revivals = b.Count, .revivalHpPower = b.GrowPercent}); break;
        case BuffType::WeaponRegenPower: AddToStats(*agent, {.weaponRegenPower = b.GrowPercent}); break;
        case BuffType::AttachBuff:
            if (ActorBuffManager* buffs = agent->BuffManager(); buffs && b.BuffIds) {
                // Attaches at once, with the agent itself passed along, where the equipment path
                // only notes the ids in its record.
                for (int id : *b.BuffIds) buffs->AttachBuffToActor(id, agent);
            }
            break;
        case BuffType::AddCanAddToOtherBuff:
            if (ActorBuffManager* buffs = agent->BuffManager(); buffs && b.BuffIds) {
                for (int id : *b.BuffIds) buffs->AddCanAddToOtherBuff(id);
            }
            break;
        case BuffType::AddDefaultSkillLevel:
            // Equips the main weapon once per level granted: a Count of 2 makes two calls, and 0
            // or less makes none.
            for (int i = 0; i < b.Count; ++i) agent->EquipWeapon(agent->MainWeaponId, true);
            break;
        case BuffType::EventTrigger:
            if (b.TriggerIds) {
                for (int id : *b.TriggerIds) agent->AddEventTrigger(id);
            }
            break;
        default: break;
    }
}


