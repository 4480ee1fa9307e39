#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"

void GameWorld::DoAgentRelive(Agent* actor, float health, bool /*isRemovedFromList*/) {
    // The hero's panel, menu state and revival blast come with the battle panel.
    if (engine::IsAlive(actor)) actor->Relive(health);
}
