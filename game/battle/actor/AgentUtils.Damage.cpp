// The damage formula of every bullet hit and damage-over-time buff.

#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/DamageRoll.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/flow/GameWorld.h"

// Takes the power and critical figures from the bullet. Both overloads end in the same DamageRoll,
// so a change to the formula there reaches bullets and explicit figures alike.
int AgentUtils::GetDamageByAttacker(Agent& attacker, Agent* target, const IBullet& bullet, bool& isCrit,
                                    int clampDamage, bool /*isFirstTarget*/, const std::vector<int>* buffIds) {
    return DamageRolls::DamageRoll(GameWorld::Instance(), attacker, target, bullet.Power, bullet.CritMul, bullet.CritChance,
                                   isCrit, clampDamage, buffIds);
}

// For hits without a bullet object: the caller supplies the three weapon figures itself. The
// weapon id does not enter the roll, and isCrit is handed through for DamageRoll.
int AgentUtils::GetDamageByAttacker(Agent& attacker, Agent* target, int /*weaponId*/, float wpPower,
                                    float wpCritMul, float wpCritChance, bool& isCrit, int clampDamage,
                                    bool /*isFirstTarget*/, const std::vector<int>* buffIds) {
    return DamageRolls::DamageRoll(GameWorld::Instance(), attacker, target, wpPower, wpCritMul, wpCritChance, isCrit,
                                   clampDamage, buffIds);
}
