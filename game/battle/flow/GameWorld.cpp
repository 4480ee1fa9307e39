#include "game/battle/flow/GameWorld.h"

GameWorld* GameWorld::Instance() {
    GameWorld* world = instance_.Get();
    return engine::IsAlive(world) ? world : nullptr;
}

void GameWorld::Awake() { instance_ = this; }

void GameWorld::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}
