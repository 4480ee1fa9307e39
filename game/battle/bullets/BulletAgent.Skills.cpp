// What a burst may carry besides bullets: the owner's sprint towards the target, a teleport to it,
// summoned actors, and the fire preview that shows where the bullets will land.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/server/GameHelper.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Moves the owner, adds actors to the world and places preview markers, in routines that run
// across frames. Since the owner can vanish during a wait, they look it up again afterwards
// instead of keeping a raw pointer. DoSummon fixes the grade before its wait and leaves the
// spawning to SpawnActor. OnFirePreview reads originPositions, originRotations and the first feet
// position, which must be filled before it runs, and turns the owner through DoAim.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// The sprint's speed: this share of the way to the goal per second of frame time.
constexpr float kSprintLerp = 15;
// A sprint stops this short of what blocks it.
constexpr float kSprintGap = 0.1f;

}  // namespace

// Ends when the owner is within its body radius of the goal or of the first target, when something
// blocks the way, or when the owner dies. The closing animation and half second follow in all
// these cases.
engine::Routine BulletAgent::DoSprint(Vector3 targetPosition, float) {
    engine::Debug::Log("DoSprint");
    // Its own reference keeps the sprint on the same agent even if Owner changes meanwhile.
    const engine::Ref<Agent> kept = Owner;
    Agent* owner = kept.Get();
    if (!owner) co_return;
    Vector3 dir = Flat(targetPosition - owner->FeetPosition());
    // A target right at the owner's feet gives no direction, so the sprint goes where the owner
    // faces.
    if (dir == Vector3::zero) dir = Flat(owner->Forward());
    dir = dir.normalized();
    const float length = Info && Info->AttackRadius > 0 ? AttackRadius() : owner->AttackMaxRadius;
    // The goal lies at full length, not at the target: with a target 3 away and a length of 8 the
    // goal is 8 ahead, and the loop's test on the first target is what stops the owner earlier.
    const Vector3 goal = owner->FeetPosition() + dir * length;
    const Quaternion sprintRotation = dir != Vector3::zero ? Quaternion::LookRotation(dir) : owner->Orientation();
    const auto farFrom = [](const Agent& agent, Vector3 point) {
        return (agent.FeetPosition() - point).magnitude() > agent.BodyRadius;
    };
    while ((owner = kept.Get()) && owner->IsAliving() && farFrom(*owner, goal) &&
           (!FirstTarget() || farFrom(*owner, FirstTarget()->FeetPosition()))) {
        const Vector3 feet = owner->FeetPosition();
        // At 60 frames per second this is 0.25, a quarter of the remaining way per frame, so the
        // sprint slows as it nears the goal. The cap of 1 keeps a long frame from overshooting.
        const float t = std::clamp(kSprintLerp * GameHelper::deltaTime(), 0.0f, 1.0f);
        const Vector3 step = (goal - feet) * t;
        const float stepLength = step.magnitude();
        Vector3 next = feet + step;
        bool broken = false;
        engine::RaycastHit hit;
        // The sphere's centre sits its own radius plus 0.5 above the feet, so its underside passes
        // 0.5 over the ground. The length test comes first, as the direction is divided by it.
        if (stepLength > 0 &&
            engine::Physics::SphereCast(feet + Vector3::up * (owner->BodyRadius + 0.5f), owner->BodyRadius,
                                        step / stepLength, hit, stepLength, GameHelper::SceneAndActorLayerMasks,
                                        engine::QueryTriggerInteraction::Ignore)) {
            // Blocked: stop short of the obstacle, or stay when it is already that near; either way the
            // sprint is over (a sprint held at the obstacle would never end).
            next = hit.distance >= kSprintGap ? feet + (step / stepLength) * (hit.distance - kSprintGap) : feet;
            broken = true;
        }
        owner->SetPosition(next);
        owner->SetTarget(goal, 0);
        owner->transform()->SetRotation(Quaternion::Slerp(owner->transform()->rotation(), sprintRotation, t));
        if (broken) break;
        co_await engine::WaitForNextFrame();
    }
    if (Holder) Holder->PlayAnimReturnDuration(FireAnimKey(), 2);
    co_await engine::WaitForSeconds(0.5f);
}

// The owner is looked up only after the animation. Its movement target is set to the same point,
// so no earlier destination remains.
engine::Routine BulletAgent::DoTeleport(Vector3 targetPosition, float animLength) {
    if (animLength > 0) co_await engine::WaitForSeconds(animLength);
    if (Agent* owner = Owner.Get()) {
        owner->SetPosition(targetPosition);
        owner->SetTarget(targetPosition, 0);
    }
}

// Only a summon from death passes on the owner's grade; otherwise the actors are Normal.
engine::Routine BulletAgent::DoSummon(float animLength, bool fromDeath, int masterId) {
    // The grade is the owner's at the burst; a dead owner's object may be reused by the time it is read.
    const EnemyGrade grade = fromDeath && Owner ? Owner->EnemyGrade : EnemyGrade::Normal;
    if (animLength > 0) co_await engine::WaitForSeconds(animLength);
    SpawnActor(grade, masterId);
}

void BulletAgent::SpawnActor(EnemyGrade grade, int masterId) {
    const Agent* owner = Owner.Get();
    if (!owner) return;
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    if (summonFX && manager) manager->GameFxSpawner(summonFX.Get(), owner->FeetPosition(), Quaternion::identity, 2.0f);
    if (!Info || !Info->SummonIds || Info->SummonIds->empty()) {
        engine::Debug::LogWarning("SpawnActor: weapon " + std::to_string(Info ? Info->ID : Id) + " has no SummonIds");
        return;
    }
    for (const int id : *Info->SummonIds) {
        // Flattening a point on the sphere shortens it, so actors appear anywhere from the owner's
        // feet up to its body radius plus 0.5 away.
        const Vector3 point = owner->FeetPosition() + Flat(engine::Random::onUnitSphere() * (owner->BodyRadius + 0.5f));
        GameWorld::AddAgentToWorld(id, point, owner->Orientation(), owner->GroupId, grade, true, masterId, -1, {});
        if (summonSpwanFX && manager) manager->GameFxSpawner(summonSpwanFX.Get(), point, Quaternion::identity, 2.0f);
        // Fetched again after each actor added, so the loop stops if the owner has gone.
        owner = Owner.Get();
        if (!owner) return;
    }
}

engine::Routine BulletAgent::OnFirePreview(float duration, int count) {
    co_await engine::WaitForNextFrame();
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    if (firePreview && manager && originPositions && originRotations) {
        const float statArea = Owner && Owner->StatsInfo ? Owner->StatsInfo->area : 1.0f;
        // A count above the stored origins shows only as many markers as there are positions. Both
        // lists are read with the same index, so the rotations must be at least as many.
        const int shown = std::min(count, static_cast<int>(originPositions->size()));
        for (int i = 0; i < shown; ++i) {
            const auto at = static_cast<std::size_t>(i);
            engine::GameObject* marker =
                manager->GameFxSpawner(firePreview.Get(), (*originPositions)[at], (*originRotations)[at], duration + 1);
            if (marker && !isIgnoreScale) {
                marker->transform()->SetLocalScale(Vector3::one * ((Info ? Info->area : 1.0f) * statArea));
            }
        }
    }
    float elapsed = 0;
    if (isBulletOneTarget && Owner && currentFeetPositions && !currentFeetPositions->empty()) {
        elapsed = 0.1f;
        co_await DoAim(Flat((*currentFeetPositions)[0] - Owner->FeetPosition()), 0, 0.1f);
    }
    if (duration > 0) {
        // The 0.1 s meant for the turn comes off the wait, which is then capped at 1 s: a duration
        // of 0.8 waits 0.7 after a turn, a duration of 3 waits 1.
        const float wait = std::clamp(duration - elapsed, 0.0f, 1.0f);
        if (wait > 0) co_await engine::WaitForSeconds(wait);
    }
}
