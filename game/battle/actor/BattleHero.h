#pragma once
// The handle of the battle's hero, apart from the actor and the world so that both headers reach it
// without each other: GameWorld::CurrentPlayer is this handle, and Agent::IsPlayer, asked several
// times a hit, reads it inline.

#include "engine/object/Ref.h"

class Agent;

struct BattleHero {
    static inline engine::Ref<Agent> handle;
};
