// A weapon's targets: choosing the target of each bullet index by the weapon's mode, the target
// areas of area weapons, and turning the holder, its aim object and the launcher towards the aim.

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/weapon/BulletTargetArea.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/server/GameHelper.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Decides where each bullet index is aimed and turns the holder's side to match. SearchTarget
// writes its choice into currentTargets and the body and feet positions, which InitTargetPositions
// must have sized before. UpdateTargetAim is the entry for a shot: it sets a direction and a
// default point ahead, waits for a usable target, then passes it to UpdateControllerAim or,
// without a controller, to UpdateAim. Both turn the owner through DoAim, which spreads the turn
// over fixed steps. currentDir is shared by all of this.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Targets are kept across waits as component references, so the interface pointer is cast across;
// null, or a target that is no component, gives null.
engine::Component* AsComponent(IDamageable* damageable) { return dynamic_cast<engine::Component*>(damageable); }

// The way back from a kept reference: a component that has gone gives null, which callers read as
// no target.
IDamageable* AsDamageable(const engine::Ref<engine::Component>& component) {
    return dynamic_cast<IDamageable*>(component.Get());
}

// Auto-aim is on, or there is no battle to ask.
bool AutoAimOrNoBattle() { return !GameWorld::Instance() || GameWorld::IsAUTOAim(); }

// Halves to even, as the quantised random offsets are rounded.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

bool BulletAgent::IsManualAim() const { return IsRealMainWeapon && (!GameWorld::Instance() || !GameWorld::IsAUTOAim()); }

// The weapon's own radius wins when positive, then the owner's; without either it is 0.
float BulletAgent::TargetSearchRadius() const {
    if (Info && Info->SearchRadius > 0) return Info->SearchRadius;
    return Owner ? Owner->AttackMaxRadius : 0.0f;
}

// A base of 4 with a stat of 1.5 and an area of 1.2 reaches 7.2. IsTargetFireInRadius takes 0 as
// no limit.
float BulletAgent::AttackRadius() const {
    if (!Info) return 0;
    const float stat = Owner && Owner->StatsInfo ? Owner->StatsInfo->area : 1.0f;
    return Info->AttackRadius * stat * Info->area;
}

// Requires that the target and position lists exist and hold index at. When nothing is found, the
// positions keep their earlier values, such as the point ahead set by UpdateTargetAim.
void BulletAgent::SearchTarget(std::size_t at) {
    auto& targets = *currentTargets;
    Agent* holder = Holder.Get();
    Agent* owner = Owner.Get();
    // Bullets that spawn around aroundRoot take their direction from it, so the searches below
    // must leave currentDir alone.
    const bool steered = spawnByAroundRoot && aroundRoot;
    auto store = [&](IDamageable* target) {
        (*currentBodyPositions)[at] = target->BodyPosition();
        (*currentFeetPositions)[at] = target->FeetPosition();
    };
    switch (targetType) {
        case ::TargetType::None:
            return;
        case ::TargetType::Nearest:
        case ::TargetType::Farthest: {
            if (!holder || !owner) return;
            const Vector3 feet = holder->FeetPosition();
            Agent* found = targetType == ::TargetType::Nearest
                               ? AgentUtils::FindClosestetTarget(feet, TargetSearchRadius(), GameHelper::ActorLayerMask,
                                                                 owner->IgnoreGroupId(), {}, holder->Forward())
                               : AgentUtils::FindFarthestActor(feet, TargetSearchRadius(), GameHelper::ActorLayerMask,
                                                               owner->IgnoreGroupId(), {});
            // Stored even when null, so an old target does not stay in the slot after a search
            // that found nothing.
            targets[at] = found;
            if (!found) return;
            // Flattened, so a difference in height does not tilt the shot.
            if (!steered) currentDir = Flat(found->FeetPosition() - transform()->position()).normalized();
            store(found);
            return;
        }
        case ::TargetType::Area: {
            // Indices wrap around: with 3 fire points, index 4 uses point 1. The areas are shared
            // out in the same way.
            if (!firePoints.empty()) firePoint = firePoints[at % firePoints.size()];
            if (!bulletTargetAreas || bulletTargetAreas->empty()) return;
            engine::GameObject* object = (*bulletTargetAreas)[at % bulletTargetAreas->size()].Get();
            const BulletTargetArea* area = object ? object->GetComponent<BulletTargetArea>() : nullptr;
            if (!area) return;
            // A random point in the sphere, laid flat, falls within the area's circle.
            const Vector3 p = Flat(engine::Random::insideUnitSphere() * area->AreaRadius());
            const Vector3 point = object->transform()->position() + p;
            (*currentBodyPositions)[at] = point;
            (*currentFeetPositions)[at] = point;
            const Vector3 from = firePoint ? firePoint->position() : transform()->position();
            // Not flattened, unlike the modes that aim at an actor: the shot goes from the fire
            // point to the ground point, up or down as needed.
            if (!steered) currentDir = (point - from).normalized();
            return;
        }
        case ::TargetType::Random: {
            if (!holder || !owner) return;
            IDamageable* current = targets[at];
            // A target that still lives is kept; only the random offset is drawn anew for it.
            if (!current || !current->IsAliving()) {
                current = nullptr;
                // The pool is filled only when empty and drawn from without putting back. With 3
                // enemies in range and 5 bullets, indices 0 to 2 take one each; at index 3 the new
                // search drops all three again, so 3 and 4 get no target.
                if (cacheTargets.empty()) {
                    if (std::vector<Agent*>* found =
                            AgentUtils::FindTargetsWithinSphere(holder->FeetPosition(), TargetSearchRadius(),
                                                                GameHelper::ActorLayerMask, owner->IgnoreGroupId(),
                                                                minTargetRadius)) {
                        // The targets of the earlier indices are not drawn again in this shot.
                        for (std::size_t k = 0; k < at; ++k) {
                            const IDamageable* earlier = targets[k];
                            if (!earlier) continue;
                            auto same = std::find_if(found->begin(), found->end(), [&](const Agent* candidate) {
                                return candidate && candidate->UniqueId == earlier->UniqueId;
                            });
                            if (same != found->end()) found->erase(same);
                        }
                        for (Agent* candidate : *found) {
                            if (candidate) cacheTargets.emplace_back(candidate);
                        }
                    }
                }
                // Candidates gone since they were cached are passed over.
                while (!cacheTargets.empty() && !current) {
                    const int drawn = engine::Random::Range(0, static_cast<int>(cacheTargets.size()));
                    Agent* candidate = cacheTargets[static_cast<std::size_t>(drawn)].Get();
                    cacheTargets.erase(cacheTargets.begin() + drawn);
                    if (!candidate) continue;
                    current = candidate;
                    targets[at] = candidate;
                    if (!steered) currentDir = Flat(candidate->FeetPosition() - transform()->position()).normalized();
                    store(candidate);
                }
            }
            if (!current) return;
            // A weapon without an attack radius scatters over its search radius instead.
            const float r = AttackRadius() > 0 ? AttackRadius() : TargetSearchRadius();
            const Vector3 offset =
                RandomTargetOffset(engine::Random::onUnitSphere(), r, std::max(holder->BodyRadius, minTargetRadius));
            if (isOriginAtTarget) targetOffset = offset;
            (*currentBodyPositions)[at] = owner->BodyPosition() + offset;
            (*currentFeetPositions)[at] = owner->FeetPosition() + offset;
            return;
        }
    }
}

Vector3 BulletAgent::RandomTargetOffset(Vector3 unitPoint, float r, float least) {
    // Snaps each axis to steps of 0.2 before scaling: x 0.33 becomes 1.65, rounds to 2 and gives
    // 0.4; z 0.52 becomes 2.6, rounds to 3 and gives 0.6. With r = 5 the offset is (2, 0, 3).
    Vector3 offset(RoundHalfEven(unitPoint.x * 100 / 20) / 5, 0, RoundHalfEven(unitPoint.z * 100 / 20) / 5);
    offset = offset * r;
    const float length = offset.magnitude();
    // Too short an offset is pushed out along its own direction: a length of 0.5 with a least of 1
    // is doubled. An offset that snapped to zero has no direction, so forward is used.
    if (length < least) offset = length > 0 ? offset * (least / length) : Vector3::forward * least;
    return offset;
}

bool BulletAgent::IsTargetFireInRadius(float attackRadius) const {
    const IDamageable* target = FirstTarget();
    if (!target) return false;
    if (attackRadius > 0 && isTargetFire && Owner) {
        // Measured between the bodies' edges: centres 5 apart with radii 0.5 and 1 leave a gap of
        // 3.5. Without a positive radius or isTargetFire, having a target is enough.
        const float gap = (target->FeetPosition() - Owner->FeetPosition()).magnitude() - (target->BodyRadius + Owner->BodyRadius);
        return gap <= attackRadius;
    }
    return true;
}

void BulletAgent::ActiveTargetAreas() {
    if (targetType != ::TargetType::Area || bulletTargetAreaPrefabs.empty()) return;
    const std::size_t slots = bulletTargetAreaPrefabs.size();
    // One empty slot per prefab, so that slot and prefab share an index.
    if (!bulletTargetAreas) bulletTargetAreas.emplace(slots);
    const Vector3 offset = transform()->forward() * bulletTargetAreaOffset;
    const float statSpeed = Owner && Owner->StatsInfo ? Owner->StatsInfo->speed : 1.0f;
    const float speed = bulletTargetAreaSpeed * (statSpeed * (Info ? Info->speed : 1.0f));
    for (std::size_t j = 0; j < slots; ++j) {
        engine::Ref<engine::GameObject>& slot = (*bulletTargetAreas)[j];
        // A filled slot is shown again rather than built again, so its area keeps the speed and
        // offset it was last given.
        if (slot) {
            slot->SetActive(true);
            if (auto* area = slot->GetComponent<BulletTargetArea>()) area->FadeIn();
            continue;
        }
        const engine::GameObject* prefab = bulletTargetAreaPrefabs[j].Get();
        if (!prefab) continue;
        // Spreads the areas evenly around the weapon: 3 slots stand at 0, 120 and 240 degrees.
        const float turn = 360.0f / static_cast<float>(slots) * static_cast<float>(j);
        const Vector3 position = transform()->position() + Quaternion::AngleAxis(turn, Vector3::up) * offset;
        engine::GameObject* made = engine::Object::Instantiate(prefab, position, transform()->rotation());
        if (!made) continue;
        auto* area = made->GetComponent<BulletTargetArea>();
        if (!area) area = made->AddComponent<BulletTargetArea>();
        // Every second area gets the negated speed.
        area->Init(Owner.Get(), j % 2 == 1 ? -speed : speed, offset, bulletTargetAreaRadius);
        slot = made;
    }
}

// The first source that applies wins: the controller's manual aim, the root the bullets spawn
// around, the movement, the holder's facing, and last the direction already held. Their order is
// the priority, so moving a line changes which one steers.
Vector3 BulletAgent::AimedDirection(Vector3 moveDir) const {
    // Runs every physics step of a weapon waiting without a target: the holder is looked up only
    // where an answer needs it.
    const bool manualHopeless = IsRealMainWeapon && MenuContext::IsPresent() &&
                                MenuContext::Category() == MapCategory::Hopeless &&
                                !(GameWorld::Instance() && GameWorld::IsAUTOAim());
    if (manualHopeless) {
        const Agent* holder = Holder.Get();
        const AgentController* controller = holder ? holder->Controller() : nullptr;
        if (controller) return controller->AimDirection;
    }
    if (spawnByAroundRoot && aroundRoot) return aroundRoot->forward();
    if (moveDir != Vector3::zero) return moveDir;
    if (const Agent* holder = Holder.Get()) return HolderTransform(*holder)->rotation() * Vector3::forward;
    return currentDir;
}

const engine::Transform* BulletAgent::HolderTransform(const Agent& holder) const {
    // The cache is keyed on the handle in Holder, not on the argument, so callers must pass the
    // agent that Holder refers to. A new holder has another handle and refreshes it.
    if (aimHolderTransform_ && aimHolderOf_ == Holder.handle()) return aimHolderTransform_;
    aimHolderOf_ = Holder.handle();
    aimHolderTransform_ = holder.transform();
    return aimHolderTransform_;
}

engine::Routine BulletAgent::UpdateTargetAim(Vector3 moveDir, float repeatWait, bool fastRotate) {
    Agent* holder = Holder.Get();
    AgentController* controller = holder ? holder->Controller() : nullptr;
    currentDir = AimedDirection(moveDir);
    targetOffset = Vector3::zero;
    startPos = firePoint ? firePoint->position() : transform()->position();
    // Such a weapon only has its controller turned towards the current aim target; no target is
    // searched and no position is written here.
    if (!isBulletOneTarget) {
        if (controller && IsMainWeapon() && controller->AimTarget && AutoAimOrNoBattle()) {
            if (IDamageable* aimed = AsDamageable(controller->AimTarget)) {
                controller->AimToPosition(this, aimed->BodyPosition(), false);
                if (fastRotate) co_await DoAim(controller->AimDirection, 30, 0.5f);
            }
        }
        // Emptied at the end of each aim, so the next shot draws from candidates searched anew.
        cacheTargets.clear();
        co_return;
    }
    // At least one entry even for a burst of no bullets, because index 0 is written right below.
    InitTargetPositions(std::max(timing.count, 1));
    (*currentBodyPositions)[0] = startPos + currentDir * aimDistance;
    (*currentFeetPositions)[0] = startPos + currentDir * aimDistance;
    const float attackRadius = AttackRadius();
    UpdateTarget(0);
    while (true) {
        // A weapon that does not need a target passes at once. One that does stays in this loop
        // without a time limit, searching again each round, until a target is in range.
        if (!IsTargetFire() || IsTargetFireInRadius(attackRadius)) {
            holder = Holder.Get();
            if (holder && holder->Controller()) {
                co_await UpdateControllerAim(FirstTarget(), fastRotate);
            } else {
                co_await UpdateAim(FirstTarget());
            }
            cacheTargets.clear();
            co_return;
        }
        UpdateTarget(0);
        // A wait of zero or less means one try per frame.
        if (repeatWait > 0) {
            co_await engine::WaitForSeconds(repeatWait);
        } else {
            co_await engine::WaitForNextFrame();
        }
    }
}

engine::Routine BulletAgent::UpdateControllerAim(IDamageable* target, bool fastRotate) {
    // The turn below takes many steps and the raw pointer may not survive it, so the target is
    // kept as a reference and cast back afterwards.
    const engine::Ref<engine::Component> kept = AsComponent(target);
    Agent* holder = Holder.Get();
    AgentController* controller = holder ? holder->Controller() : nullptr;
    // The turn happens only when the target changes. A null target is stored as well, which clears
    // the controller's aim.
    if (controller && IsMainWeapon() && controller->AimTarget.Get() != kept.Get()) {
        controller->AimTarget = kept;
        if (target && AutoAimOrNoBattle()) {
            controller->AimToPosition(this, target->BodyPosition(), false);
            // Turns of less than 30 degrees are skipped by DoAim unless the controller faces its
            // movement.
            if (fastRotate) co_await DoAim(controller->AimDirection, 30, 0.5f);
        }
    }
    // The target may have gone during the turn.
    target = AsDamageable(kept);
    if (launcher && target && Owner) {
        // The launcher snaps to the target at once, and only on the ground plane.
        const Vector3 dir = Flat(target->FeetPosition() - Owner->FeetPosition());
        if (dir != Vector3::zero) launcher->SetRotation(Quaternion::LookRotation(dir));
    }
}

engine::Routine BulletAgent::UpdateAim(IDamageable* target) {
    Agent* owner = Owner.Get();
    if (!owner) co_return;
    // Worked out before the turn and reused after it, so the target is not touched once a wait has
    // passed. Without a target nothing is turned gradually; launcher and aim object just line up
    // with the owner.
    const Vector3 dir = target ? Flat(target->FeetPosition() - owner->FeetPosition()) : Flat(owner->Forward());
    if (target) co_await DoAim(dir, 0, 0.5f);
    owner = Owner.Get();
    if (dir == Vector3::zero) co_return;
    const Quaternion look = Quaternion::LookRotation(dir);
    if (launcher) launcher->SetRotation(look);
    if (owner && owner->AimObj) owner->AimObj->SetRotation(look);
}

// Turns the owner's aim object, or the owner itself when it has none, towards a direction on the
// ground plane. Callers that await it are held for the whole turn.
engine::Routine BulletAgent::DoAim(Vector3 direction, float minAngle, float duration) {
    if (direction == Vector3::zero) co_return;
    Agent* owner = Owner.Get();
    if (!owner) co_return;
    // Held as a reference, so the loop notices when the turned object goes between steps.
    engine::Ref<engine::Transform> turned = owner->AimObj ? owner->AimObj.Get() : owner->transform();
    const Vector3 goalDir = Flat(direction);
    if (goalDir == Vector3::zero) co_return;
    const float angle = Vector3::Angle(Flat(turned->forward()), direction.normalized());
    const AgentController* controller = owner->Controller();
    const bool facesMove = controller && controller->IsFaceMoveDir;
    // Small corrections are not worth a turn: with a minimum of 30, a difference of 20 returns at
    // once. A controller that faces its movement is turned in any case, as its facing may follow
    // the move instead of the aim.
    if (angle < minAngle && !facesMove) co_return;
    const Quaternion goal = Quaternion::LookRotation(goalDir);
    const float step = engine::Time::fixedDeltaTime();
    // A duration of a whole number of steps counts that many, float noise aside.
    const int n = step > 0 ? std::max(1, static_cast<int>(std::ceil(duration / step - 1e-4f))) : 1;
    // A turn of 90 degrees in 0.5 s at steps of 0.02 s takes 25 steps of 3.6 degrees.
    const float stepAngle = angle / static_cast<float>(n);
    // The first turn comes before the first wait, and with k running up to n the routine lasts n +
    // 1 steps.
    for (int k = 0; k <= n; ++k) {
        if (!turned) co_return;
        turned->SetRotation(Quaternion::RotateTowards(turned->rotation(), goal, stepAngle));
        co_await engine::WaitForFixedUpdate();
    }
    // The step angle was measured on the ground plane, so a tilted object may not be there yet;
    // this sets the exact goal.
    if (turned) turned->SetRotation(goal);
}
