#include "game/startup/GameLauncher.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "game/core/BattleContext.h"
#include "game/core/StaticsRegistry.h"
#include "game/core/EventDispatcher.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"

GameLauncher& GameLauncher::Instance() {
    static GameLauncher instance;
    return instance;
}

void GameLauncher::OnUpdateConfig() {
    if (GameDataManager::SuperGame) return;
    ByteDanceAD* ad = ByteDanceAD::self.Get();
    if (!ad || !ad->IsPreSdkInited) return;
    PreregisterNotificaton();
    if (ad->IsAdInited) PreloadAds();
}

void GameLauncher::PreregisterNotificaton() {
    if (registeredChannels_ || !StaticDatas::IsLocalPush) return;
    registeredChannels_ = true;
}

// The ad SDK's own preload is not part of this build yet.
void GameLauncher::PreloadAds() {}

void GameLauncher::GamePause() {
    paused_ = true;
    engine::Time::SetTimeScale(0);
    if (GameWorld* world = GameWorld::Instance()) world->IsSuspended = true;
}

void GameLauncher::GameResume() {
    const bool wasPaused = paused_;
    paused_ = false;
    GameWorld::SetTimeScaleToBattleTimeScale();
    GameWorld* world = GameWorld::Instance();
    if (wasPaused && world && !world->IsGameOver) world->IsSuspended = false;
}

void GameLauncher::OnApplicationFocus(bool focused) {
    if (!focused || MenuContext::GetState() != GameState::Playing) return;
    const GameWorld* world = GameWorld::Instance();
    if (world && world->IsActing) return;
    if (IsPauseHeldBack && IsPauseHeldBack()) return;
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
}

SC_STATIC(GameLauncher, awoken_, false);
SC_STATIC(GameLauncher, started_, false);

void GameLauncher::Awake(const std::vector<engine::Ref<engine::GameObject>>& initObjects) {
    if (std::exchange(awoken_, true)) return;
    for (const auto& object : initObjects) {
        if (object) engine::Object::DontDestroyOnLoad(engine::Object::Instantiate(object.Get()));
    }
}

void GameLauncher::Start() {
    if (std::exchange(started_, true)) return;
    GameHelper::TTLogEvent(Texts::StatisticsEventLogin, {});
    PreregisterNotificaton();
}
