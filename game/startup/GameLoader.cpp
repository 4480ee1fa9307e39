#include "game/startup/GameLoader.h"

#include "engine/object/Time.h"
#include "game/core/TimerDelay.h"
#include "game/data/StaticDatas.h"
#include "game/startup/GameLauncher.h"

GameLoader* GameLoader::Instance() {
    GameLoader* loader = instance_.Get();
    return engine::IsAlive(loader) ? loader : nullptr;
}

void GameLoader::Awake() {
    instance_ = this;
    TimerDelay::TaskHost = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void GameLoader::Update() { GameTime += engine::Time::unscaledDeltaTime(); }

void GameLoader::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_.Reset();
    TimerDelay::TaskHost.Reset();
}

void GameLoader::OnApplicationFocus(bool focused) { GameLauncher::Instance().OnApplicationFocus(focused); }

void GameLoader::UpdateDebugConsole() {
    GameLoader* loader = Instance();
    if (!loader || !loader->debugConsolePrefab) return;
    if (StaticDatas::OpenDebugConsole && !loader->debugConsole) {
        loader->debugConsole = engine::Object::Instantiate(loader->debugConsolePrefab.Get());
    } else if (!StaticDatas::OpenDebugConsole && loader->debugConsole) {
        engine::Object::Destroy(loader->debugConsole.Get());
        loader->debugConsole.Reset();
    }
}
