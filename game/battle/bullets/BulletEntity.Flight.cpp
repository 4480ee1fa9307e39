// A bullet's flight: launch, the per-frame update with its eight path rules, area growth, expiry and
// the carrying of the objects that ride on it.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEntity.Paths.h"
#include "game/battle/bullets/BulletPass.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

namespace {

using engine::Quaternion;
using engine::Vector3;
using flight::OwnerSpeed;
using turns::FacesOutwards;
using turns::TurnTowards;
using turns::Yaw;
using turns::YawBy;

// A missing owner and an owner without stats both come back as null, which the two readers below
// turn into a neutral factor of 1.
const StatsInfo* Stats(const Agent* owner) { return owner && owner->StatsInfo ? &*owner->StatsInfo : nullptr; }
float OwnerDuration(const Agent* owner) { return Stats(owner) ? Stats(owner)->duration : 1.0f; }
float OwnerAreaStat(const Agent* owner) { return Stats(owner) ? Stats(owner)->area : 1.0f; }

// A null curve counts as having no keys, so a caller that gets true may dereference it at once.
bool HasKeys(const std::shared_ptr<const engine::AnimationCurve>& curve, int least) {
    return curve && curve->length() >= least;
}

// Launch relies on this to reject the NaN or infinity that its division, tangent and square root
// yield when no arc exists.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The after-frame step of an Attach bullet.
void FollowAnchorOrOrigin(BulletEntity& bullet) {
    // The anchor wins while it lives. Once it is gone the bullet follows its origin on the ground
    // plane and keeps its own height.
    if (engine::Transform* anchor = bullet.Anchor.Get()) {
        bullet.SetPosition(anchor->position());
    } else if (engine::Component* origin = bullet.Origin.Get()) {
        const Vector3 at = origin->transform()->position();
        bullet.SetPosition(Vector3(at.x, bullet.Position().y, at.z));
    }
}

}  // namespace

void BulletAttach::DoUpdate() {
    engine::Transform* held = transform.Get();
    engine::Transform* to = parent.Get();
    // With either end gone the held object stays where it was last put.
    if (!held || !to) return;
    held->SetPosition(to->position() + to->rotation() * offset);
    held->SetRotation(to->rotation() * rotation);
}

// ---- Launch ----

void BulletEntity::Launch(Vector3 start, Vector3 target, float baseAngle) {
    // A base speed of zero or less means the record sets none, and the general weapon speed stands
    // in. OnUpdate uses the same rule.
    const float speedFactor = hot_->baseSpeed_ > 0 ? hot_->baseSpeed_ : StaticDatas::WeaponSpeed;
    const Vector3 flat = Vector3(target.x, 0, target.z) - Vector3(start.x, 0, start.z);
    // A target straight above or at the start has no horizontal direction to look along, so the
    // bullet keeps its rotation.
    if (flat.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(flat));
    const float d = flat.magnitude();
    const float h = target.y - start.y;
    const float g = engine::Physics::gravity().y;
    // The height difference is held to 1..12 and spread over 6.25 to 75 degrees, with baseAngle
    // added on top. A target 6 above gives 6 / 12 * 75 = 37.5; one below the start counts as 1 and
    // gives 6.25.
    const float angle = std::clamp(h, 1.0f, 12.0f) / 12.0f * 75.0f + baseAngle;
    const float r = std::tan(angle * engine::Mathf::Deg2Rad);
    // t is the horizontal speed, not a time: it solves h = d * r + g * d * d / (2 * t * t).
    // Gravity is negative here, so the root is real just when the target lies below the launch
    // line (h < d * r). With d 10, h 0, r 1 and g -10 it is sqrt(-1000 / -20), about 7.07.
    const float t = std::sqrt(d * d * g / (2 * (h - d * r)));
    // The rotation already faces the target on the ground plane, so local z is the way to it. The
    // upward part is r * t because r is the tangent of the launch angle.
    const Vector3 launch = Rotation() * Vector3(0, r * t, t);
    // No arc (target above the launch line, straight above or at the start): a straight shot. The
    // velocity is per second like the arc's, so it is not scaled by the frame time.
    if (Finite(launch) && t > 0) {
        velocity = launch;
    } else {
        velocity = (target - start).normalized() * (speedFactor * hot_->speed_ * OwnerSpeed(hot_->Owner.Get()));
    }
}

BulletEntity::UpdatePass::UpdatePass() {
    // Both clocks are read once here. While the pass is open, FrameDeltaTime and EngineDeltaTime
    // answer with these values instead of asking the clocks again for each bullet.
    passDeltaTime_ = GameHelper::deltaTime();
    passEngineDeltaTime_ = engine::Time::deltaTime();
    passOpen_ = true;
}

float BulletEntity::FrameDeltaTime() { return passOpen_ ? passDeltaTime_ : GameHelper::deltaTime(); }
float BulletEntity::EngineDeltaTime() { return passOpen_ ? passEngineDeltaTime_ : engine::Time::deltaTime(); }

// This form reads the game clock directly, even inside an open pass, and advances by count steps
// of a whole frame time each.
Vector3 BulletEntity::CalculateTrajectoryMove(Vector3& v, Vector3 a, float drag, int count) {
    return TrajectoryMove(v, a, drag, count, GameHelper::deltaTime());
}

// v is both input and output: it comes back as the velocity after the last step, so the next call
// carries on from it. A count of zero leaves v as it was.
Vector3 BulletEntity::TrajectoryMove(Vector3& v, Vector3 a, float drag, int count, float dt) {
    const Vector3 velocityStep = a * dt;
    const Vector3 positionTerm = a * (0.5f * dt * dt);
    // The floor at zero keeps a strong drag or a long frame from turning the velocity round: drag
    // 15 over 0.1 s would give 1 - 1.5 = -0.5, and the bullet stops instead.
    const float damping = std::max(0.0f, 1 - dt * drag);
    Vector3 move;
    for (int i = 0; i < count; ++i) {
        v = (v + velocityStep) * damping;
        move = move + v * dt + positionTerm;
    }
    return move;
}

// Gravity is a positive magnitude here, unlike the signed value Launch uses, and the angle is in
// radians. With velocity 10, gravity 10, distance 5 and height 0 the root is about 86.6, so the
// two arcs start at atan(186.6 / 50), about 75 degrees, and atan(13.4 / 50), about 15 degrees.
bool BulletEntity::GetAngle(float height, float distance, float velocity, float gravity, float& angle,
                            bool preferMaxAngle) {
    const float v2 = velocity * velocity;
    const float disc = v2 * v2 - gravity * (2 * height * v2 + gravity * distance * distance);
    // A negative value means the target is out of reach at this velocity. The negated test also
    // catches NaN, and angle is left unwritten in both cases.
    if (!(disc >= 0)) return false;
    const float root = std::sqrt(disc);
    const float high = std::atan((v2 + root) / (distance * gravity));
    const float low = std::atan((v2 - root) / (distance * gravity));
    angle = preferMaxAngle ? std::max(high, low) : std::min(high, low);
    return true;
}

// Reads the curve at the bullet's age, or at its share of life, and mixes the result into the
// scale and colliders axis by axis. OnUpdate calls it when kAreaCurve is set; the guard covers
// calls from elsewhere.
void BulletEntity::ApplyAreaFactor(float elaspe) {
    if (!hot_->Data || !HasKeys(hot_->Data->AreaFactorCurve, 2)) return;
    const engine::AnimationCurve& curve = *hot_->Data->AreaFactorCurve;
    const Agent* owner = hot_->Owner.Get();
    float time = elaspe;
    if (hot_->Data->useDurationToAreaFactor && hot_->duration_ > 0) {
        // Durations and the hit delay are in milliseconds and life is in seconds. A duration of
        // 2000 with an owner stat of 1.5 and no delay lasts 3 s.
        const float life = (hot_->duration_ * OwnerDuration(owner) + hot_->hitDelay_) * 0.001f;
        // Here the curve runs over the share of life gone by: 1.5 s into a life of 3 s reads it at
        // 0.5. The clamp holds the last key's value once that key is passed.
        time = std::clamp(elaspe / life, 0.0f, curve.keys.back().time);
    }
    const float factor = curve.Evaluate(time);
    hot_->lastAreaFactor = factor;
    const float growth = factor * hot_->area_ * OwnerAreaStat(owner);
    const Vector3 w = hot_->Data->areaFactorWeight;
    // An axis with weight 1 takes the growth and one with weight 0 keeps its present size: weight
    // (1, 0, 1) and growth 3 turn a scale of (2, 2, 2) into (3, 2, 3). A weight in between starts
    // from the current size, so repeated calls bring it closer to the growth.
    const Vector3 keep = Vector3::one - w;
    if (hot_->Data->areaFactorApplyToScale) SetLocalScale(Vector3::Scale(LocalScale(), keep) + w * growth);
    if (hot_->Data->areaFactorApplyToCollider) {
        if (hot_->Data->damageCollider) {
            const Vector3 size = Vector3::Scale(damageColliderSize(), keep) + w * growth;
            SetDamageColliderSize(size);
            // The centre is derived from the new size so that the box can grow to one side. A size
            // of 4 with a centre weight of 0.5 puts the centre at 2.
            SetDamageColliderCenter(Vector3::Scale(size, hot_->Data->areaCenterWeight));
        }
        // A radius has no axes, so the x weight alone decides how much of the growth it takes.
        if (hot_->Data->radiusCollider) SetRadiusColliderRadius((1 - w.x) * radiusColliderRadius() + growth * w.x);
    }
}

// ---- Helpers of the update ----

float BulletEntity::SearchRadiusOrAttack() const {
    // The bullet's own radius wins over the owner's attack radius. Without either the result is 0.
    if (SearchRadius > 0) return SearchRadius;
    const Agent* owner = hot_->Owner.Get();
    return owner ? owner->AttackMaxRadius : 0.0f;
}

Agent* BulletEntity::RandomEnemyNearHolder() const { return RandomEnemyNearHolder(SearchRadiusOrAttack()); }

Agent* BulletEntity::RandomEnemyNearHolder(float radius) const {
    const Agent* holder = Holder.Get();
    const Agent* owner = hot_->Owner.Get();
    if (!holder || !owner) return nullptr;
    // The sphere is centred on the holder's feet, not on the bullet, while the group comes from
    // the owner. Both must be alive for a pick.
    std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(holder->FeetPosition(), radius,
                                                                     GameHelper::ActorLayerMask, owner->GroupId, 0);
    if (!found || found->empty()) return nullptr;
    // The upper bound is left out of the integer range: with three found the index is 0, 1 or 2.
    // The empty list was turned away above.
    return (*found)[engine::Random::Range(0, static_cast<int>(found->size()))];
}

// The record is read without a check, so callers test it and spawnProp first. The child inherits
// this bullet's origin, anchor and target rotation.
void BulletEntity::SpawnPropBullet(Vector3 position, Quaternion rotation) {
    SpawnChild(hot_->Data->spawnProp.Get(), hot_->Data->spawnPropBulletDataId, false, Origin.Get(), position, rotation, Anchor.Get(),
               TargetRotation, nullptr, 15, 0, 0, 0, false);
}

// ---- The per-frame update ----

void BulletEntity::TakeRules() {
    // Condenses the record into one word of bits plus copies of the values the frame needs.
    // OnUpdate calls this again when the bullet points to another record; a flag changed inside
    // the same record is not picked up until then.
    const BulletEntityData& d = *hot_->Data;
    std::uint32_t r = 0;
    if (d.RenderGroupId != 0) r |= kInstanced;
    if (d.alwaysMove) r |= kAlwaysMove;
    if (d.isShield || d.isChargedShieldManager) r |= kShieldKind;
    if (d.isTrackOwner) r |= kTrackOwner;
    // Curves are shared, constant data: their key counts do not change while the record holds them.
    if (HasKeys(d.speedCurve, 1)) r |= kSpeedCurve;
    // This curve needs two keys to count, as do the attack and area curves, while a speed curve
    // with a single key already does.
    if (HasKeys(d.bounceSpeedCurve, 2)) r |= kBounceCurve;
    if (d.useOverlapsInterval) r |= kOverlapsInterval;
    if (HasKeys(d.attacSpeedCurve, 2)) r |= kAttackCurve;
    if (HasKeys(d.AreaFactorCurve, 2)) r |= kAreaCurve;
    if (d.isLookMoveDir) r |= kLookMoveDir;
    if (d.rotationAngles != Vector3::zero) r |= kSpin;
    if (d.isDestroyAtStopMoving) r |= kStopMoving;
    // The component form has no end on its target's death.
    if (d.isDestroyAtTargetDie && !component_) r |= kTargetDie;
    if (IsNotDamage()) r |= kNoDamage;
    if (d.ForceRadiusDamage) r |= kForceRadius;
    if (d.turnDistance > 0) r |= kTurnDistance;
    if (d.brakeDistance > 0) r |= kBrake;
    // A template that is gone stays gone, so a spawn step found without one never comes back.
    if (d.spawnProp || d.isBulletSpawner) r |= kSpawns;
    if (!d.IsSpawnAtUI && d.destroyDistance > 0) r |= kDistanceLimit;
    if (IsForever()) r |= kForever;
    if (d.isHitEdge) r |= kHitEdge;
    if (d.isHitToDestory) r |= kHitToDestroy;
    if (d.isHitBounce) r |= kHitBounce;
    // An effect that is gone stays gone.
    if (d.hitToHpPercent > 0 || d.hitSound || d.hitEffect || d.isIgnoreDamage) r |= kHitExtras;
    // The bullet's own sphere at its position (CastMove); colliders that are gone stay gone.
    if (d.hitShape != HitShape::Sphere && d.hitShape != HitShape::Box && d.hitShape != HitShape::Cone &&
        !d.damageCollider && !d.radiusCollider.Get()) {
        r |= kOwnSphere;
        // Set inside the own-sphere case, so kPlainArea implies kOwnSphere.
        if (d.hitShape == HitShape::None && !(d.RadiusDamageInterval > 0)) r |= kPlainArea;
    }
    // A line that is gone stays gone.
    if (d.lineRenderer) r |= kLineRenderer;
    hot_->rules_ = r;
    hot_->path_ = d.bulletPathType;
    damageMode_ = d.bulletDamageMode;
    hot_->queryRadius_ = d.radius;
    hot_->queryMask_ = d.cullingLayer;
    hot_->damageInterval_ = d.damageInterval;
    hot_->destroyTime_ = d.destroyTime;
    destroyDistance_ = d.destroyDistance;
    // Marks which record the bits were taken from. OnUpdate and OnLateUpdate compare it with the
    // current record to tell whether they still hold.
    hot_->rulesOf_ = &d;
    // Worked out last, when the fields above already hold the new record's values.
    hot_->passGroup_ = BulletPass::GroupOf(*this);
}

// Once a frame, from the update only: inline there, so the common paths take no call. The frame's rule
// bits are current all through it (only tracking raises events, after its own reads).
inline Vector3 BulletEntity::PathMove(Vector3 facing, Vector3 move, float speed, float dt,
                                                           const Agent* owner) {
    switch (hot_->path_) {
        case BulletPathType::Track:
            // The turn comes before the move, so Forward() below is the new facing. A braked
            // bullet still turns towards its target but does not travel.
            TrackStep(dt);
            return hot_->isBraked ? Vector3::zero : Forward() * (speed * dt);
        case BulletPathType::Around: {
            const Yaw yaw = YawBy(CircleDegrees(OwnerSpeed(owner), dt));
            Vector3 next;
            Vector3 centre;
            if (engine::Component* around = hot_->AroundTarget.Get()) {
                centre = around->transform()->position();
                // The present offset from the target is turned about it, which keeps the distance
                // the bullet has at this moment.
                next = centre + yaw * (FlightPosition() - centre);
            } else {
                const Agent* holder = Holder.Get();
                engine::Transform* root = AroundRoot ? AroundRoot.Get() : (holder ? holder->transform() : nullptr);
                if (!root) return Vector3::zero;
                // Around a root the local position is turned and brought back to world space, so
                // the circle travels and turns with the root.
                next = root->TransformPoint(yaw * LocalPosition());
                centre = root->position();
            }
            if (Quaternion outwards; FacesOutwards(centre, next, outwards)) {
                if (hot_->rules_ & kInstanced) {
                    SetInstancedRotation(outwards);
                } else {
                    SetObjectRotation(outwards);
                }
            }
            // Returned as a displacement, not set as a position, so that the update can sweep it
            // for damage like the move of a straight path.
            return next - FlightPosition();
        }
        case BulletPathType::Attach:
        // An Attach bullet does not travel here; OnLateUpdate puts it on its anchor.
        case BulletPathType::Static: return Vector3::zero;
        case BulletPathType::Helical:
            return HelicalMove(facing, FlightPosition(), FlightForward(),
                               CircleDegrees(OwnerSpeed(owner), dt), speed, dt);
        case BulletPathType::Trajectory:
            // The velocity set by Launch carries over from frame to frame. One step without drag
            // is taken, and the path speed has no part in it.
            return TrajectoryMove(velocity, engine::Physics::gravity(), 0, 1, dt);
        default: return move;
    }
}

void BulletEntity::OnUpdate() {
    if (!hot_->Data) return;
    Agent* owner = hot_->Owner.Get();
    if (!owner) {
        // Left alone it would return here every frame and never end: it ends, silently.
        if (!hot_->waitToDestroy_) ToDestroy(true);
        return;
    }
    // The bits must belong to the current record before any of them is read below.
    if (hot_->rulesOf_ != hot_->Data.get()) TakeRules();
    const std::uint32_t rules = hot_->rules_;
    // A used bullet skips the whole frame, its end checks included, unless the record keeps it
    // moving.
    if (hot_->used && !(rules & kAlwaysMove)) return;
    // The object's pose is read once for the frame, unless the caller holds it already.
    struct Hold {
        BulletEntity* bullet = nullptr;
        // Releasing in the destructor covers the early shield returns below as well as the normal
        // end. The pointer stays null when the caller held the pose, so that hold is left alone.
        ~Hold() {
            if (bullet) bullet->ReleasePose();
        }
    } hold;
    if (!(rules & kInstanced) && !held_) {
        // The current rule bit stands for the record's answer to IsInstanced.
        HoldPoseOf(transform.Get());
        hold.bullet = this;
    }

    const float dt = FrameDeltaTime();
    const float now = GameWorld::GameTime;
    const float elaspe = now - hot_->startTime;

    const bool rare = (rules & kRareSteps) != 0;
    // One bit covers both shield kinds, so the record is asked which of them this is.
    if ((rules & kShieldKind) && hot_->Data->isShield) {
        if (isShieldActived) {
            shieldInvlTime -= dt;
            if (shieldInvlTime <= 0) {
                isShieldActived = false;
                // The charge count is compared when an active period runs out, so the last charge
                // still lasts its full time.
                if (shieldActiveCount >= shieldCharges) ToDestroy(false);
            }
        }
        // Shields leave the frame here: what they carry still follows them, but the speed, damage
        // and FrameEnd steps are skipped.
        CarryStep();
        return;
    }
    if ((rules & kShieldKind) && hot_->Data->isChargedShieldManager) {
        UpdateChargedShieldManager();
        CarryStep();
        return;
    }

    // True when the line bit is set and the instanced bit is clear, so an instanced bullet draws
    // no trail.
    if ((rules & (kInstanced | kLineRenderer)) == kLineRenderer) {
        if (engine::LineRenderer* line = hot_->Data->lineRenderer.Get()) {
            const int count = line->positionCount();
            // The slot has to exist before it is written: with 4 points the count becomes 5 and
            // the new point goes to index 4. The line gains a point each frame this runs.
            line->SetPositionCount(count + 1);
            line->SetPosition(count, Position());
        }
    }

    // Only the straight paths and the helical one fly along their facing; the others never read it,
    // and a bullet that flies back to its holder faces the holder.
    const BulletPathType path = hot_->path_;
    constexpr unsigned kOffFacing = 1u << static_cast<int>(BulletPathType::Track) |
                                    1u << static_cast<int>(BulletPathType::Around) |
                                    1u << static_cast<int>(BulletPathType::Attach) |
                                    1u << static_cast<int>(BulletPathType::Static) |
                                    1u << static_cast<int>(BulletPathType::Trajectory);
    const auto pathBit = static_cast<unsigned>(path);
    // A shift by 32 or more is undefined, so the range is tested first. A path value outside the
    // mask is treated as flying along its facing.
    const bool alongFacing = pathBit >= 32 || !((1u << pathBit) & kOffFacing);
    // Tracking is left out because TrackStep steers to the holder by itself. If the holder is
    // gone, the bullet flies on along its own facing.
    Agent* holder = path != BulletPathType::Track && (rules & kTrackOwner) ? Holder.Get() : nullptr;
    Vector3 facing = Vector3::zero;
    if (alongFacing && !holder) {
        facing = FlightForward();
    }
    if (holder) {
        Vector3 toHolder = holder->FeetPosition() - Position();
        // The way back is level. The height is made up by the snap to the holder's feet within
        // 0.25, where the zero facing also keeps the straight move below at zero.
        toHolder.y = 0;
        if (toHolder.magnitude() > 0.25f) {
            facing = toHolder.normalized();
        } else {
            facing = Vector3::zero;
            SetPosition(holder->FeetPosition());
        }
    }

    float k = ((rules & kSpeedCurve)) ? hot_->Data->speedCurve->Evaluate(elaspe) : 1.0f;
    // The time is above zero once the bullet has bounced. The curve then runs from the latest
    // bounce and multiplies the age curve instead of replacing it.
    if (lastBounceTime > 0 && (rules & kBounceCurve)) {
        k *= hot_->Data->bounceSpeedCurve->Evaluate(now - lastBounceTime);
    }
    const float baseSpeed = hot_->baseSpeed_ > 0 ? hot_->baseSpeed_ : StaticDatas::WeaponSpeed;
    // In units per second: a curve value of 0.5, base speed 10, own factor 1.2 and owner factor 1
    // give 6, which is 0.12 in a frame of 0.02 s.
    const float speed = k * baseSpeed * hot_->speed_ * OwnerSpeed(owner);
    Vector3 move = hot_->isBraked || !alongFacing ? Vector3::zero : facing * (speed * dt);
    // The straight paths keep the move along their facing: no call for them.
    if (!alongFacing || path == BulletPathType::Helical) move = PathMove(facing, move, speed, dt, owner);

    // Rebuilt from the base value every frame, so the curve factor on the next line does not pile
    // up.
    hot_->attackInterval = (rules & kOverlapsInterval) ? hot_->overlapsDamageInterval_ : hot_->damageInterval_;
    if ((rules & kAttackCurve)) hot_->attackInterval *= hot_->Data->attacSpeedCurve->Evaluate(elaspe);

    // Most kinds keep their area: no call for them.
    if ((rules & kAreaCurve)) ApplyAreaFactor(elaspe);

    const float moved = move.magnitude();
    // A zero move has no direction to look along, so a resting bullet keeps its rotation.
    if (moved > 0 && (rules & kLookMoveDir)) SetRotation(Quaternion::LookRotation(move.normalized()));
    // The angles first: most kinds spin nothing, and the child's handle sits apart from them.
    if ((rules & kSpin)) {
        if (engine::Transform* spin = hot_->Data->rotationTarget.Get()) {
            spin->SetLocalRotation(spin->localRotation() * Quaternion::Euler(hot_->Data->rotationAngles * dt));
        }
    }

    // The limit is a distance per frame, not a speed: at 0.02 s a frame, 0.01 means 0.5 units per
    // second. It also ends a straight bullet that has braked.
    if (moved <= 0.01f && (rules & kStopMoving)) ToDestroy(false);
    // The component form has no end on its target's death.
    if ((rules & kTargetDie)) {
        IDamageable* target = TargetDamageable();
        // A target that no longer resolves counts as dead.
        if (!target || !target->IsAliving()) ToDestroy(false);
    }

    // Cleared before the damage step because HitSpawnStep reads it: a count left from an earlier
    // frame would spawn again without a hit.
    hot_->lastHitCount = 0;
    if ((rules & kNoDamage)) {
        if (hot_->Data->spawnBulletOnHitEnemy && hot_->Data->spawnProp) {
            // A bullet without damage still has to know whether it touches an enemy when that
            // triggers its spawn. The area is tested before the bullet moves.
            hot_->lastHitCount = OverlapAreaNonAlloc(Position(), Rotation(), _colliderHits, hot_->Data->radius);
        }
        hot_->moveDistance += moved;
        SetPosition(Position() + move);
    } else {
        // Without the rarer steps only tracking may have run events since the owner was resolved.
        Agent* hitOwner = rare || path == BulletPathType::Track ? nullptr : owner;
        switch (damageMode_) {
            case BulletDamageMode::Random: DoRandomDamage(); break;
            case BulletDamageMode::LightLine: DoLightLineDamage(); break;
            case BulletDamageMode::Auto:
                // A moving bullet sweeps its path and a resting one tests the area around it. With
                // kForceRadius a moving bullet does both.
                if (moved > 0) {
                    if ((rules & kForceRadius)) DoRadiusDamage(elaspe);
                    DoMoveDamage(move, moved, elaspe, hitOwner ? hitOwner : hot_->Owner.Get());
                    // The two flags make this turn happen once. The distance compared is the total
                    // travelled so far.
                    if ((rules & kTurnDistance) && !hot_->isTruning && !isTurned &&
                        hot_->moveDistance >= hot_->Data->turnDistance) {
                        hot_->isTruning = true;
                        // The goal is fixed from the rotation at this moment: a yaw of 30 with a
                        // turn angle of 90 aims at 120, whatever else turns the bullet later.
                        turnTargetRot = Rotation() * Quaternion::Euler(0, hot_->Data->turnYAngle, 0);
                    }
                    // This frame's move has already been made, so the brake is felt from the next
                    // frame on.
                    if ((rules & kBrake) && hot_->moveDistance >= hot_->Data->brakeDistance) hot_->isBraked = true;
                } else {
                    DoRadiusDamage(elaspe, hitOwner ? hitOwner : hot_->Owner.Get());
                }
                break;
        }
    }

    if (hot_->isTruning && !isTurned) {
        // Each step covers a share of the remaining angle, so the turn slows down and would hardly
        // ever land exactly on its goal. That is why less than 1 degree of yaw counts as done.
        SetRotation(Quaternion::Slerp(Rotation(), turnTargetRot, dt * hot_->Data->turnSpeed));
        // DeltaAngle takes the short way round, so yaws of 359 and 1 are 2 degrees apart, not 358.
        const float off = engine::Mathf::DeltaAngle(Rotation().eulerAngles().y, turnTargetRot.eulerAngles().y);
        if (std::fabs(off) < 1) {
            isTurned = true;
            hot_->isTruning = false;
        }
    }

    if (hot_->isLerpToTargetRotation_) {
        float rate = hot_->Data->turnSpeed;
        if (HasKeys(hot_->Data->lerpSpeedCurve, 2)) rate *= hot_->Data->lerpSpeedCurve->Evaluate(elaspe);
        // TargetRotation is the goal that TrackStep refreshes while it has a target to steer at;
        // without one the bullet keeps easing to the last goal.
        SetRotation(Quaternion::Slerp(Rotation(), TargetRotation, rate * dt));
    }

    FrameEnd(elaspe);
}

void BulletEntity::TimedSpawnStep(float elaspe) {
    // A bullet that spawns on hits ignores the timer unless the record asks for both. A negative
    // delay turns the timer off, and a delay of 0 is due at once.
    if ((!(hot_->Data->spawnBulletOnHitObstacle || hot_->Data->spawnBulletOnHitEnemy) || hot_->Data->containsTimerSpawnBullet) &&
        !isPropSpawnned && hot_->Data->spawnProp && elaspe >= hot_->Data->spawnPropDelay && hot_->Data->spawnPropDelay >= 0) {
        // Set before anything is spawned and tested above, so the timer fires once for this
        // bullet.
        isPropSpawnned = true;
        if (hot_->Data->isBulletSpawner) {
            Vector3 at = Position();
            if (hot_->Data->isBulletSpawnRandomEnemyFeet) {
                // With no enemy in reach the child appears at the bullet's own position.
                if (Agent* enemy = RandomEnemyNearHolder()) at = enemy->FeetPosition();
            } else {
                at = SpawnPos(TargetDamageable(), false, false);
            }
            SpawnPropBullet(at, Rotation());
        } else if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
            // A record that is no bullet spawner shows its prop as a plain effect; without a
            // battle manager nothing appears, though the step still counts as done.
            manager->GameFxSpawner(hot_->Data->spawnProp.Get(), Position(), Rotation(), 0);
        }
        if (hot_->Data->isDestroyAtSpawned) ToDestroy(false);
    }
}

void BulletEntity::HitSpawnStep() {
    // A chance of 0 or less means no roll and a certain spawn, while 0.25 spawns in about a
    // quarter of the cases. The roll comes last, so frames without a hit draw no random number.
    if (hot_->Data->spawnBulletOnHitEnemy && hot_->lastHitCount > 0 && hot_->Data->spawnProp &&
        (chance_ <= 0 || engine::Random::value() < chance_)) {
        SpawnPropBullet(SpawnPos(nullptr, false, false), Quaternion::identity);
        if (hot_->Data->isDestroyAtSpawned) ToDestroy(false);
    }
    if (hot_->Data->isBulletSpawner && hot_->Data->isDestroyAtSpawned && isPropSpawnned) ToDestroy(false);
}

// Turns the bullet but does not move it; PathMove does that next. With an interval of 0.5 and a
// duration of 2 it waits until 0.5, steers until 2.5, then starts again at 0. An amount of 2
// allows two restarts, after which it flies straight; a negative amount has no limit, and a
// duration of 0 or less steers without end.
void BulletEntity::TrackStep(float dt) {
    // The holder and the owner are resolved where a step needs them: nothing in between ends either.
    IDamageable* tracked = hot_->Data->isTrackOwner ? static_cast<IDamageable*>(Holder.Get())
                                              : TargetDamageable();
    Vector3 offset;
    if (tracked && !component_ && MenuContext::IsPresent() && MenuContext::CurrentMapCategory() == MapCategory::Hopeless &&
        AgentUtils::IsPlayer(tracked)) {
        // In this one map category a bullet tracking a player aims off the body, by half the
        // search radius along its owner's facing.
        if (const Agent* owner = hot_->Owner.Get()) offset = owner->Forward() * (SearchRadiusOrAttack() * 0.5f);
    }
    // Without a live target there is nothing to steer at: the bullet keeps its facing rather than
    // turning to the world origin.
    const bool live = tracked && tracked->IsAliving();
    // The frame's rule bits are current here: no event has run yet.
    Vector3 dir = live ? tracked->BodyPosition() + offset - FlightPosition() : Vector3::zero;
    // Flattened after the aim offset is added, so neither height difference makes the bullet climb
    // or dive.
    if (hot_->Data->isXZPlane) dir.y = 0;
    // A direction too short to normalise (the bullet is on its aim point) gives no way to turn.
    const bool canSteer = live && dir.sqrMagnitude() > 1e-10f;

    if (hot_->isLerpToTargetRotation_) {
        // In this mode just the goal is set and OnUpdate eases towards it later in the frame. The
        // wait and steer timing below is not used.
        if (canSteer) TargetRotation = Quaternion::LookRotation(dir.normalized());
        return;
    }
    // The turn begun by turnDistance has the rotation to itself until it is done; steering here
    // would pull against it.
    if (hot_->isTruning && !isTurned) return;

    const float i = hot_->Data->trackInterval;
    const float u = hot_->Data->trackDuration;
    const int c = hot_->Data->trackAmount;
    const float t = hot_->trackTime;
    if (i > 0 && t < i) {
        hot_->trackTime += dt;
        if (hot_->trackTime >= i) {
            // The overshoot is dropped, so the steering phase starts at exactly the interval
            // whatever the frame length.
            hot_->trackTime = i;
            // A target that is still set is kept; a new one is picked just when the slot is empty.
            if (!hot_->Target) {
                if (component_) {
                    // Within its own area, and without an event.
                    if (Agent* enemy = RandomEnemyNearHolder(AreaScale(hot_->Data->radius))) hot_->Target = enemy;
                } else if (Agent* enemy = RandomEnemyNearHolder()) {
                    hot_->Target = enemy;
                    DoEventTriggers(BulletEventPlace::Bounce, enemy, 0);
                }
            }
        }
    } else if (u <= 0 || t <= i + u) {
        // The time runs on without a live target too, so losing it does not stretch the phase.
        hot_->trackTime += dt;
        if (canSteer) {
            // An instanced bullet turns its facing; an object's transform keeps a rotation.
            const Vector3 turned = TurnTowards(FlightForward(), dir.normalized(), hot_->Data->turnSpeed * dt);
            if (hot_->rules_ & kInstanced) {
                TurnFacing(turned);
            } else {
                SetObjectRotation(Quaternion::LookRotation(turned));
            }
        }
        if (u > 0 && hot_->trackTime >= u + i && (c < 0 || hot_->trackCount < c)) {
            hot_->trackTime = 0;
            ++hot_->trackCount;
            if (component_) {
                // The next cycle's wait ends with a fresh pick; without a wait the pick is now.
                if (i > 0) {
                    // The slot is emptied so that the check at the end of the wait finds no target
                    // and picks one.
                    hot_->Target.Reset();
                } else if (Agent* enemy = RandomEnemyNearHolder(AreaScale(hot_->Data->radius))) {
                    hot_->Target = enemy;
                }
                return;
            }
            const Agent* owner = hot_->Owner.Get();
            if (i > 0) {
                // The bullet heads back to its holder in the next cycle. As the slot is then
                // filled, the end of the wait picks no enemy unless the holder is gone.
                hot_->Target = Holder.Get();
            } else if (const Agent* self = Holder.Get(); self && owner) {
                std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
                    self->FeetPosition(), SearchRadiusOrAttack(), GameHelper::ActorLayerMask, owner->GroupId, 0);
                if (found && !found->empty()) {
                    // When nothing is found the former target stays, and the event below is raised
                    // for it again.
                    hot_->Target = (*found)[engine::Random::Range(0, static_cast<int>(found->size()))];
                }
            }
            if (IDamageable* next = TargetDamageable()) DoEventTriggers(BulletEventPlace::Bounce, next, 0);
        }
    }
}

void BulletEntity::CarryEffects(Vector3 p, Quaternion r) {
    if (hot_->lastRotationOwed_) {
        hot_->lastRotation = Quaternion::LookRotation(hot_->lastFacing_);
        hot_->lastRotationOwed_ = false;
    }
    // Undoes the last rotation, so that r * q is the turn made since then. The last pose must
    // still be the old one when this runs; it is not advanced here.
    const Quaternion q = Quaternion::Inverse(hot_->lastRotation);
    for (const auto& ref : childs) {
        engine::Transform* child = ref.Get();
        if (!child) continue;
        // The child's present pose is read, so movement of its own since the last frame is kept.
        // With the last pose at the origin facing z and a child 2 ahead, a bullet now at x 5 and
        // yawed 90 puts the child at x 7.
        child->SetPosition(p + r * (q * (child->position() - hot_->lastPosition)));
        child->SetRotation(r * (q * child->rotation()));
    }
    if (followers) {
        for (const BulletFollower& follower : *followers) {
            // A follower gets a position and no rotation, so it keeps its own orientation while
            // the bullet turns.
            if (engine::Transform* moved = follower.transform.Get()) moved->SetPosition(p + r * (q * follower.offset));
        }
    }
    if (attaches) {
        for (const BulletAttach& attach : *attaches) {
            engine::Transform* held = attach.transform.Get();
            engine::Transform* to = attach.parent.Get();
            if (!held || !to) continue;
            // An attached object hangs on its parent's pose and not on the bullet's.
            // TransformPoint undoes the InverseTransformPoint that AddAttach stored, the parent's
            // scale included.
            held->SetPosition(to->TransformPoint(attach.offset));
            held->SetRotation(to->rotation() * attach.rotation);
        }
    }
}

// PathMove gives an Attach bullet no movement, so this is where it takes its place. Outside the
// component form, a bullet waiting to be destroyed stays where it is.
void BulletEntity::OnLateUpdate() {
    // While the frame's rules are current their path is the record's: no line of the record is read.
    const BulletPathType path = hot_->rulesOf_ && hot_->rulesOf_ == hot_->Data.get() ? hot_->path_ : PathType();
    // The component form keeps following its anchor while it ends.
    if (path != BulletPathType::Attach || (hot_->waitToDestroy_ && !component_)) return;
    FollowAnchorOrOrigin(*this);
}

// ---- Carried effects ----

engine::GameObject* BulletEntity::DoFireMuzzle(engine::GameObject* prefab, Vector3 firePos, Quaternion fireRot,
                                               EffectAnchor anchor, IDamageable* target, float life,
                                               std::vector<engine::Ref<engine::GameObject>>* effects) {
    if (!prefab || !hot_->Data) return nullptr;
    // The bullet's own pose is the fallback: an anchor the target lacks leaves both values as they
    // are.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    engine::Transform* found = nullptr;
    switch (anchor) {
        case EffectAnchor::None: break;
        case EffectAnchor::Ground:
            // Just the height comes from the holder; the effect stays below or above the bullet at
            // its x and z.
            if (const Agent* holder = Holder.Get()) position.y = holder->FeetPosition().y;
            break;
        case EffectAnchor::FirePoint:
            position = firePos;
            rotation = fireRot;
            break;
        default:
            if (target && target->GetAnchor(anchor, found) && found) {
                position = found->position();
                rotation = found->rotation();
            }
            break;
    }
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    engine::GameObject* effect = manager ? manager->GameFxSpawner(prefab, position, rotation, life) : nullptr;
    if (!effect) return nullptr;
    engine::Transform* placed = effect->transform();
    placed->SetPosition(position);
    placed->SetRotation(rotation);
    placed->SetLocalScale(LocalScale());
    const Vector3 w = hot_->Data->areaFactorWeight;
    if (!hot_->Data->isIgnoreScale && w != Vector3::one) {
        // The same mix by axis as in ApplyAreaFactor, without the curve: weight (1, 0, 1), scale 2
        // and area 3 give (3, 2, 3).
        placed->SetLocalScale(Vector3::Scale(placed->localScale(), Vector3::one - w) +
                              w * (hot_->area_ * OwnerAreaStat(hot_->Owner.Get())));
    }
    switch (anchor) {
        case EffectAnchor::None:
        case EffectAnchor::Ground: break;
        case EffectAnchor::Follow: AddFollower(placed); break;
        case EffectAnchor::Head:
            // The effect hangs on the target's anchor when there is one; otherwise the bullet
            // carries it as a child.
            if (found) {
                AddAttach(found, placed);
            } else {
                AddChild(placed);
            }
            break;
        default: AddChild(placed); break;
    }
    if (!GameWorld::IsRunning() && target && (anchor == EffectAnchor::Head || anchor == EffectAnchor::Follow)) {
        if (auto* component = engine::CachedCast<engine::Component>(target)) {
            // Back under whatever held it before, so a Head effect carried as a child stays carried.
            engine::Transform* before = placed->parent();
            placed->SetParent(component->transform(), true);
            // Set while the target is the parent, so the size is relative to the target; going
            // back with the world pose kept preserves it. A target scaled by 2 and a bullet scale
            // of 1.5 leave an effect of size 3.
            placed->SetLocalScale(LocalScale());
            placed->SetParent(before, true);
        }
    }
    // An effect with a negative life is also handed to the caller's list, if one was given.
    if (life < 0 && effects) effects->emplace_back(effect);
    return effect;
}

void BulletEntity::AddFollower(engine::Transform* follower) {
    if (!follower) return;
    if (!followers) followers.emplace();
    // The offset is taken in world axes at this moment, and the follower is not parented to the
    // bullet.
    followers->emplace_back(follower, follower->position() - Position());
    hot_->carries_ = true;
}

void BulletEntity::AddAttach(engine::Transform* parentTransform, engine::Transform* attached) {
    if (!parentTransform || !attached) return;
    if (!attaches) attaches.emplace();
    // Both values are stored in the parent's own frame so that they hold however it moves: with
    // the parent at yaw 30 and the object at 75, the stored turn is 45.
    attaches->emplace_back(parentTransform, attached, parentTransform->InverseTransformPoint(attached->position()),
                           Quaternion::Inverse(parentTransform->rotation()) * attached->rotation());
    hot_->carries_ = true;
}

void BulletEntity::AddChild(engine::Transform* child) {
    if (!child) return;
    // An instanced bullet keeps its children in a list that CarryEffects moves by hand. With an
    // object of its own the bullet becomes the parent and the engine moves the child, so carries_
    // is not needed.
    if (IsInstanced()) {
        childs.emplace_back(child);
        hot_->carries_ = true;
    } else if (engine::Transform* own = transform.Get()) {
        child->SetParent(own, true);
    }
}

}  // namespace Game::Weapon
