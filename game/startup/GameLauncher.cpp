/*
 * Turns application events such as start, frame, focus and quit into time scale changes, battle
 * suspension, analytics events and calls to hooks that other code installs. Two static flags hold
 * the pause state; the pause and resume entry points change one flag and then go through Apply,
 * which works out the result from both. Start and Awake each do their work once per process,
 * guarded by a static mark of their own.
 */
#include "game/startup/GameLauncher.h"

#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"

SC_STATIC(GameLauncher, isGamePaused_, false);
SC_STATIC(GameLauncher, isVideoPaused_, false);
SC_STATIC(GameLauncher, isStarted_, false);

GameLauncher& GameLauncher::Instance() {
    static GameLauncher instance;
    return instance;
}

void GameLauncher::Start() {
    if (isStarted_) return;
    isStarted_ = true;
    GameHelper::TTLogEvent(Texts::StatisticsEventLogin, {});
    PreregisterNotificaton();
}

void GameLauncher::OnUpdate() {
    GameLoader* loader = GameLoader::Instance();
    if (loader && loader->IsLogined && OnUpdateEnergy) OnUpdateEnergy();
}

void GameLauncher::OnUpdateConfig() {
    if (GameDataManager::SuperGame) return;
    ByteDanceAD* ad = ByteDanceAD::self.Get();
    if (!ad || !ad->IsPreSdkInited) return;
    PreregisterNotificaton();
    if (ad->IsAdInited) PreloadAds();
}

void GameLauncher::GamePause() {
    isGamePaused_ = true;
    Apply(false);
}

void GameLauncher::GameResume() {
    // Read before the flag is cleared, so that only a real change from paused to running counts as
    // lifted. With both pauses set, GameResume passes false and time stays at 0; a following
    // VideoResume finds wasPaused true and IsPaused() false, passes true and releases the battle.
    const bool wasPaused = IsPaused();
    isGamePaused_ = false;
    Apply(wasPaused && !IsPaused());
}

void GameLauncher::VideoPause() {
    isVideoPaused_ = true;
    Apply(false);
}

void GameLauncher::VideoResume() {
    const bool wasPaused = IsPaused();
    isVideoPaused_ = false;
    Apply(wasPaused && !IsPaused());
}

void GameLauncher::CheckPaused() { Apply(!IsPaused()); }

// `lifted`: the last pause just ended, so the battle may go on. A resume with nothing paused gives the
// time scale back but leaves a suspension set elsewhere alone.
void GameLauncher::Apply(bool lifted) {
    GameWorld* world = GameWorld::Instance();
    if (IsPaused()) {
        engine::Time::SetTimeScale(0);
        if (world) world->IsSuspended = true;
        return;
    }
    GameWorld::SetTimeScaleToBattleTimeScale();
    if (lifted && world && !world->IsGameOver) world->IsSuspended = false;
}

void GameLauncher::OnApplicationFocus(bool focused) {
    // Runs on loss as well as gain, so it has to stand before the early return: losing focus is
    // what schedules the reminders.
    OnNotificationFocus(focused);
    if (!focused) return;
    lastFocusTime = engine::Time::realtimeSinceStartup();
    if (MenuContext::GetState() != GameState::Playing) return;
    const GameWorld* world = GameWorld::Instance();
    if (world && world->IsActing) return;
    if (IsPauseHeldBack && IsPauseHeldBack()) return;
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
}

SC_STATIC(GameLauncher, awoken_, false);

void GameLauncher::Awake(const std::vector<engine::Ref<engine::GameObject>>& initObjects) {
    // Sets the mark and reads its old value in one step; a second call returns before it can make
    // duplicates of objects that outlive scene changes.
    if (std::exchange(awoken_, true)) return;
    for (const auto& object : initObjects) {
        if (object) engine::Object::DontDestroyOnLoad(engine::Object::Instantiate(object.Get()));
    }
}

void GameLauncher::OnApplicationPause(bool paused) {
    if (OnAdSdkPause) OnAdSdkPause(paused);
}

void GameLauncher::OnApplicationQuit() {
    engine::Debug::Log("Application ending after " + std::to_string(engine::Time::time()) + " seconds");
    SendQuitEvent();
}

void GameLauncher::SendQuitEvent() {
    // Owner is tested first, so without one the state is not read and the event says "main".
    const bool inBattle = MenuContext::Owner && MenuContext::GetState() == GameState::Playing;
    GameHelper::TTLogEvent(Texts::StatisticsEventQuit, {{"state", inBattle ? "battle" : "main"}});
}
