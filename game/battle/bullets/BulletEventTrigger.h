#pragma once
// The run-time form of a trigger row. A bullet kind's prototype holds one made from each of its
// rows; every bullet works on clones taken from a shared free list and gives them back when its
// record is recycled. So far the members that decide when a trigger fires and its firing state;
// the actions and their caches come with the trigger actions.

#include <memory>
#include <string>

#include "game/battle/bullets/BulletEventPlace.h"
#include "game/core/RecycleQueue.h"

class Agent;

namespace Game::Weapon {

class BulletEventTrigger {
public:
    BulletEventTrigger() { Init(); }

    // ---- From the row ----
    int Id = 0;
    std::string Desc;
    float delayTime = 0;
    int triggerAmount = 1;
    float triggerInterval = 0;
    BulletEventPlace triggerPlace = BulletEventPlace::Update;
    BulletEventPlace resetPlace = BulletEventPlace::None;
    BulletEventPlace waitPlace = BulletEventPlace::None;

    // ---- Firing state ----
    int TriggeredCount = 0;
    // Battle time of the last passing; -1 before the first.
    float TriggeredTime = -1;
    // Battle time the owner started the trigger at.
    float StartTime = 0;
    bool IsLastPositionValid = false;
    bool IsWaitNext = false;

    // Exhausted: a positive amount has been reached.
    bool isTriggered() const { return triggerAmount > 0 && TriggeredCount >= triggerAmount; }

    void Init();
    // Back to the starting state; `holder` owns or holds the trigger, or is none.
    void Reset(Agent* holder);
    // The row's configuration into `target`; the firing state is left alone.
    void CopyTo(BulletEventTrigger& target) const;
    // A copy in the starting state, from the free list when it holds one.
    std::shared_ptr<BulletEventTrigger> Clone() const;
    // Gives a clone back to the free list.
    static void Recycle(std::shared_ptr<BulletEventTrigger> trigger);

    static std::size_t PooledCount() { return cacheQueues.size(); }

private:
    static inline RecycleQueue<std::shared_ptr<BulletEventTrigger>> cacheQueues{256};
};

}  // namespace Game::Weapon
