// Event triggers, bullet buffs, radius checks and forced death of an actor. The frame update and the
// set-up call these; they do nothing until the trigger runtime, the buff runtime and the death
// routine exist, and are filled with them.

#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"

void Agent::AddEventTrigger(int) {}

void Agent::ClearEventTriggers() {}

void Agent::DoUpdateEventTriggers() {}

void Agent::DoUpdateBuff() {}

// The bullet buffs' effects and the event triggers come with the trigger runtime; the buff manager's
// running buffs go now, so a pooled actor starts its next life without them.
void Agent::CleanBuffs() {
    buffDict.clear();
    ClearEventTriggers();
    ResetRadiusChecks();
    if (ActorBuffManager) ActorBuffManager->RemoveAllRunningBuffs();
}

void Agent::ResetRadiusChecks() {}
