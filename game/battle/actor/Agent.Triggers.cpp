// Event triggers, bullet buffs, radius checks and forced death of an actor. The frame update and the
// set-up call these; they do nothing until the trigger runtime, the buff runtime and the death
// routine exist, and are filled with them.

#include "game/battle/actor/Agent.h"

void Agent::AddEventTrigger(int) {}

void Agent::ClearEventTriggers() {}

void Agent::DoUpdateEventTriggers() {}

void Agent::DoUpdateBuff() {}

void Agent::CleanBuffs() {}

void Agent::ResetRadiusChecks() {}

void Agent::ForceDead() {}
