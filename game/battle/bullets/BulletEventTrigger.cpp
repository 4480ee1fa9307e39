#include "game/battle/bullets/BulletEventTrigger.h"

namespace Game::Weapon {

void BulletEventTrigger::Init() {
    waitPlace = BulletEventPlace::None;
    triggerAmount = 1;
    triggerPlace = BulletEventPlace::Update;
    resetPlace = BulletEventPlace::None;
    TriggeredTime = -1;
    StartTime = 0;
    IsLastPositionValid = false;
    IsWaitNext = false;
}

void BulletEventTrigger::Reset(Agent*) {
    TriggeredCount = 0;
    IsLastPositionValid = false;
    IsWaitNext = false;
    TriggeredTime = -1;
    StartTime = 0;
}

void BulletEventTrigger::CopyTo(BulletEventTrigger& target) const {
    target.Id = Id;
    target.Desc = Desc;
    target.delayTime = delayTime;
    target.triggerAmount = triggerAmount;
    target.triggerInterval = triggerInterval;
    target.triggerPlace = triggerPlace;
    target.resetPlace = resetPlace;
    target.waitPlace = waitPlace;
}

std::shared_ptr<BulletEventTrigger> BulletEventTrigger::Clone() const {
    std::shared_ptr<BulletEventTrigger> copy =
        cacheQueues.empty() ? std::make_shared<BulletEventTrigger>() : cacheQueues.Dequeue();
    CopyTo(*copy);
    return copy;
}

void BulletEventTrigger::Recycle(std::shared_ptr<BulletEventTrigger> trigger) {
    if (!trigger) return;
    trigger->Init();
    trigger->Reset(nullptr);
    cacheQueues.Enqueue(std::move(trigger));
}

}  // namespace Game::Weapon
