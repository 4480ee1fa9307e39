/*
 * Counts down to the next energy recovery and asks the server for the new value. RunningTimer
 * drives the normal request, while retryIn takes over when another request is in flight. A reload
 * takes the timer afresh from UserData and cancels any waiting retry.
 */
#include "game/meta/EnergySystem.h"

#include "engine/object/Time.h"
#include "game/core/BattleContext.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/CurrencyType.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

SC_STATIC(EnergySystem, RunningTimer, 0.0f);
SC_STATIC(EnergySystem, retryIn, 0.0f);

int EnergySystem::Energy() { return UserData::ServerEnergy(); }

void EnergySystem::LoadUserData() {
    RunningTimer = UserData::RunningTimer();
    // A fresh timer replaces the old countdown, so a retry left from it would be out of date.
    retryIn = 0;
}

void EnergySystem::OnUpdate() {
    // At the cap both countdowns stand still, including a waiting retry.
    if (Energy() >= StaticDatas::MaxEnergy()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (retryIn > 0) {
        retryIn -= dt;
        if (retryIn <= 0) RequestOnlineEnergy();
        // Keeps the two countdowns apart, so a single frame cannot send a request from each.
        return;
    }
    // After the request the timer stays at or below 0, and this stops a new request every frame.
    // For example, 0.01 less a frame of 0.02 gives -0.01 and one request, then nothing until the
    // timer is loaded again.
    if (RunningTimer <= 0) return;
    RunningTimer -= dt;
    if (RunningTimer <= 0) RequestOnlineEnergy();
}

void EnergySystem::RequestOnlineEnergy() {
    // The request refuses to cut into another one without a word; the countdown must not stall on it.
    if (UserData::isRpcRequest) {
        retryIn = RetrySeconds;
        return;
    }
    retryIn = 0;
    // The amount passed only has to be non-zero for PayEnergy to redraw; it is not added to the
    // energy.
    UserData::GetOnlineEnergy([] { PayEnergy(StaticDatas::EnergyRecoverCount, nullptr, false, true); });
}

void EnergySystem::PayEnergy(int energy, const char* /*method*/, bool /*limit*/, bool refreshCurrency) {
    if (energy != 0 && refreshCurrency && MenuContext::IsPresent())
        GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Energy);
}
