/*
 * Dispatches spawn actions to handlers looked up by action type, one table for starts and one for
 * finishes. A battle registers the default handlers first; ExecuteTrigger and ExecuteComplete then
 * find the handler, run it and report the action's id to SpawnEventSystem, in that order. The
 * default handlers keep no state here: they read the action's parameters and act on the current
 * GameWorld, and they leave the run's data untouched.
 */
#include "game/battle/spawn/SpawnActionSystem.h"

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/SpawnActionParams.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/PropInfo.h"

// Built on the first call and kept until the program ends, so handlers last from battle to battle
// unless Release clears them.
SpawnActionSystem& SpawnActionSystem::Instance() {
    static SpawnActionSystem instance;
    return instance;
}

// Registering again replaces the entries of these six types, including custom ones, and leaves the
// handlers of other types in place.
void SpawnActionSystem::RegisterDefaultHandlers() {
    RegisterTriggerHandler(SpawnActionType::SpawnTip, &SpawnTip);
    RegisterTriggerHandler(SpawnActionType::SpawnProp, &SpawnProp);
    RegisterTriggerHandler(SpawnActionType::EnableBuildSlot, &EnableBuildSlot);
    RegisterTriggerHandler(SpawnActionType::BattleReady, &BattleReady);
    RegisterTriggerHandler(SpawnActionType::BattleSuspended, &BattleSuspended);
    RegisterTriggerHandler(SpawnActionType::OpenDoor, &OpenDoor);
}

void SpawnActionSystem::Release() {
    _triggerHandlers.clear();
    _completeHandlers.clear();
}

void SpawnActionSystem::ExecuteTrigger(const SpawnActionInfo& info, SpawnActionData& data) {
    const auto found = _triggerHandlers.find(info.Type);
    if (found == _triggerHandlers.end()) {
        // Known types without a handler are quiet; a number that names no type is a table fault.
        if (json_record::EnumName(info.Type).empty()) {
            engine::Debug::LogWarning(Format("Spawn action {0}: unknown action type {1}", info.Id,
                                             static_cast<int>(info.Type)));
        }
        return;
    }
    // A copy: the handler may register handlers anew.
    const Handler handler = found->second;
    // Calling an empty std::function throws, hence the test. A type registered with an empty
    // handler still counts as started below.
    if (handler) handler(info, data);
    // Counted after the handler has run, so whatever this check sets off finds the handler's work
    // already done.
    SpawnEventSystem::Check(SurvivalCompleteType::ActionStart, info.Id, 1, QuestsOperator::Add);
}

// No finish handler is registered by default, so ActionEnd is counted only for types given one
// through RegisterCompleteHandler. The handler is copied here too, because replacing its entry
// while it runs would destroy it.
void SpawnActionSystem::ExecuteComplete(const SpawnActionInfo& info, SpawnActionData& data) {
    const auto found = _completeHandlers.find(info.Type);
    if (found == _completeHandlers.end()) return;
    const Handler handler = found->second;
    if (handler) handler(info, data);
    SpawnEventSystem::Check(SurvivalCompleteType::ActionEnd, info.Id, 1, QuestsOperator::Add);
}

void SpawnActionSystem::SpawnTip(const SpawnActionInfo& info, SpawnActionData&) {
    (void)SpawnActionParams::GetVector3(&info.Params, "target");
}

void SpawnActionSystem::SpawnProp(const SpawnActionInfo& info, SpawnActionData&) {
    const int propId = SpawnActionParams::Get<int>(&info.Params, "PropId", 0);
    // Limited before the loop, since the amount comes from configuration and each unit is a
    // separate drop.
    const int amount =
        SpawnLimits::ClampAmount(SpawnActionParams::Get<int>(&info.Params, "Amount", 1), "A SpawnProp action");
    const engine::Vector3 position = SpawnActionParams::GetVector3(&info.Params, "Position");
    const float radius = SpawnActionParams::Get<float>(&info.Params, "Radius", 1.0f);
    const std::shared_ptr<PropInfo> prop = GameDataManager::GetPropInfo(propId);
    if (!prop) {
        engine::Debug::LogError(Format("SpawnProp Triggered: PropId={0} not found", propId));
        return;
    }
    GameWorld* world = GameWorld::Instance();
    for (int i = 0; i < amount; ++i) {
        // The offsets are drawn per axis, so drops fill a square rather than a circle: position
        // (10, 0, 4) with radius 2 gives x from 8 to 12 and z from 2 to 6, the height unchanged.
        const float x = engine::Random::Range(-radius, radius);
        const float z = engine::Random::Range(-radius, radius);
        if (world) world->DropPropToWorld(position + engine::Vector3(x, 0, z), prop, false, nullptr);
    }
}

void SpawnActionSystem::EnableBuildSlot(const SpawnActionInfo&, SpawnActionData&) {
    // The pay-to-build spot is placed here once the defense buyers exist; until then the action only
    // counts as started.
}

void SpawnActionSystem::BattleReady(const SpawnActionInfo&, SpawnActionData&) {
    // Without a world nothing resumes, yet ExecuteTrigger still counts the action as started.
    if (GameWorld* world = GameWorld::Instance()) world->ResumeBattleTimer();
}

// The counterpart of BattleReady: the timer paused here stays so until something resumes it.
void SpawnActionSystem::BattleSuspended(const SpawnActionInfo&, SpawnActionData&) {
    if (GameWorld* world = GameWorld::Instance()) world->PauseBattleTimer();
}

void SpawnActionSystem::OpenDoor(const SpawnActionInfo&, SpawnActionData&) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    for (const auto& [key, ref] : world->currentUnitDoors) {
        Unit* door = ref.Get();
        engine::Vector3 rest;
        // Passes over a door whose unit is gone or that has no recorded resting place; the
        // remaining doors still open.
        if (!door || !SpawnEventSystem::GetDoorPosition(key, rest)) continue;
        engine::GameObject* object = door->gameObject();
        object->SetActive(true);
        const engine::Vector3 above = rest + engine::Vector3(0, 5, 0);
        // Set before the tween plays, so the door starts 5 units above its resting place.
        door->transform()->SetPosition(above);
        // The tween outlives this call, so it holds a Ref and looks the transform up at each step
        // instead of keeping a raw pointer to a door that may be destroyed meanwhile.
        const engine::Ref<engine::Transform> moved(door->transform());
        engine::Sequence drop;
        // OutBack carries t past 1 before settling there, so the door dips below its resting place
        // and comes back: at t = 1.1 it stands 0.5 under it.
        drop.AppendFloat(0, 1, 1.0f,
                         [moved, above, rest](float t) {
                             if (engine::Transform* body = moved.Get()) {
                                 body->SetPosition(above + (rest - above) * t);
                             }
                         },
                         engine::Ease::OutBack)
            .SetLink(object);
        drop.Play();
    }
}
