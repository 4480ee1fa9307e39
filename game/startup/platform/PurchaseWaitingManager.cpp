/*
 * Runs the time limit of a payment wait and the loading cover that goes with it. The start event
 * resets the counters and shows the cover, Update then looks at growing intervals, and an error, a
 * success or the limit all end in EndWait.
 */
#include "game/startup/platform/PurchaseWaitingManager.h"

#include <algorithm>

#include "engine/object/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/data/Texts.h"

void PurchaseWaitingManager::Awake() {
    EventDispatcher::AddEventListener(Texts::EventOnStartPurchaseWait,
                                      EventHandler<bool, bool>(this, [this](bool isBuy, bool isSubscription) {
                                          StartPurchaseWait(isBuy, isSubscription);
                                      }));
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseError, EventHandler<>(this, [this] { PurchaseError(); }));
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseSucceed, EventHandler<>(this, [this] { PurchaseSucceed(); }));
}

void PurchaseWaitingManager::OnDestroy() { EventDispatcher::RemoveAllEventListeners(this); }

void PurchaseWaitingManager::StartPurchaseWait(bool isBuy, bool isSubscription) {
    buy = isBuy;
    subs = isSubscription;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    lastUpdateWaitingTime = engine::Time::unscaledTime();
    waitingIAPSucceed = true;
    updateWaitingSecond = 5;
    // Each wait counts from its own start, whatever the one before it counted.
    waitingTime = 0;
}

void PurchaseWaitingManager::Update() {
    if (!waitingIAPSucceed) return;
    const float now = engine::Time::unscaledTime();
    if (now - lastUpdateWaitingTime < updateWaitingSecond) return;
    lastUpdateWaitingTime = now;
    // The step grows before it is added, so waitingTime runs ahead of the clock. With the
    // defaults, looks about 5, 15, 30, 45 and 60 seconds after the start bring it to 10, 25, 40,
    // 55 and 70.
    if (buy) updateWaitingSecond = std::min(updateWaitingSecond + 5, 15.0f);
    waitingTime += updateWaitingSecond;
    // Without buy the step stays 5, so the twelfth look reaches 60.
    if (waitingTime >= maxWaitingTime) PurchaseError();
}

void PurchaseWaitingManager::PurchaseError() { EndWait(); }

void PurchaseWaitingManager::PurchaseSucceed() { EndWait(); }

void PurchaseWaitingManager::EndWait() {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    // Stops Update from counting until the next start event.
    waitingIAPSucceed = false;
    buy = false;
    subs = false;
}
