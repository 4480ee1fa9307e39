/*
 * An event starts the shake, and Update then nudges the roll in the shared GameWorld until
 * ShakeDuration has passed. A second event during a shake restarts the clock but keeps the roll
 * reached so far.
 */
#include "game/ui/hub/widgets/EasyCameraShaker.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

void EasyCameraShaker::Awake() { EventDispatcher::AddEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::Shake); }

void EasyCameraShaker::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShakeCamera, this, &EasyCameraShaker::Shake);
}

void EasyCameraShaker::Shake() {
    isShaking = true;
    shakeEnterTime = engine::Time::time();
}

void EasyCameraShaker::Update() {
    if (!isShaking) return;
    GameWorld* world = GameWorld::Instance();
    if (engine::Time::time() - shakeEnterTime >= ShakeDuration) {
        isShaking = false;
        // Left tilted, the battle camera would stay rolled for the rest of the battle.
        if (world) world->CurrentShakeAngles.z = 0;
        return;
    }
    if (!world) return;
    // Steps build on the current roll: from 0, draws of 0.15 and 0.10 give 0.15 and then 0.05.
    // ShakeLimit must not be negative, since std::clamp needs its lower bound no greater than its
    // upper one.
    const float roll = world->CurrentShakeAngles.z + engine::Random::Range(0.0f, 0.2f) * shakeSymbol;
    world->CurrentShakeAngles.z = std::clamp(roll, -ShakeLimit, ShakeLimit);
    shakeSymbol = -shakeSymbol;
}
