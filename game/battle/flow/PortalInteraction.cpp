/*
 * Runs a portal from arming to vanishing. Update counts the arming time, then watches the hero's
 * distance and starts the Teleport routine once; the routine moves the hero and destroys the prop.
 * Init takes the battle timer, and both ForceDespawn and OnDisable give it back through
 * LetGoOfTimer, whose flag makes the second call harmless.
 */
#include "game/battle/flow/PortalInteraction.h"

#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"

void PortalInteraction::Init(const PropInfo& info, IPropMaster* master) {
    SurvivalPropBase::Init(info, master);
    if (Info->Params && Info->Params->size() > 2) {
        const std::vector<int>& p = *Info->Params;
        targetPosition = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    }
    isActivated = hasTriggered = false;
    activationTimer = 0;
    // A routine left from an earlier life would otherwise move the hero and destroy the portal in
    // this one.
    if (teleport) StopRoutine(teleport);
    teleport = {};
    // A repeated Init keeps the hold it has, as only one release will follow.
    if (!holdsTimer) {
        if (GameWorld* world = GameWorld::Instance()) {
            world->HoldBattleTimer();
            holdsTimer = true;
        }
    }
}

void PortalInteraction::Update() {
    if (isDead) return;
    if (!isActivated) {
        activationTimer += engine::Time::deltaTime();
        if (activationTimer < ActivationTime) return;
        isActivated = true;
    }
    if (hasTriggered) return;
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) return;
    // Compares squares, which spares the root; height counts too.
    if ((transform()->position() - hero->FeetPosition()).sqrMagnitude() < triggerDistance * triggerDistance) {
        hasTriggered = true;
        teleport = StartRoutine(Teleport());
    }
}

engine::Routine PortalInteraction::Teleport() {
    co_await engine::WaitForSecondsRealtime(TeleportDelay);
    // The hero is fetched again because it may have died during the wait; the portal still
    // vanishes.
    if (Agent* hero = GameWorld::CurrentPlayer.Get(); engine::IsAlive(hero)) hero->SetPosition(targetPosition);
    co_await engine::WaitForSecondsRealtime(VanishDelay);
    teleport = {};
    ForceDestroy();
}

void PortalInteraction::ForceDespawn() {
    SurvivalPropBase::ForceDespawn();
    LetGoOfTimer();
}

void PortalInteraction::OnDisable() {
    SurvivalPropBase::OnDisable();
    // Deactivated or destroyed some other way (a scene unloading): the timer goes on all the same.
    LetGoOfTimer();
}

void PortalInteraction::LetGoOfTimer() {
    if (!holdsTimer) return;
    holdsTimer = false;
    if (GameWorld* world = GameWorld::Instance()) world->ReleaseBattleTimer();
}
