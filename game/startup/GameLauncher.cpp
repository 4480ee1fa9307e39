#include "game/startup/GameLauncher.h"

#include "engine/object/Time.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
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
    OnNotificationFocus(focused);
    if (!focused || MenuContext::GetState() != GameState::Playing) return;
    const GameWorld* world = GameWorld::Instance();
    if (world && world->IsActing) return;
    if (IsPauseHeldBack && IsPauseHeldBack()) return;
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
}
