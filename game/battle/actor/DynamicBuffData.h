#pragma once
// One live buff on an actor, owned by the actor's buff manager.

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/actor/BuffData.h"

class Agent;
class EffectHandler;

struct DynamicBuffData {
    // A private copy for a running buff, the table record for an attached buff.
    std::shared_ptr<BuffData> StaticData;
    // The actor that caused a running buff; may be absent.
    engine::Ref<Agent> Sender;
    // Damage given at the last add (the attacker's attack for DOT-referenced buffs).
    float CachedDamage = 0;
    engine::Vector3 CachedHitPos;
    // Game time of the last add or refresh; expiry counts from it.
    float AddTime = 0;
    // Game time of the last tick or cycle; -1000 makes the first tick come at once.
    float LastTriggerTime = -1000;
    int SameIdTotal = 1;
    // Effect handles kept until the buff exits.
    std::vector<engine::Ref<EffectHandler>> Effects;
    // Duration plus the sender's extra buff duration when Duration > 0.
    float RealDuration = 0;
    // Matching events counted towards TriggerParam and towards ExitParam.
    int AdditionalTriggerParam = 0;
    int TotalTriggerParam = 0;
};
