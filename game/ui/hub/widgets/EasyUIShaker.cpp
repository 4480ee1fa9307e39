/*
 * The shake event stamps a start time, and Update moves the element until ShakeDuration has
 * passed; a new event during a shake extends it.
 */
#include "game/ui/hub/widgets/EasyUIShaker.h"

#include "engine/math/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

void EasyUIShaker::Start() {
    EventDispatcher::AddEventListener(Texts::EventShakeUI, this, &EasyUIShaker::Shake);
    subscribed = true;
}

void EasyUIShaker::OnDestroy() {
    // Start may never have run, in which case there is no listener to remove.
    if (subscribed) EventDispatcher::RemoveEventListener(Texts::EventShakeUI, this, &EasyUIShaker::Shake);
}

void EasyUIShaker::Shake() {
    isShaking = true;
    shakeEnterTime = engine::Time::time();
}

void EasyUIShaker::Update() {
    if (!isShaking) return;
    if (engine::Time::time() - shakeEnterTime >= ShakeDuration) {
        isShaking = false;
        transform()->SetLocalPosition(engine::Vector3::zero);
        return;
    }
    // Each point is measured from local zero, not from the last position, so the jitter cannot
    // drift away.
    transform()->SetLocalPosition(engine::Random::insideUnitSphere() * ShakeLevel);
}
