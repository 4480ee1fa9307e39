#include "game/battle/spawn/SpawnEventSystem.h"

#include "engine/object/Object.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/spawn/BigMapInfo.h"

void SpawnEventSystem::Init(const BigMapInfo& bigMapInfo) {
    inited = true;
    mapId = bigMapInfo.Id;
    totals.Clear();
    deadActorUniqueDict.Clear();
}

void SpawnEventSystem::Release() {
    inited = false;
    mapId = 0;
    totals.Clear();
    deadActorUniqueDict.Clear();
}

std::string SpawnEventSystem::OnBattleEnd() { return {}; }

void SpawnEventSystem::OnActorSpawned(Agent*) {}

void SpawnEventSystem::OnActorHurt(Agent*) {}

void SpawnEventSystem::OnActorDied(Agent* actor, bool) {
    if (engine::IsAlive(actor)) deadActorUniqueDict.Set(actor->UniqueId, actor->TroopType());
}

void SpawnEventSystem::OnActorRelive(Agent* actor) {
    if (engine::IsAlive(actor)) deadActorUniqueDict.Erase(actor->UniqueId);
}
