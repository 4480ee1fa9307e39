#include "game/startup/GameLoader.h"

GameLoader* GameLoader::Instance() {
    GameLoader* loader = instance_.Get();
    return engine::IsAlive(loader) ? loader : nullptr;
}

void GameLoader::Awake() {
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void GameLoader::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}
