/*
 * Times a fence and takes it down through the exit event. Update fires the event once Life has
 * passed, and OnExitFence, subscribed from Awake to OnDestroy, does the closing, so the same event
 * from elsewhere ends the fence early in the same way.
 */
#include "game/battle/flow/FenceHandler.h"

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

void FenceHandler::Awake() { EventDispatcher::AddEventListener(Texts::EventOnExitFence, this, &FenceHandler::OnExitFence); }

void FenceHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventOnExitFence, this, &FenceHandler::OnExitFence);
}

void FenceHandler::Start() {
    startTime = engine::Time::time();
    if (GameWorld* world = GameWorld::Instance()) world->EnterFence(Life);
}

void FenceHandler::Update() {
    // Without the isDead test the event would fire again in every frame until the object is
    // destroyed.
    if (isDead || engine::Time::time() - startTime < Life) return;
    EventDispatcher::TriggerEvent(Texts::EventOnExitFence);
}

void FenceHandler::OnExitFence() {
    // A fence already on its way down does not start again.
    if (isDead) return;
    if (GameWorld* world = GameWorld::Instance()) world->IsFence = false;
    isDead = true;
    if (engine::Animation* animation = GetComponentInChildren<engine::Animation>()) animation->Play("FenceDown");
    engine::Object::Destroy(gameObject(), DownTime);
}
