// The battle clock, the per-frame update and the end-of-battle flags.

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/GameEventManager.h"
#include "game/core/SoundFxManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"

// Runs the battle frame by frame: Update does the per-frame work and ends timed effects,
// FixedUpdate advances GameTime, and LateUpdate turns requests into screens. The NeedTo flags and
// the queued chests are those requests; UpdateAfterActingCheck opens at most one per call, and
// none during an acting phase or popup. IsSuspended cuts Update and FixedUpdate short but not that
// check, so a result screen can still open in a suspended battle. The battle timer has a pause
// flag and a separate count of holds, and the spawner is told at each change.
void GameWorld::Update() {
    if (MenuContext::GetState() == GameState::Playing) {
        // Counted before the suspension test and in unscaled time, so play time still grows while
        // the battle is suspended or slowed, as long as the state is Playing.
        GameDataManager::TotalPlayDuration += engine::Time::unscaledDeltaTime();
    }
    if (IsSuspended) return;
    if (engine::Camera* camera = MainCamera()) BattleEulerAngles = camera->transform()->eulerAngles();
    const float now = engine::Time::time();
    // The end is found by polling: begun at 10 with a duration of 5, the effect ends in the first
    // unsuspended frame at 15 or later.
    if (IsInfinityAmmo && now - StartInfinityAmmoTime >= InfinityAmmoDuration) {
        IsInfinityAmmo = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitInfinityAmmo);
    }
    if (IsRapidReload && now - StartRapidReloadTime >= RapidReloadDuration) {
        IsRapidReload = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitRapidReload);
    }
    if (auto* manager = Game::Core::BattleManager::Current()) manager->OnUpdate();
    if (Agent* hero = CurrentPlayer.Get(); engine::IsAlive(hero)) {
        const engine::Vector3 at = hero->transform()->position();
        if (auto* sounds = Game::Sound::SoundFxManager::instance.Get()) sounds->transform()->SetPosition(at);
        // Sounds fade with their distance from the hero on the ground.
        Game::Sound::SoundFxManager::soundCentre = engine::Vector2(at.x, at.z);
        if (playerUpdateManager) playerUpdateManager->Update(GameHelper::deltaTime());
    }
    if (MenuContext::GetState() != GameState::Playing || !BigMapInfo) return;

    // A cycle of 0 or less means no growth, as the damage formula reads it.
    if (BigMapInfo->BossAtkGrowCycle > 0) {
        const int steps = static_cast<int>(std::floor(BattleDuration / BigMapInfo->BossAtkGrowCycle));
        // Only a higher step count gets through, so a step is announced once: at a duration of 125
        // and a cycle of 60, steps is 2. If several steps fall due between two frames, the count
        // jumps to the last and one tip is shown.
        if (BossAtkGrowTimes < steps) {
            BossAtkGrowTimes = steps;
            const std::string text = BigMapInfo->Category == MapCategory::WorldBoss
                                         ? Extensions::ToLocale("{0}攻击力大幅提升")
                                         : Extensions::ToLocale("首领攻击力大幅提升");
            std::string shown = text;
            if (const std::size_t at = shown.find("{0}"); at != std::string::npos) {
                shown.replace(at, 3, Extensions::ToLocale(BigMapInfo->CNShowName));
            }
            EventDispatcher::TriggerEvent(Texts::EventShowBattleTips, shown);
        }
    }
}

void GameWorld::FixedUpdate() {
    if (IsSuspended) return;
    ++GameHelper::GameFrameCount;
    GameTime += GameHelper::deltaTime();
    if (auto* manager = Game::Core::BattleManager::Current()) {
        manager->OnFixedUpdate();
        manager->OnDestroyUpdate();
    }
}

void GameWorld::LateUpdate() {
    UpdateActing();
    UpdateAfterActingCheck();
    if (!IsSuspended) {
        if (auto* manager = Game::Core::BattleManager::Current()) manager->OnLateUpdate();
    }
}

void GameWorld::UpdateActing() {
    if (IsActing && BattleDuration >= actingEndTime) IsActing = false;
}

bool GameWorld::IsShowingPopup() const { return MenuContext::ShowingPopup(); }

// The order of the branches is the priority: with both NeedToWin and NeedToLevelUp set, this call
// opens the victory screen and a later one the level-up. Each flag is cleared before its event
// goes out, so a request raised again by a handler is kept.
void GameWorld::UpdateAfterActingCheck() {
    if (IsActing || IsShowingPopup()) return;
    if (NeedToRelive) {
        NeedToRelive = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenReliveUI);
    } else if (NeedToWin) {
        NeedToWin = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenVictoryUI);
    } else if (NeedToLose) {
        NeedToLose = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenDefeatUI);
    } else if (NeedToWorldBossWin) {
        NeedToWorldBossWin = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenWorldBossResultUI, true);
    } else if (NeedToWorldBossLose) {
        NeedToWorldBossLose = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenWorldBossResultUI, false);
    } else if (NeedToDefenseWin) {
        NeedToDefenseWin = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenDefenseResultUI, true);
    } else if (NeedToDefenseLose) {
        NeedToDefenseLose = false;
        EventDispatcher::TriggerEvent(Texts::EventOpenDefenseResultUI, false);
    } else if (NeedToLevelUp) {
        NeedToLevelUp = false;
        GameEventManager::TriggerEvent(GameEvents::LevelUp);
    } else if (!Chests.empty()) {
        const PropInfo chest = Chests.front();
        Chests.erase(Chests.begin());
        EventDispatcher::TriggerEvent(Texts::EventOpenLuckyTrainUI, chest);
    }
}

void GameWorld::PauseBattleTimer() {
    isBattleTimerPaused = true;
    if (agentSpawner) agentSpawner->SetSpawningPaused(true);
}

void GameWorld::ResumeBattleTimer() {
    isBattleTimerPaused = false;
    // Asks IsBattleTimerPaused() instead of passing false, since the timer may still count as
    // paused after this flag is cleared.
    if (agentSpawner) agentSpawner->SetSpawningPaused(IsBattleTimerPaused());
}

// Holds are counted so that several callers can overlap; each one needs its own
// ReleaseBattleTimer().
void GameWorld::HoldBattleTimer() {
    ++battleTimerHolds;
    if (agentSpawner) agentSpawner->SetSpawningPaused(true);
}

void GameWorld::ReleaseBattleTimer() {
    // A release without a hold leaves the count at 0, so it can't use up a later hold.
    if (battleTimerHolds > 0) --battleTimerHolds;
    if (agentSpawner) agentSpawner->SetSpawningPaused(IsBattleTimerPaused());
}

// A second call replaces the end time rather than adding to it, so a shorter duration can bring
// the end forward.
void GameWorld::EnterActing(float duration) {
    IsActing = true;
    actingEndTime = BattleDuration + duration;
}

// For 125 the minutes are floor(125 / 60) = 2 and the seconds the remainder 5, each padded to two
// digits. A hidden timer gives an empty string.
std::string GameWorld::BattleTimerText(bool show, float time) {
    if (!show) return {};
    const int minutes = static_cast<int>(std::floor(time / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(time, 60.0f)));
    char m[16];
    char s[16];
    std::snprintf(m, sizeof m, "%02d", minutes);
    std::snprintf(s, sizeof s, "%02d", seconds);
    return m + Extensions::ToLocale("分") + ":" + s + Extensions::ToLocale("秒");
}

void GameWorld::SetBattleTimer(bool show, float time, float progress) {
    if (UpdateBattleStartTips) UpdateBattleStartTips(show, BattleTimerText(show, time), progress);
}

void GameWorld::EnterInfinityAmmo(float duration) {
    // A call while the effect is on restarts its time and sends the enter event again.
    IsInfinityAmmo = true;
    StartInfinityAmmoTime = engine::Time::time();
    InfinityAmmoDuration = duration;
    EventDispatcher::TriggerEvent(Texts::EventOnEnterInfinityAmmo);
}

void GameWorld::EnterFence(float duration) {
    IsFence = true;
    StartFenceTime = engine::Time::time();
    FenceDuration = duration;
    EventDispatcher::TriggerEvent(Texts::EventOnEnterFence);
}
