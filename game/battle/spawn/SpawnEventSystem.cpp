#include "game/battle/spawn/SpawnEventSystem.h"

#include "game/battle/spawn/BigMapInfo.h"

void SpawnEventSystem::Init(const BigMapInfo& bigMapInfo) {
    inited = true;
    mapId = bigMapInfo.Id;
}

void SpawnEventSystem::Release() {
    inited = false;
    mapId = 0;
}

std::string SpawnEventSystem::OnBattleEnd() { return {}; }
