#pragma once

// The damage formula's one body, for the formula's own entry points and for the bullet form of an
// actor's OnHurt, which runs it on every hit and should not pay for a call.

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/defense/WobblingStack.h"

namespace DamageRolls {

// The largest int range every value of which a float holds exactly.
inline constexpr int kExactInFloat = 1 << 24;

// The attacker's critical multiplier and whether the hit is critical. The draws are taken in a fixed
// order (big critical, then normal critical) so a seeded stream gives the same hits.
[[gnu::always_inline]] inline float RollCritical(const Agent& attacker, bool attackerIsHero, const GameWorld* world,
                                                 float riskFactor, float wpCritMul, float wpCritChance, bool& isCrit) {
    isCrit = false;
    if (world && attackerIsHero) {
        const float bigChance = world->TalentProperty.BigCritRate + riskFactor;
        if (bigChance > 0 && engine::Random::value() < bigChance) {
            isCrit = true;
            return world->TalentProperty.BigCritPower;
        }
        const float critChance = attacker.StatsInfo ? attacker.StatsInfo->critChance : 0;
        const float critMul = attacker.StatsInfo ? attacker.StatsInfo->critMul : 0;
        const float chance = critChance + wpCritChance + riskFactor;
        if (chance <= 0) return 1;
        isCrit = engine::Random::value() < chance;
        return isCrit ? std::max(1.0f, critMul + wpCritMul) : 1.0f;
    }
    const float chance = riskFactor + wpCritChance;
    if (chance <= 0) return 1;
    isCrit = engine::Random::value() < chance;
    return isCrit ? std::max(1.0f, wpCritMul) : 1.0f;
}

// `world` is GameWorld::Instance(), read by the caller.
[[gnu::always_inline]] inline int DamageRoll(GameWorld* world, Agent& attacker, Agent* target, float wpPower,
                                             float wpCritMul, float wpCritChance, bool& isCrit, int clampDamage,
                                             const std::vector<int>* buffIds) {
    const float panelAttack = world ? static_cast<float>(world->CurrentPanelAttack) : 0.0f;
    const bool hero = attacker.IsPlayer();
    float attack = world && hero ? panelAttack : attacker.Attack();
    if (const TroopInfo* info = attacker.Info().get(); info && (info->SyncAttackFactor > 0 || info->SyncPlayerData)) {
        attack = panelAttack * info->SyncAttackFactor;
    }

    const float power = (attacker.StatsInfo ? attacker.StatsInfo->power : 1.0f) * wpPower;
    const int lo = std::max(1, engine::Mathf::CeilToInt(attack * (power - 0.5f)));
    const int hi = engine::Mathf::CeilToInt(attack * (power + 0.5f));

    const float riskFactor = target ? target->CirtPowerRiskFactor : 0.0f;
    float multiplier = RollCritical(attacker, hero, world, riskFactor, wpCritMul, wpCritChance, isCrit);

    if (const ActorBuffManager* buffs = attacker.BuffManager(); buffs && buffs->GetResToAttackPower() > 0) {
        if (const WobblingStack* stack = attacker.Stack()) {
            multiplier += buffs->GetResToAttackPower() *
                          (static_cast<float>(stack->Count) / static_cast<float>(attacker.StackCapacity()));
        }
    }

    // The roll includes its upper end; with no attack the range is empty and the roll is lo.
    const int roll = hi < lo ? lo : engine::Random::Range(lo, hi + 1);
    // A plain hit keeps its roll (at least 1), where a float holds the roll whole.
    const int scaled = multiplier == 1 && roll <= kExactInFloat
                           ? roll
                           : engine::Mathf::FloorToInt(multiplier * static_cast<float>(roll));
    int damage = scaled - (target && target->StatsInfo ? target->StatsInfo->armor : 0);
    if (clampDamage >= 1) damage = std::clamp(damage, 0, clampDamage);

    if (isCrit && target) {
        if (ActorBuffManager* targetBuffs = target->BuffManager()) {
            targetBuffs->TriggerBuff(BuffTriggerEvent::OnCritOther, buffIds, &attacker, static_cast<float>(damage),
                                     target->BodyPosition(), false);
        }
    }
    return damage;
}

}  // namespace DamageRolls
