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
#include "game/meta/equipment/EquipBuffInfo.h"

namespace {

void Append(std::vector<int>& to, const std::optional<std::vector<int>>& ids) {
    if (ids) to.insert(to.end(), ids->begin(), ids->end());
}

// The kinds a record field carries alike for every source: true when the buff was one of them.
bool AddPlainBuff(EquipInfluenceData& d, const EquipBuffInfo& b) {
    const float count = static_cast<float>(b.Count);
    switch (b.BuffType) {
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
    if (!agent.StatsInfo) return;
    AgentUtils::AddArtifactPropertyToStats(*agent.StatsInfo, a.moveSpeed, a.moveSpeedPower, a.cooldown, a.area, 0, 0, 0,
                                           0, 0, a.critChance, a.critMul, a.revivals, a.revivalHpPower,
                                           a.weaponRegenPower, a.reloadTime, a.reloadPower, a.amount, a.amountPower);
}

}  // namespace

void TroopSystem::InitPlayerTalentInfluenceData(TalentInfluenceData& data) { data = {}; }

void TroopSystem::InitPlayerEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs) {
    data = {};
    buffs.clear();
}

void TroopSystem::InitPlayerActorInfluenceData(EquipInfluenceData& data, int, BuffMap& buffs) {
    data = {};
    buffs.clear();
}

void TroopSystem::InitBlessingInfluenceData(EquipInfluenceData& data) {
    data.Clear();
    for (const auto& blessing : BlessingBuffSystem::GetAllActiveBlessingBuffDatas()) {
        if (!blessing || !blessing->EquipBuffInfos) continue;
        for (const EquipBuffInfo& buff : *blessing->EquipBuffInfos) AddEquipBuffToInflunceData(data, buff);
    }
}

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
            d.RevivalHpPower = std::max(d.RevivalHpPower, b.GrowPercent);
            break;
        case BuffType::WeaponRegenPower: d.WeaponRegenPower += b.GrowPercent; break;
        default: break;
    }
}

void TroopSystem::AddArtifactBuffToInflunceData(EquipInfluenceData& data, Agent* agent, const EquipBuffInfo& b) {
    if (AddPlainBuff(data, b) || !agent) return;
    const float count = static_cast<float>(b.Count);
    switch (b.BuffType) {
        case BuffType::MoveSpeed: AddToStats(*agent, {.moveSpeed = count, .moveSpeedPower = b.GrowPercent}); break;
        case BuffType::CritRate: AddToStats(*agent, {.critChance = b.GrowPercent}); break;
        case BuffType::CritPower: AddToStats(*agent, {.critMul = b.GrowPercent}); break;
        case BuffType::CoolDown: AddToStats(*agent, {.cooldown = b.GrowPercent}); break;
        case BuffType::ReloadTime: AddToStats(*agent, {.reloadTime = b.GrowPercent}); break;
        case BuffType::ReloadPower: AddToStats(*agent, {.reloadPower = b.GrowPercent}); break;
        case BuffType::Amount: AddToStats(*agent, {.amount = b.Count}); break;
        case BuffType::AmountPower: AddToStats(*agent, {.amountPower = b.Count}); break;
        case BuffType::Area: AddToStats(*agent, {.area = b.GrowPercent}); break;
        case BuffType::Revivals: AddToStats(*agent, {.revivals = b.Count, .revivalHpPower = b.GrowPercent}); break;
        case BuffType::WeaponRegenPower: AddToStats(*agent, {.weaponRegenPower = b.GrowPercent}); break;
        case BuffType::AttachBuff:
            if (ActorBuffManager* buffs = agent->BuffManager(); buffs && b.BuffIds) {
                for (int id : *b.BuffIds) buffs->AttachBuffToActor(id, agent);
            }
            break;
        case BuffType::AddCanAddToOtherBuff:
            if (ActorBuffManager* buffs = agent->BuffManager(); buffs && b.BuffIds) {
                for (int id : *b.BuffIds) buffs->AddCanAddToOtherBuff(id);
            }
            break;
        case BuffType::AddDefaultSkillLevel:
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

void TroopSystem::InitAuraInfluenceData(EquipInfluenceData& data, int) { data = {}; }

void TroopSystem::InitPlayerActorInfluenceDefenseData(EquipInfluenceData& data, int, BuffMap& buffs, int, int) {
    data = {};
    buffs.clear();
}

void TroopSystem::InitPlayerEquipInfluenceDefenseData(EquipInfluenceData& data, BuffMap& buffs,
                                                      const std::map<int, EquipDynamicData>&) {
    data = {};
    buffs.clear();
}
