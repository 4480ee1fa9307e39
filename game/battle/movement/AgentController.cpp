/*
 * Moves, turns and aims an actor, and keeps a trail of where its feet were. Update samples the
 * trail and then runs the animator step; LateUpdate moves avatars outside a battle, poses the aim
 * and tilts the body toward the camera. MoveUpdate lets UpdateMoveState settle the facing, then
 * hands the step to MoveRidden or MoveWalker. The move direction, aim point and shooting flags are
 * shared with the animator step. PrepareAsleep, OnEnable and OnDestroy look after one map from
 * animators to controllers and one event subscription.
 */
#include "game/battle/movement/AgentController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/movement/Agents.h"
#include "game/battle/movement/Util.h"
#include "game/core/PhysicsExtensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Names already warned about in Awake; the registered callback empties the set so that warnings
// can appear again.
std::unordered_set<std::string> unanimatedNames;
[[maybe_unused]] const bool unanimatedRegistered =
    StaticsRegistry::Register("AgentController", [] { unanimatedNames.clear(); });

float Now() { return GameHelper::GameTime(); }

// The trail point moves only this far apart and this often.
constexpr float kTrailInterval = 0.25f;
constexpr float kTrailDistance = 0.5f;
// A ram on the same enemy within this time knocks it back instead of hurting it.
constexpr float kRamInterval = 0.5f;
// Moves stop this short of what they hit.
constexpr float kSkin = 0.1f;
constexpr float kDegToRad = 0.0174532924f;

// The controller last enabled on each animator. It speaks for the animator while it is on, so a
// switch-off leaves the entry as it is (and touches nothing of the controller's own).
std::unordered_map<const engine::Animator*, engine::Ref<AgentController>>& AnimatorToMotorMap() {
    static std::unordered_map<const engine::Animator*, engine::Ref<AgentController>> map;
    return map;
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

}  // namespace

// Gives null for an animator never filed, for an entry whose controller is gone, and for a
// controller that is switched off.
AgentController* AgentController::ForAnimator(const engine::Animator* animator) {
    auto& map = AnimatorToMotorMap();
    const auto found = map.find(animator);
    if (found == map.end()) return nullptr;
    AgentController* filed = found->second.Get();
    return filed && filed->isActiveAndEnabled() ? filed : nullptr;
}

Agent* AgentController::owner() const { return owner_.Get(); }

void AgentController::Awake() {
    owner_ = GetComponent<Agent>();
    animator_ = GetComponent<engine::Animator>();
    const Agent* owner = owner_.Get();
    // Both trail points start at the feet, so the first sample waits until the actor has moved far
    // enough.
    LastPosition = lastUpdatePosition = owner ? owner->FeetPosition() : transform()->position();
    aimReference = WeaponR;
    aimPose.Wake(*gameObject(), animator_.Get(), WeaponR.Get());
    // Once per object name: a pool's clones share one, and a spawn wave would repeat it for each.
    if (!animator_ && unanimatedNames.insert(gameObject()->name).second) {
        engine::Debug::LogWarning("AgentController on '" + gameObject()->name +
                                  "' has no animator: its animation steps do nothing");
    }
    if (engine::Animator* anim = animator_.Get()) {
        weaponActionsLayer = anim->GetLayerIndex("WeaponActions");
        partialActionsLayer = anim->GetLayerIndex("PartialActions");
        // Kept as the base for ToBattle and the battle overrides. An animator without a controller
        // does not overwrite a value set beforehand.
        if (anim->runtimeAnimatorController()) defaultAnimatorController = anim->runtimeAnimatorController();
    }
}

void AgentController::Start() {
    if (engine::Animator* anim = animator_.Get()) anim->SetBool("Dead", false);
    aimPose.TakeBones(animator_.Get());
    const Agent* owner = owner_.Get();
    const Vector3 body = owner ? owner->BodyPosition() : transform()->position();
    // A point straight ahead, so that the smoothing in UpdateMoveState has a sensible place to
    // start from.
    AimPosition = body + transform()->forward() * StaticDatas::DefaultAimDistance;
}

void AgentController::OnEnable() {
    engine::Animator* anim = animator_.Get();
    if (!anim) return;
    // If several controllers use one animator, the one enabled last wins.
    AnimatorToMotorMap()[anim] = this;
    filedAnimator_ = anim;
    Subscribe(*anim);
}

void AgentController::Subscribe(engine::Animator& anim) {
    // One subscription for the controller's life, heard only while enabled: a pooled actor's spawns add none.
    if (animationEventToken_) return;
    // The handler captures a Ref and not the bare pointer, so an event that arrives after the
    // controller's end finds nothing and is dropped.
    const engine::Ref<AgentController> self(this);
    animationEventToken_ = anim.onAnimationEvent.Add([self](const engine::AnimationEvent& event) {
        if (AgentController* live = self.Get(); live && live->isActiveAndEnabled()) live->OnAnimationEvent(event);
    });
}

// Does ahead of time the work that the first enabling would do: the aim pose, the map entry and
// the subscription. The animator is looked up afresh because animator_ is not set until Awake.
// OnEnable and Subscribe cope with finding this done.
void AgentController::PrepareAsleep() {
    engine::Animator* anim = GetComponent<engine::Animator>();
    aimPose.Prepare(*gameObject(), anim);
    if (!anim) return;
    // An empty entry reads as no controller until OnEnable files this one; filed, it goes with it.
    AnimatorToMotorMap().try_emplace(anim);
    filedAnimator_ = anim;
    Subscribe(*anim);
}

void AgentController::OnDestroy() {
    if (engine::Animator* anim = animator_.Get(); anim && animationEventToken_) {
        anim->onAnimationEvent.Remove(animationEventToken_);
    }
    animationEventToken_ = 0;
    // The animator itself may be gone by now, so the stored pointer serves as a key for the lookup
    // and is not dereferenced. An entry that another enabled controller has taken over is left in
    // place.
    if (filedAnimator_) {
        auto& map = AnimatorToMotorMap();
        const auto found = map.find(filedAnimator_);
        // Ours, or one that reads as empty (its controller gone or switched off).
        if (found != map.end()) {
            const AgentController* filed = found->second.Get();
            if (filed == this || !filed || !filed->isActiveAndEnabled()) map.erase(found);
        }
        filedAnimator_ = nullptr;
    }
    // The actor reading this direction reads none from now on.
    if (movesWake_) *movesWake_ = 1;
}

// References into the source's hierarchy are turned into those of the copy; unmapped, the copy
// would pose the bones of its source.
void AgentController::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    WeaponR = map.Remap(WeaponR);
    WeaponL = map.Remap(WeaponL);
    FootL = map.Remap(FootL);
    FootR = map.Remap(FootR);
    handIKTarget = map.Remap(handIKTarget);
    aimTarget = map.Remap(aimTarget);
    leftHandTarget = map.Remap(leftHandTarget);
    rightHandTarget = map.Remap(rightHandTarget);
    stack = map.Remap(stack);
    Audio = map.Remap(Audio);
    // What a live source had filed or rammed is not the copy's.
    filedAnimator_ = nullptr;
    // With the source's token, the copy would take itself for subscribed and never hear its own
    // animator.
    animationEventToken_ = 0;
    hitAgents.clear();
}

// Hands the runtime plain functions for the two per-frame calls, together with the byte offset of
// the fields that those calls read first.
AgentController::AgentController() {
    // The frame's fields' place, from the base the runtime holds.
    static const std::uint16_t hot = static_cast<std::uint16_t>(
        reinterpret_cast<const char*>(&lastUpatePositionTime) -
        reinterpret_cast<const char*>(static_cast<engine::MonoBehaviour*>(this)));
    UseDirectCalls<AgentController>({.update = &DirectUpdate, .lateUpdate = &DirectLateUpdate, .hot = hot});
}

// The qualified call skips virtual dispatch, so an override of Update in a derived class is not
// reached this way; the same holds for DirectLateUpdate.
void AgentController::DirectUpdate(engine::MonoBehaviour& script) {
    static_cast<AgentController&>(script).AgentController::Update();
}

void AgentController::DirectLateUpdate(engine::MonoBehaviour& script) {
    static_cast<AgentController&>(script).AgentController::LateUpdate();
}

void AgentController::Update() {
    if (TrailSampleMayBeDue()) UpdateLastPosition();
    // An empty handle has no animator to drive; a stale one is caught by the step itself.
    if (!isShow && animator_.handle().slot != 0) AnimatorUpdate();
}

void AgentController::LateUpdate() {
    // Avatars in screens move themselves; in a battle the hero's per-frame rules move the hero.
    if (!GameWorld::Instance()) MoveUpdate();
    if (LastMainWeapon.handle().slot != 0) {
        if (BulletAgent* weapon = LastMainWeapon.Get(); weapon && weapon->IsShootWeapon()) UpdateAim();
    }
    if (StaticDatas::IsOpenSlopeToCamera && StaticDatas::SlopeToCameraAngle != 0 && !isShow && GameWorld::Instance()) {
        SlopeToCamera();
    }
}

// The rare steps stay out of line: the frame's common path then saves no registers for them.
[[gnu::noinline]] void AgentController::UpdateAim() {
    aimPose.UpdateAimBehaviour({alignRightHandToAim, alignRightUpperArmToAim, recoilUp, maxAimAngle, smoothArmIKRotation,
                                ikRotationOffsetR, ikPositionOffsetR, ikRotationOffsetL, ikPositionOffsetL, headTrackOffset,
                                isShow, IsCarrying(), IsAiming, isShooting, IsAnimReloading, AimPosition, aimTarget.Get(),
                                handIKTarget.Get(), WeaponR.Get(), WeaponL.Get()},
                               animator_.Get());
}

[[gnu::noinline]] void AgentController::SlopeToCamera() {
    engine::Transform* self = transform();
    const Quaternion sloped =
        GameHelper::SlopeToCamera(self->position(), self->rotation(), static_cast<float>(StaticDatas::SlopeToCameraAngle));
    // Covers a share of the remaining tilt in each frame instead of snapping to it.
    self->SetRotation(Quaternion::Slerp(self->rotation(), sloped, StaticDatas::SlopeToCameraSpeed * engine::Time::deltaTime()));
}

bool AgentController::TrailSampleMayBeDue() const {
    // The controller's own clock first: the owner is looked up only when a sample may be due. While
    // the owner's feet are here and no transform changed since they were found too near, the answer
    // stands.
    if (Now() - lastUpatePositionTime <= kTrailInterval) return false;
    const bool feetHere = OwnerFeetHere();
    // An equal count means that no transform has changed since the feet were found too near, so
    // measuring again would give the same result. When the owner's state has to be asked, the
    // sample is always tried.
    return !feetHere || ownTransform_.nearAt != engine::Transform::ChangeCount();
}

// Keeps two points: the latest sample and, in LastPosition, the one before it. Feet going from x =
// 0 to 0.6 and then 1.2 leave LastPosition at 0.6, so it trails the actor by at least one sample.
[[gnu::noinline]] void AgentController::UpdateLastPosition() {
    Vector3 feet;
    const bool feetHere = OwnerFeetHere();
    if (feetHere) {
        // The owner lives and its feet are here: what FeetPosition would give, without the owner.
        if (!ownTransform_.transform) ownTransform_.transform = transform();
        feet = ownTransform_.transform->position();
    } else {
        ownTransform_.nearAt = 0;
        const Agent* owner = owner_.Get();
        if (!owner || !owner->IsAliving()) return;
        feet = owner->FeetPosition();
    }
    if (Vector3::Distance(feet, lastUpdatePosition) <= kTrailDistance) {
        // The sample time is not renewed here, so the test is repeated as soon as something moves
        // and does not wait another interval. The mark is set only when the feet were read from
        // the own transform.
        if (feetHere) ownTransform_.nearAt = engine::Transform::ChangeCount();
        return;
    }
    ownTransform_.nearAt = 0;
    LastPosition = lastUpdatePosition;
    lastUpdatePosition = feet;
    lastUpatePositionTime = Now();
}

void AgentController::Init() {
    Capacity = baseCapacity;
    ResetWeaponWeight();
}

void AgentController::Reset() { ResetWeaponWeight(); }

void AgentController::SetIsFiring(bool value) {
    // Only the change from not shooting to shooting stamps the time; holding fire does not renew
    // it. The firing flag and the settled test both count from this moment.
    if (value && !isShooting) lastShootTime = Now();
    isShooting = value;
}

Vector3 AgentController::CalcDesiredVelocity() const { return CalcDesiredVelocity(owner_.Get()); }

Vector3 AgentController::CalcDesiredVelocity(const Agent* owner) const {
    // Takes the base speed from the info, while MoveUpdate steps with the owner's Speed(). Without
    // owner or info the factor is 1, so the velocity is the bare direction.
    const float speed = owner && owner->Info() ? owner->Info()->Speed : 1.0f;
    return moveDir_ * speed;
}

void AgentController::MoveUpdate() {
    Agent* owner = owner_.Get();
    if (!owner) return;
    if (const ::ChangeAgentController* change = owner->ChangeAgentController.Get()) {
        const Agent* avatar = change->ChangeAgent.Get();
        // An avatar in an attack made standing holds the actor in place, facing included.
        if (avatar && avatar->IsAttacking && avatar->IsStandAttack) return;
    }
    // Comes before the test for a zero direction, so that an actor standing still goes on aiming
    // and turning.
    UpdateMoveState();
    if (moveDir_ == Vector3::zero) return;
    const Vector3 step = moveDir_ * owner->Speed() * GameHelper::deltaTime();

    ::MountController* mount = owner->MountController().Get();
    // A widget mount does not carry its rider: the actor moves as a walker and the widget is not
    // moved here.
    const bool riding = mount && !mount->IsWidget;
    engine::Transform* moved = riding ? mount->transform() : transform();
    if (riding) {
        MoveRidden(moved, step);
    } else {
        MoveWalker(moved, step);
    }
    // The rider may have left the mount during the ram.
    owner = owner_.Get();
    if (!owner) return;
    // The mount is asked for again, since a ram can end the ride within this call. Without a mount
    // no turn happens here, and the facing from UpdateMoveState stands.
    if (::MountController* still = owner->MountController().Get()) {
        engine::Transform* turned = still->IsWidget ? transform() : still->transform();
        // With a turn speed of 10 and a frame of 0.02 s, a fifth of the remaining turn is made;
        // the clamp keeps a long frame from overshooting.
        const float t = Mathf::Clamp01(GameHelper::deltaTime() * owner->TurnSpeed);
        turned->SetRotation(Quaternion::Lerp(turned->rotation(), Quaternion::LookRotation(moveDir_), t));
    }
    if (owner->IsPlayer()) {
        BattleConditions::Count(SurvivalCompleteType::MoveDistance, -1, step.magnitude(), QuestsOperator::Add);
    }
}

// Sweeps the mount's own collider along the step. Enemies on the way are rammed and passed, other
// actors and shields are passed, and the first other obstacle ends the move just before it. A
// collider that is neither box nor sphere finds no hits, and the full step is taken.
void AgentController::MoveRidden(engine::Transform* moved, Vector3 step) {
    Agent* rider = owner_.Get();
    ::MountController* mount = rider->MountController().Get();
    const float length = step.magnitude();
    const Vector3 direction = step / length;
    const engine::Collider* collider = mount->Collider.Get();
    int count = 0;
    const std::span<engine::RaycastHit> hits = Util::Hits();
    constexpr auto ignoreTriggers = engine::QueryTriggerInteraction::Ignore;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        count = PhysicsExtensions::BoxCastNonAlloc(*box, direction, hits, length, GameHelper::SceneAndActorLayerMasks,
                                                   ignoreTriggers);
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
        count = PhysicsExtensions::SphereCastNonAlloc(*sphere, direction, hits, length,
                                                      GameHelper::SceneAndActorLayerMasks, ignoreTriggers);
    }
    // Nearest first, so enemies behind a wall are not rammed: the loop returns at the wall before
    // it reaches them.
    std::sort(hits.begin(), hits.begin() + count, PhysicsExtensions::ascendDistance);
    const engine::Transform* mountRoot = mount->transform();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        const engine::Collider* hitCollider = hit.collider();
        if (!hitCollider) continue;
        engine::GameObject* object = hitCollider->gameObject();
        // The mount's own body is not in its way.
        if (Util::InHiearchyOf(object->transform(), mountRoot)) continue;
        if (object->layer == GameHelper::ActorLayer) {
            Agent* other = Agents::Get(object);
            if (other && other->IsAliving() && other->GroupId != rider->GroupId && mount->Durability > 0) {
                Ram(*rider, *other, hit.point);
                if (!owner_ || rider->MountController().Get() != mount) return;  // broken: the ride ends here
            }
            // Actors never block a mount, whether friend, foe or dead.
            continue;
        }
        if (object->layer == GameHelper::ShieldLayer) continue;
        // No lower bound: a contact nearer than the skin pushes the mount back.
        moved->SetPosition(moved->position() + direction * (hit.distance - kSkin));
        return;
    }
    moved->SetPosition(moved->position() + step);
}

// The first ram on an enemy hurts it; further ones within the interval push it away. The time is
// stored only with the damage, so a push does not extend the interval: hurt at 10.0, pushed at
// 10.3, hurt again from 10.5.
void AgentController::Ram(Agent& rider, Agent& enemy, Vector3 hitPoint) {
    ::MountController* mount = rider.MountController().Get();
    const float now = Now();
    // Entries past the interval decide nothing any more; dropping them keeps the map to recent rams.
    std::erase_if(hitAgents, [now](const auto& entry) { return now - entry.second >= kRamInterval; });
    const auto last = hitAgents.find(enemy.UniqueId);
    if (last == hitAgents.end()) {
        const float power = mount->MountInfo ? mount->MountInfo->power : 0.0f;
        hitAgents[enemy.UniqueId] = now;
        // Damage is rounded up: attack 15 with power 0.5 gives 7.5 and so 8. A mount without info
        // has power 0 and deals 0.
        enemy.OnHurt(&rider, std::ceil(mount->Attack() * power), hitPoint, moveDir_, true, true);
    } else {
        enemy.ToKnockback(moveDir_ * rider.Speed() * 2);
    }
    // A push costs durability just as a hit does. At zero the rider is unbound at once, which
    // MoveRidden checks for after each ram.
    mount->Durability -= 1;
    if (mount->Durability <= 0) rider.UnbindCarrier();
}

// Unlike a mount, a walker is stopped by the scene layers alone and passes through actors.
void AgentController::MoveWalker(engine::Transform* moved, Vector3 step) {
    const Agent* owner = owner_.Get();
    const float length = step.magnitude();
    const Vector3 direction = step / length;
    const float radius = owner->BodyRadius;
    engine::RaycastHit hit;
    // The lowest point of the sphere starts 0.5 above the actor's position, so the ground and
    // anything lower than that does not stop the walk.
    const Vector3 origin = moved->position() + Vector3::up * (radius + 0.5f);
    if (!engine::Physics::SphereCast(origin, radius, direction, hit, length, GameHelper::SceneLayerMasks,
                                     engine::QueryTriggerInteraction::Ignore)) {
        moved->SetPosition(moved->position() + step);
    } else if (hit.distance >= kSkin) {
        // A wall hit at 0.3 allows a step of 0.2. Nearer than the skin the walker stays put and is
        // not pushed back as a mount is.
        moved->SetPosition(moved->position() + direction * (hit.distance - kSkin));
    }
}

// Works out where the actor looks and how its movement relates to that. The order matters: the aim
// point gives the aim direction, which turns the body and is then the reference for the forward
// and turn amounts.
void AgentController::UpdateMoveState() {
    Agent* owner = owner_.Get();
    if (!owner) return;
    const Vector3 velocity = CalcDesiredVelocity();
    const Vector3 body = owner->BodyPosition();
    Vector3 target = AimPosition;
    const bool autoAim = GameWorld::Instance() && GameWorld::IsAUTOAim();
    const bool notFiring = !isShooting;
    // After a shot the aim point is held for the minimum shooting time before auto aim may move
    // it.
    const bool settled = notFiring && Now() - lastShootTime > minShootDuration;
    if (autoAim && settled) {
        const Vector3 forward = Flat(transform()->forward()).normalized();
        const bool moving = velocity != Vector3::zero;
        if (!IsAiming || IsCarrying() || owner->IsUseTool) {
            // With no aim in play the actor looks far ahead along its move, or just ahead of
            // itself when it stands.
            target = body + (moving ? moveDir_ * StaticDatas::DefaultAimDistance : forward);
        } else if (auto* aimed = dynamic_cast<IDamageable*>(AimTarget.Get()); aimed && aimed->IsAliving()) {
            target = aimed->BodyPosition();
        } else {
            // Aiming without a living target falls back to the move direction, or to the present
            // facing at rest.
            target = body + (moveDir_ != Vector3::zero ? moveDir_ : forward) * StaticDatas::DefaultAimDistance;
        }
    }
    // At 0.02 s per frame the point covers a tenth of the remaining way. Where no new target was
    // chosen above, target equals AimPosition and nothing moves.
    AimPosition = Vector3::Lerp(AimPosition, target, engine::Time::deltaTime() * 5);
    AimDirection = Flat(AimPosition - body).normalized();

    // While shooting, the body is not turned here. The angle limit set by UpdateWeaponWeight gives
    // gun holders some play, and a zero direction is left out because it gives no rotation to look
    // along.
    if (notFiring && AimDirection != Vector3::zero &&
        (std::fabs(AimTurnAngle) <= Mathf::Epsilon || Vector3::Angle(transform()->forward(), AimDirection) >= AimTurnAngle)) {
        const Quaternion look = Quaternion::LookRotation(Vector3(AimDirection.x, 0, AimDirection.z));
        // TurnSpeed is scaled from degrees to radians and used as a share of the remaining turn:
        // 360 at 0.02 s gives about 0.126.
        const float t = GameHelper::deltaTime() * owner->TurnSpeed * kDegToRad;
        transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), look, t));
    }

    if (velocity != Vector3::zero) {
        // Expresses the movement as seen from the aim. Aiming along z and walking along x gives
        // turn 1 and forward 0; walking along the aim gives turn 0 and forward 1.
        const Vector3 d =
            (Quaternion::FromToRotation(AimDirection, Vector3(velocity.x, 0, velocity.z)) * Vector3::forward).normalized();
        m_TurnAmount = d.x;
        m_ForwardAmount = d.z;
    } else {
        m_TurnAmount = 0;
        m_ForwardAmount = 0;
    }
}

// Lets a weapon point the actor somewhere. An unforced call counts only from the main weapon or
// its evolution, and not while the actor faces its move direction, so secondary weapons cannot
// pull the aim about.
void AgentController::AimToPosition(BulletAgent* weapon, Vector3 position, bool forceUpdate) {
    const Agent* owner = owner_.Get();
    if (!owner) return;
    if (!forceUpdate) {
        if (!weapon || !weapon->IsMainWeapon() || !weapon->Info || IsFaceMoveDir) return;
        const int mainId = owner->MainWeaponId;
        if (weapon->Info->ID != mainId && !weapon->Info->IsEvoWeaponOf(mainId)) return;
    }
    // Set directly, without the smoothing of UpdateMoveState. The direction keeps its height here,
    // whereas UpdateMoveState flattens it the next time it runs.
    AimPosition = position;
    AimDirection = (position - owner->BodyPosition()).normalized();
}
