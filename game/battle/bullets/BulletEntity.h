#pragma once
// One live bullet, held as a plain record rather than an engine component. An ordinary bullet has an
// object of its own (a pooled copy of its kind's template, or one its creator made) and is placed by
// that object's transform; an instanced bullet (its record's RenderGroupId is not 0) keeps its own
// placement and is drawn with the other members of its render group, its gameObject and transform
// being the kind's template. Enabling files it in BatchPool<BulletEntity> under its UniqueId (and an
// instanced one with the render-entity manager); disabling takes it out. What a plain flight's frame
// reads and writes is its flight state (BulletHot), which lies in that registry's row while the bullet
// is filed and in a parked place of it otherwise; the entity keeps the rarer steps' state.
//
// Entities come from a free list (Create) so that firing allocates nothing once the battle is warm;
// every Awake gives a fresh UniqueId, so an id never names two bullets. The battle manager moves the
// live ones each frame, counts down the destroy delay of ended ones and calls OnDestroy, which gives
// the record back and the entity to the free list. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/CastCache.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/actor/IShield.h"
#include "game/battle/bullets/BulletEntityData.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/bullets/BulletHot.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/battle/bullets/IBullet.h"
#include "game/battle/bullets/IEntity.h"
#include "game/core/BatchPool.h"
#include "game/core/IBatchItem.h"

class Agent;
class BulletAgent;
class IDamageable;
class ShieldChargeOrigin;

namespace Game::Weapon {

class Bullet;

// An effect that follows a bullet at a fixed offset.
struct BulletFollower {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 offset;
    BulletFollower() = default;
    BulletFollower(engine::Transform* transform, engine::Vector3 offset) : transform(transform), offset(offset) {}
};

// An effect held to a transform other than the bullet (a target's head), in that transform's space.
struct BulletAttach {
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> transform;
    engine::Vector3 offset;
    engine::Quaternion rotation = engine::Quaternion::identity;
    BulletAttach() = default;
    BulletAttach(engine::Transform* parent, engine::Transform* transform, engine::Vector3 offset,
                 engine::Quaternion rotation)
        : parent(parent), transform(transform), offset(offset), rotation(rotation) {}
    // Puts the held object on the parent's position plus the parent's rotation of the offset.
    void DoUpdate();
};

class BulletEntity : public IBullet, public IBatchItem, public IEntity, public IShield {
public:
    BulletEntity();
    BulletEntity(const BulletEntity&) = delete;
    BulletEntity& operator=(const BulletEntity&) = delete;
    // The registry holds plain pointers: a bullet never outlives its entry.
    ~BulletEntity() override;

    // A bullet in its made state, from the free list when it holds one. OnDestroy gives it back.
    static BulletEntity* Create();
    // Entities made so far and those waiting in the free list.
    static std::size_t MadeCount() { return made_.items.size(); }
    static std::size_t FreeCount() { return free_.size(); }
    // Made by Create: such an entity is never freed, only reused.
    bool IsFreeListEntity() const { return pooled_; }
    // The component bullet whose rules this entity runs; none for a plain bullet entity. The same
    // rule code serves both forms, and the few places where they differ ask this.
    Bullet* ComponentForm() const { return component_; }

private:
    // Read only when the rules are taken.
    int _isForever = -1;
    int _isNoDamage = -1;

public:
    // The bullet's flight state, wherever the registry keeps it now; none of its fields is kept here.
    BulletHot& Hot() { return *hot_; }
    const BulletHot& Hot() const { return *hot_; }

    // The record's fields that the frame tests changed (a write to the record, the no-damage or forever
    // switch, the path): the frame takes them again before it next runs, and a filed bullet whose path
    // is now Attach is counted for the after-frame pass.
    void RulesChanged() {
        hot_->rulesOf_ = nullptr;
        if (_enabled) CountAfterFrame();
    }

private:
    // The frame's compact copy of its record: which of the frame's rare steps the record may ask for
    // and the figures the common frame reads, so that a bullet that flies and meets nothing reads no
    // line of its record. Taken at the first frame after the record changed (rulesOf_ is the record
    // they were taken from; RulesChanged forgets it). A bit only says a step may run: the step tests
    // its record as before.
    enum Rule : std::uint32_t {
        kInstanced = 1u << 0,
        kAlwaysMove = 1u << 1,
        kShieldKind = 1u << 2,
        kTrackOwner = 1u << 3,
        kSpeedCurve = 1u << 4,
        kBounceCurve = 1u << 5,
        kOverlapsInterval = 1u << 6,
        kAttackCurve = 1u << 7,
        kAreaCurve = 1u << 8,
        kLookMoveDir = 1u << 9,
        kSpin = 1u << 10,
        kStopMoving = 1u << 11,
        kTargetDie = 1u << 12,
        kNoDamage = 1u << 13,
        kForceRadius = 1u << 14,
        kTurnDistance = 1u << 15,
        kBrake = 1u << 16,
        kSpawns = 1u << 17,
        kDistanceLimit = 1u << 18,
        kForever = 1u << 19,
        kHitEdge = 1u << 20,
        kOwnSphere = 1u << 21,
        // An area of the bullet's own sphere with no interval: DoRadiusDamage's common form.
        kPlainArea = 1u << 22,
        kLineRenderer = 1u << 23,
        kHitToDestroy = 1u << 24,
        // A hit heals the owner, sounds, shows an effect or ignores damage: DamageAgentAt's record reads.
        kHitExtras = 1u << 25,
        kHitBounce = 1u << 26,
    };
    // The rarer steps before the hit (shields, steering by the holder, curves, spins, ends on stopping
    // or on the target's death, no-damage, turns and brakes): most kinds take none of them, and the
    // events they may run leave the owner to be resolved again.
    static constexpr std::uint32_t kRareSteps = kShieldKind | kTrackOwner | kSpeedCurve | kBounceCurve | kAttackCurve |
                                                kAreaCurve | kLookMoveDir | kSpin | kStopMoving | kTargetDie |
                                                kNoDamage | kForceRadius | kTurnDistance | kBrake;

public:
    // The battle clock of this bullet's last hit, per target UniqueId; kept as a flat list so that a
    // reused entity hits without allocating.
    std::vector<std::pair<int, float>> cacheHitAgents;
    engine::Ref<engine::Transform> transform;

private:
    struct HeldPose;
    HeldPose* held_ = nullptr;

public:
    engine::Vector3 initSpawnPos;

private:
    // The record's destroyDistance, read while kDistanceLimit is set.
    float destroyDistance_ = 0;

public:
    engine::Ref<Agent> Holder;

private:
    // 0..1; 0 or less: always.
    float chance_ = 0;
    // Read when the rules are taken and on the rarer steps.
    BulletDamageMode damageMode_ = BulletDamageMode::Auto;
    // The component bullet whose rules this entity runs (ComponentForm).
    Bullet* component_ = nullptr;

public:
    bool isTurned = false;
    bool isPropSpawnned = false;
    float lastAttackTime = 0;
    float lastBounceTime = 0;
    engine::Ref<engine::Transform> AroundRoot;

private:
    void TakeRules();
    // Position(), Rotation() and Forward() by the rule bit instead of the record, for the frame's
    // own reads while its bits are current.
    engine::Vector3 FlightPosition() const { return (hot_->rules_ & kInstanced) ? hot_->_position : ObjectPosition(); }
    engine::Quaternion FlightRotation() const { return (hot_->rules_ & kInstanced) ? InstancedRotation() : ObjectRotation(); }
    engine::Vector3 FlightForward() const { return (hot_->rules_ & kInstanced) ? hot_->_facing : ObjectForward(); }
    const engine::Quaternion& InstancedRotation() const { return hot_->InstancedRotation(); }
    void SetInstancedRotation(const engine::Quaternion& rotation) { hot_->SetInstancedRotation(rotation); }
    void TurnFacing(engine::Vector3 facing) { hot_->TurnFacing(facing); }
    void SetFlightPosition(engine::Vector3 position) {
        if (hot_->rules_ & kInstanced) {
            hot_->_position = position;
        } else {
            SetObjectPosition(position);
        }
    }

    // The pose held for the open update (HoldPose); none otherwise. It stands for the transform's
    // reads while no transform has changed and no object has been marked destroyed since it was taken
    // or last set by this entity: any other change (an event moving the object or its parent, the
    // object going) sends the reads back to the transform.
    struct HeldPose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Transform* own = nullptr;
        std::uint64_t changes = 0;
        std::uint64_t marks = 0;
        bool Current() const {
            return changes == engine::Transform::ChangeCount() && marks == engine::Object::DestroyedMarkCount();
        }
    };
    // The one pose: updates run one at a time on the main thread.
    static HeldPose pose_;
    // The entity whose held_ points at the one pose, if any.
    static inline BulletEntity* poseHolder_ = nullptr;
    // HoldPose for an entity that holds no pose, `own` its transform when its object places it (none:
    // an instanced bullet, which holds none).
    void HoldPoseOf(engine::Transform* own) {
        // An update run inside another's takes the pose over: the outer one reads its transform again.
        if (BulletEntity* const holder = poseHolder_) holder->held_ = nullptr;
        if (!own) {
            poseHolder_ = nullptr;
            held_ = nullptr;
            return;
        }
        own->WorldPose(pose_.position, pose_.rotation);
        pose_.own = own;
        pose_.changes = engine::Transform::ChangeCount();
        pose_.marks = engine::Object::DestroyedMarkCount();
        held_ = &pose_;
        poseHolder_ = this;
    }
    const HeldPose* CurrentPose() const { return held_ && held_->Current() ? held_ : nullptr; }

public:

    // ---- What the creator sets ----
    bool IsCreateByScript = false;
    // IDamageable components.
    engine::Ref<engine::Component> Origin;
    engine::Ref<engine::Transform> Anchor;
    // The trigger that spawned the bullet; none for a weapon's own.
    std::shared_ptr<BulletEventTrigger> SourceTrigger;
    bool IsEquipTrigger = false;
    int TotalDamage = 0;
    // Weapon stats (WeaponId, Power, CritMul, CritChance, Knockback, IsClearArea, Info, BuffIds: IBullet).
    int Amount = 0;
    int ClampDamage = 0;
    float Cooldown = 0;
    int Charges = 0;
    float ShieldInvulTime = 0;
    float Interval = 0;
    float SearchRadius = 0;
    float MinTargetRadius = 0;
    int Index = 0;
    std::function<void(BulletEntity*)> OnBulletDestroy;
    // The weapon that fired it, told at its end while it lives and no OnBulletDestroy replaces it.
    engine::Ref<BulletAgent> FiredBy;
    engine::Quaternion TargetRotation = engine::Quaternion::identity;
    engine::Vector3 TargetPosition;
    int UniqueId = 0;

    // ---- Per-life state ----
    // Effects carried rigidly by an instanced bullet.
    std::vector<engine::Ref<engine::Transform>> childs;
    // Made on first use.
    std::optional<std::vector<BulletFollower>> followers;
    std::optional<std::vector<BulletAttach>> attaches;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    float shieldInvlTime = 0;
    int shieldActiveCount = 0;
    bool isShieldActived = false;
    engine::TweenHandle tweenSeq;
    bool isShakeCamera = false;
    float lastHitToHPTime = 0;
    BulletPathType originPathType = BulletPathType::Forward;
    int shieldCharges = 0;
    std::vector<float> scaleLineRendererOriginStartWidths;
    std::vector<float> scaleLineRendererOriginEndWidths;
    float initRadius = 1;
    engine::Vector3 initScale = engine::Vector3::one;
    engine::Vector3 initColliderSize = engine::Vector3::one;
    engine::Vector3 initColliderCenter;
    float initColliderRadius = 1;
    engine::Vector3 velocity;
    int originCullingLayerMask = -1;
    int originGroundLayerMask = -1;
    int durability = 0;
    int amountPower = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Quaternion turnTargetRot = engine::Quaternion::identity;
    // A charged-shield manager's origins in creation order, the battle clock at which its recharge
    // timer last restarted, and its shown charged effect.
    std::vector<engine::Ref<ShieldChargeOrigin>> shieldChargeOrigins;
    float lastShieldChargeOriginLightTime = 0;
    engine::Ref<engine::Transform> chargedShieldEffectInst;
    // ---- Hit state ----
    engine::Ref<engine::Component> lastHitAgent;
    // Candidates of the Random mode still to be struck.
    std::vector<engine::Ref<Agent>> cacheTargets;
    // The transform an instanced bullet was parented under.
    engine::Ref<engine::Transform> parent;

    // ---- The weapon's figures a frame reads ----
    // Ending: set once ToDestroy has run.
    bool waitToDestroy() const { return hot_->waitToDestroy_; }
    void SetWaitToDestroy(bool value) { hot_->waitToDestroy_ = value; }
    // Turns towards TargetRotation each frame instead of steering itself.
    bool IsLerpToTargetRotation() const { return hot_->isLerpToTargetRotation_; }
    void SetIsLerpToTargetRotation(bool value) { hot_->isLerpToTargetRotation_ = value; }
    float Area() const { return hot_->area_; }
    void SetArea(float value) { hot_->area_ = value; }
    // Milliseconds.
    float Duration() const { return hot_->duration_; }
    void SetDuration(float milliseconds) { hot_->duration_ = milliseconds; }
    float Speed() const { return hot_->speed_; }
    void SetSpeed(float value) { hot_->speed_ = value; }
    float BaseSpeed() const { return hot_->baseSpeed_; }
    void SetBaseSpeed(float value) { hot_->baseSpeed_ = value; }
    float BaseTurnSpeed() const { return hot_->baseTurnSpeed_; }
    void SetBaseTurnSpeed(float value) { hot_->baseTurnSpeed_ = value; }
    // Milliseconds.
    float HitDelay() const { return hot_->hitDelay_; }
    void SetHitDelay(float milliseconds) { hot_->hitDelay_ = milliseconds; }
    float OverlapsDamageInterval() const { return hot_->overlapsDamageInterval_; }
    void SetOverlapsDamageInterval(float seconds) { hot_->overlapsDamageInterval_ = seconds; }
    int Penetrating() const { return hot_->penetrating_; }
    void SetPenetrating(int value) { hot_->penetrating_ = value; }
    // 0..1; 0 or less: always.
    float Chance() const { return chance_; }
    void SetChance(float value) { chance_ = value; }

    // ---- Life ----
    // Gives the bullet its id, working record (a copy of the prototype, or the defaults without one)
    // and object: the template for an instanced kind, else `object` or a pooled copy of the template.
    void Awake(const BulletEntityData* prototype, engine::Vector3 position, engine::Quaternion rotation,
               engine::GameObject* object);
    // Clears the per-life state; the creator calls it right after Awake.
    void Reset();
    // Starts the bullet once its creator has set owner, holder, stats, scale and parenting.
    void Init();
    // Applies changed weapon stats: the overlap interval and, unless the kind ignores it, the scale.
    void OnInfoChanged();
    // Ends the bullet, once: without force its destroy triggers, sound and on-destroy spawn run and
    // the object goes back after the destroy delay (or a fade-out); with force at once and silently.
    void ToDestroy(bool force);
    void ForceDespawn() override { ToDestroy(true); }
    void ForceDestroy() { ToDestroy(false); }
    // Final clean-up once the destroy delay has run out.
    virtual void OnDestroy();
    // One frame of flight: move by the path type, damage by the damage mode, spawn, expire, carry.
    virtual void OnUpdate();
    // Keeps an Attach bullet on its anchor or origin after the frame.
    virtual void OnLateUpdate();
    // One frame of every filed bullet, in registry order: see BulletPass.
    static void UpdateAll();
    // The battle manager's pass over the live bullets: the frame's clocks are read once when it
    // opens and every update inside it takes them from there (they do not change within a frame);
    // an update outside a pass reads them itself.
    class UpdatePass {
    public:
        UpdatePass();
        ~UpdatePass() { passOpen_ = false; }
        UpdatePass(const UpdatePass&) = delete;
        UpdatePass& operator=(const UpdatePass&) = delete;
    };

    // ---- Flight ----
    // Aims a ballistic bullet from start at target: sets its rotation and launch `velocity`.
    void Launch(engine::Vector3 start, engine::Vector3 target, float baseAngle);
    // `count` integration steps of the clamped frame time; updates `v`, returns the displacement.
    static engine::Vector3 CalculateTrajectoryMove(engine::Vector3& v, engine::Vector3 a, float drag, int count);
    // The launch angle (radians) that reaches (distance, height) at that speed under gravity g > 0.
    static bool GetAngle(float height, float distance, float velocity, float gravity, float& angle,
                         bool preferMaxAngle);
    void ApplyAreaFactor(float elaspe);

    // ---- Hits ----
    static constexpr int MaxRaycastHits = 1024;
    // Cast along the move, nearest first, into `hits`.
    int RaycastNonAlloc(engine::Vector3 pos, engine::Quaternion rot, engine::Vector3 moveDelta,
                        std::span<engine::RaycastHit> hits, float checkRadius);
    // The same cast for the move's own hit test, which reads the nearest hits only until one is taken:
    // sphere casts leave their hits in the physics query's list (listed is true; read them through
    // Physics::CastHitCollider and CastHit), box casts write _raycastHits.
    int CastMove(engine::Vector3 pos, engine::Quaternion rot, engine::Vector3 moveDelta, float checkRadius,
                 bool& listed);
    // The same for a move whose length the caller has (moveDelta.magnitude()).
    int CastMove(engine::Vector3 pos, engine::Quaternion rot, engine::Vector3 moveDelta, float distance,
                 float checkRadius, bool& listed);
    int OverlapAreaNonAlloc(engine::Vector3 pos, engine::Quaternion rot, std::span<engine::Collider*> hits,
                            float checkRadius);
    bool IsDamageable(IDamageable* agent) const;
    // Records and deals one hit; true when it used the bullet up.
    bool DamageAgent(IDamageable* agent, engine::Vector3 hitPoint, engine::Vector3 hitNormal, bool isHitShield);
    // The same, for a caller that holds the component the interface lives on.
    bool DamageAgent(IDamageable* agent, const engine::Ref<engine::Component>& component, engine::Vector3 hitPoint,
                     engine::Vector3 hitNormal, bool isHitShield);
    // The same, given where the agent's entry is in cacheHitAgents (its size: none) as the caller's
    // damageable test just found it, and the Owner that test resolved.
    bool DamageAgentAt(IDamageable* agent, const engine::Ref<engine::Component>& component, engine::Vector3 hitPoint,
                       engine::Vector3 hitNormal, bool isHitShield, std::size_t entry, Agent* owner);
    // Before the hit list grows: drops the entries that can no longer hold their target back, when
    // that is certain, so a long-lived bullet's list keeps its room.
    void DropSpentHits(float now);
    void DoRadiusDamage(float elaspe);
    void DoMoveDamage(engine::Vector3 moveDelta, float elaspe);
    // The same for a move whose length the caller has (moveDelta.magnitude()).
    void DoMoveDamage(engine::Vector3 moveDelta, float distance, float elaspe);
    // The bullet as a target of another attack: wears down its durability; returns the damage.
    int OnHurt(Agent* attacker, IBullet* bullet, const std::vector<int>* buffIds);
    // The area scale of a query of radius q.
    float AreaScale(float q) const;

    // ---- Carried effects ----
    engine::GameObject* DoFireMuzzle(engine::GameObject* prefab, engine::Vector3 firePos, engine::Quaternion fireRot,
                                     EffectAnchor anchor, IDamageable* target, float life,
                                     std::vector<engine::Ref<engine::GameObject>>* effects);
    void AddFollower(engine::Transform* follower);
    void AddAttach(engine::Transform* parentTransform, engine::Transform* attached);
    void AddChild(engine::Transform* child);

    // Every bullet of the registry ends at once and silently, and is cleaned up: its record goes back
    // to the record pool and the entity to the free list. For leaving a battle.
    static void DespawnAll();

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    void SetActive(bool value) { SetEnabled(value); }

    // ---- Placement ----
    bool IsInstanced() const { return hot_->Data && hot_->Data->RenderGroupId != 0; }
    // An instanced bullet's placement is its own: read in place, the rest through its object.
    engine::Vector3 Position() const final { return IsInstanced() ? hot_->_position : ObjectPosition(); }
    void SetPosition(engine::Vector3 position) final {
        if (IsInstanced()) {
            hot_->_position = position;
        } else {
            SetObjectPosition(position);
        }
    }
    engine::Quaternion Rotation() const final { return IsInstanced() ? InstancedRotation() : ObjectRotation(); }
    void SetRotation(engine::Quaternion rotation) final {
        if (IsInstanced()) {
            SetInstancedRotation(rotation);
        } else {
            SetObjectRotation(rotation);
        }
    }
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    engine::Quaternion LocalRotation() const;
    void SetLocalRotation(engine::Quaternion rotation);
    engine::Vector3 LocalScale() const;
    // Inline: every fired bullet is scaled once.
    void SetLocalScale(engine::Vector3 scale) {
        if (IsInstanced()) {
            _localScale = scale;
        } else if (engine::Transform* own = transform.Get()) {
            own->SetLocalScale(scale);
        }
    }
    engine::Vector3 Scale() const override { return LocalScale(); }
    engine::Vector3 Forward() const final {
        return IsInstanced() ? hot_->_facing : ObjectForward();
    }
    engine::Quaternion Orientation() const { return Rotation(); }
    float radiusColliderRadius() const;
    void SetRadiusColliderRadius(float radius);
    engine::Vector3 damageColliderCenter() const;
    void SetDamageColliderCenter(engine::Vector3 center);
    engine::Vector3 damageColliderSize() const;
    void SetDamageColliderSize(engine::Vector3 size);
    engine::Transform* Root() const override;
    bool IsActived() const override { return _enabled; }
    int RenderGroupId() const override { return hot_->Data ? hot_->Data->RenderGroupId : 0; }
    // An instanced bullet remembers the transform and its placement relative to it; any other bullet
    // is put under the transform, keeping its world placement.
    void SetParent(engine::Transform* to);
    // For one update: its object's world pose read once and kept current by this entity's own setters,
    // instead of resolving the object and walking the transform chain at every read. Holding while a
    // pose is held keeps the held one.
    void HoldPose();
    void ReleasePose() {
        held_ = nullptr;
        if (poseHolder_ == this) poseHolder_ = nullptr;
    }
    void SetTrailsActive(bool active);
    void ResetTrails();
    engine::Vector3 TransformVectorUnscaled(engine::Vector3 vector) const { return Rotation() * vector; }
    engine::Vector3 TransformDirection(engine::Vector3 direction) const { return Rotation() * direction; }
    engine::Vector3 TransformPointUnscaled(engine::Vector3 point) const { return Position() + Rotation() * point; }

    // ---- Read-outs ----
    bool IsForever() const { return _isForever < 0 ? hot_->Data && hot_->Data->isForever : _isForever == 1; }
    void SetIsForever(bool value) {
        _isForever = value ? 1 : 0;
        RulesChanged();
    }
    bool IsNotDamage() const { return _isNoDamage < 0 ? hot_->Data && hot_->Data->isNoDamage : _isNoDamage == 1; }
    void SetIsNotDamage(bool value) {
        _isNoDamage = value ? 1 : 0;
        RulesChanged();
    }
    int BulletId() const { return hot_->Data ? hot_->Data->Id : -1; }
    int ClassId() const { return BulletId(); }
    float BodyRadius() const { return hot_->Data ? hot_->Data->radius : 0.0f; }
    BulletPathType PathType() const { return hot_->Data ? hot_->Data->bulletPathType : BulletPathType::Forward; }
    void SetPathType(BulletPathType type) {
        if (hot_->Data) hot_->Data->bulletPathType = type;
        RulesChanged();
    }
    bool IsAliving() const { return !hot_->used; }
    int BatchId() const override { return UniqueId; }
    IDamageable* TargetDamageable() const {
        return engine::CachedCast<IDamageable>(hot_->Target.Get());
    }
    IDamageable* OriginDamageable() const;

    // ---- Spawning and triggers ----
    // Where a bullet that this one spawns starts.
    engine::Vector3 SpawnPos(IDamageable* hitTarget, bool forceAtTarget, bool forceAtGround) const;
    // A bullet of kind `bulletId` spawned by this one; none (logged) without a row or template.
    BulletEntity* SpawnBullet(engine::Component* origin, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* anchor, engine::Quaternion targetRotation, int bulletId,
                              engine::Component* target, float maxDistance, float life, float power,
                              float damageDelay, bool isAroundTarget);
    // A child of this bullet: an entity of kind `bulletId`, or for the component form a copy of
    // `spawnGo`. The component form's child is returned as the entity that runs its rules.
    BulletEntity* SpawnChild(engine::GameObject* spawnGo, int bulletId, bool noDestroyAction, engine::Component* origin,
                             engine::Vector3 position, engine::Quaternion rotation, engine::Transform* anchor,
                             engine::Quaternion targetRotation, engine::Component* target, float maxDistance, float life,
                             float power, float damageDelay, bool isAroundTarget);
    // ---- Triggers (BulletEntity.Triggers.cpp) ----
    // Runs the bullet's own triggers for an event of that place, then, unless the place is Update,
    // the owner's triggers that listen to its bullets.
    void DoEventTriggers(BulletEventPlace place, IDamageable* target, float damage);
    // The same, given the owner as Owner.Get() finds it now (a hit has it at hand).
    void DoEventTriggers(BulletEventPlace place, IDamageable* target, float damage, const Agent* owner);
    // The firing test and, when it passes, the action with what follows it; true when the action ran.
    // A passing counts towards the amount and restarts the interval even when the action does not run.
    static bool DoEventTrigger(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse,
                               float area, BulletEventTrigger& trigger);
    // One own trigger of a shield bullet for an event of the actor it shields; `fromBullet` caused it.
    static void DoAgentEventTrigger(BulletEntity& bullet, IBullet* fromBullet, BulletEventPlace place,
                                    BulletEventTrigger& trigger);
    // The shielded actor lost health or was hit.
    void OnHurtHandler(Agent* attacker, float damage, IBullet* bullet) override;
    void OnHitHandler(Agent* attacker, float damage, IBullet* bullet) override;

    // ---- Shields (BulletEntity.Shields.cpp) ----
    // A shield bullet or charged-shield manager answers a hit on its owner: -1 does not cover it, 0
    // blocks it, a positive value caps its damage. Any other bullet answers -1.
    int OnShieldHandler(Agent* attacker, IBullet* bullet) override;
    // Creates the manager's charge origins, all unlit.
    void InitChargedShieldManager();
    // The manager's frame: its window runs down and, while an origin is dark, the recharge timer runs.
    void UpdateChargedShieldManager();
    void AddShieldCharge(int charge);
    bool HasDarkShieldChargeOrigin() const;
    // The origin count the owner's and the weapon's amount stats give.
    int ShieldChargeOriginCount() const;
    // The manager's charged effect, shown while it holds charges.
    void ShowChargedShieldEffect(bool shown);
    // The manager's origins back to the pool, and its effect.
    void ReleaseChargedShieldParts();
    // The manager brings its origins to the count of changed stats; none are removed.
    void UpdateChargeOriginsOnInfoChanged();

    // ---- Trigger actions (BulletEntity.Actions.cpp) ----
    // The player holder picks up every battle prop within `area` (all of them when it is 0 or less).
    static void DoAdsorptionProps(BulletEntity& bullet, float area);
    static void DoBombDamage(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoKnockback(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnBulletAround(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnBulletNormal(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoBuff(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnBulletEnemy(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoChangePathType(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnBulletTarget(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnActor(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnBulletToRandomTarget(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnEffect(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSpawnProp(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoChangeHitBounce(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoAutoRepair(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target,
                             bool isRemovedFromList);
    static void DoPickCount(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoSummonFromResource(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    static void DoTags(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target);
    // Runs the action of the trigger's event type.
    static void DoAction(BulletEntity& bullet, BulletEventTrigger& trigger, IDamageable* target, float area);
    // The runtime trigger of a row, for an owner whose object is `holder` (may be none).
    static std::shared_ptr<BulletEventTrigger> ToEventTrigger(engine::Transform* holder,
                                                              const DataBulletEventTrigger& row);

    // ---- IBullet ----
    void OnFeedback(Agent* receiver, int damage, bool killed) override;

    // Shared cast results, one query at a time.
    static inline std::array<engine::RaycastHit, MaxRaycastHits> _raycastHits{};
    static constexpr int MaxBufferHits = 512;
    static inline std::array<engine::Collider*, MaxBufferHits> _colliderHits{};

private:
    // The radius and move passes given the bullet's Owner as a caller resolved it and ran nothing
    // since (the public forms resolve it).
    void DoRadiusDamage(float elaspe, Agent* owner);
    void DoMoveDamage(const engine::Vector3& move, float distance, float elaspe, Agent* owner);
    // What the move's cast found: how many it met, the one chosen (none: no hit) and its hit, and where
    // the cast started while nothing has run that may have moved the bullet (fromHeld).
    struct MoveHit {
        int found = 0;
        const engine::Collider* collider = nullptr;
        engine::RaycastHit hit;
        engine::Vector3 from;
        bool fromHeld = false;
    };
    // The move's step once its own-sphere cast from `cast.from` met `met` (the nearest, unless the
    // holder or the bullet itself is to be passed over), and the step's end after any cast.
    void MetOnMove(const engine::Vector3& move, Agent* owner, float radius, const engine::Vector3& direction,
                   float distance, const engine::Collider* met, MoveHit& cast);
    void MoveDamageTail(const engine::Vector3& move, Agent* owner, MoveHit& cast);
    // The move from `from`, unless the bullet is used up and stays.
    void MoveOn(engine::Vector3 from, engine::Vector3 moveDelta);
    // Steps of the per-frame update.
    // `owner`: the bullet's Owner, resolved by the update just before.
    engine::Vector3 PathMove(engine::Vector3 facing, engine::Vector3 move, float speed, float dt, const Agent* owner);
    void TrackStep(float dt);
    // The circling paths' turn this frame, in degrees, for the owner's speed stat.
    float CircleDegrees(float ownerSpeed, float dt) const { return hot_->CircleDegrees(ownerSpeed, dt); }
    // The helical path's move from `position` (`fallback`: the facing to spiral out along when on
    // the centre).
    engine::Vector3 HelicalMove(engine::Vector3 facing, engine::Vector3 position, engine::Vector3 fallback, float circle,
                                float speed, float dt) const;
    // The frame's steps after the hits, the update's and the bullet pass's (BulletEntity.Paths.h).
    void FrameEnd(float elaspe);
    // FrameEnd's spawn steps, for a record that spawns: on its timer, and on a hit of the frame.
    void TimedSpawnStep(float elaspe);
    void HitSpawnStep();
    void DoRandomDamage();
    void DoLightLineDamage();
    // True when it ended the bullet. `position`: the flight position where the caller has just found
    // it (none: FlightPosition()).
    bool ExpiryStep(float elaspe, const engine::Vector3* position);
    void CarryStep();
    // CarryStep's end, given the flight pose.
    void CarryTo(const engine::Vector3& p, const engine::Quaternion& r);
    // True while a carried list holds something.
    bool Carrying() const;
    // The carried effects follow the bullet's move from its last pose to (p, r).
    void CarryEffects(engine::Vector3 p, engine::Quaternion r);
    bool ScreenEdgeBounce(engine::Vector3& moveDelta, engine::Vector3& newPosition);
    Agent* RandomEnemyNearHolder() const;
    float SearchRadiusOrAttack() const;
    void SpawnPropBullet(engine::Vector3 position, engine::Quaternion rotation);
    // The creation steps taken from the record and the object (trails, masks, widths, particles).
    void SetUpFromRecord();
    // Picks a random actor of the other side within `radius` of the holder's feet; none when nobody is there.
    Agent* RandomEnemyNearHolder(float radius) const;
    friend class Bullet;
    friend class BulletPass;
    template <class>
    friend class ::BatchPool;
    friend bool DoComponentEventTrigger(BulletEntity& bullet, BulletEventPlace place, IDamageable* target,
                                        float elapse, float area, BulletEventTrigger& trigger);

    // The targets of one radius pass, copied out of the shared buffer before any hit runs: a hit's
    // events may run queries of their own. The interface is read only while the handle resolves.
    struct RadiusTarget {
        engine::Ref<engine::Component> component;
        IDamageable* target = nullptr;
    };
    std::vector<RadiusTarget> radiusTargets_;

    static inline int _uniqueId = 1;
    // The clocks of the open update pass: the battle frame time, and the engine's own frame time.
    static inline bool passOpen_ = false;
    static inline float passDeltaTime_ = 0;
    static inline float passEngineDeltaTime_ = 0;
    static float FrameDeltaTime();
    static float EngineDeltaTime();
    static engine::Vector3 TrajectoryMove(engine::Vector3& v, engine::Vector3 a, float drag, int count, float dt);
    // Every free-list entity, owned until the process ends. The registries an entity files itself in
    // are statics too and may already be gone then, so entities ending with the process leave none.
    struct MadeList {
        std::vector<std::unique_ptr<BulletEntity>> items;
        ~MadeList();
    };
    // Room made in the made and free lists at their first growth (8 KB each).
    static constexpr std::size_t kListRoom = 1024;
    static inline MadeList made_;
    static inline bool processEnding_ = false;
    static inline std::vector<BulletEntity*> free_;

    // The placement of a bullet that is not instanced.
    engine::Vector3 ObjectPosition() const {
        if (const HeldPose* pose = CurrentPose()) return pose->position;
        return LiveObjectPosition();
    }
    engine::Vector3 LiveObjectPosition() const;
    // Inline: a moving bullet sets its position at every frame, while its pose is held.
    void SetObjectPosition(engine::Vector3 position) {
        if (HeldPose* pose = held_; pose && pose->Current()) {
            // The held object is live: nothing was marked destroyed since it was taken.
            // Its world rotation does not hang on its own position.
            pose->position = pose->own->SetPositionAndRead(position);
            pose->changes = engine::Transform::ChangeCount();
        } else {
            SetLiveObjectPosition(position);
        }
    }
    void SetLiveObjectPosition(engine::Vector3 position);
    engine::Quaternion ObjectRotation() const {
        if (const HeldPose* pose = CurrentPose()) return pose->rotation;
        return LiveObjectRotation();
    }
    engine::Quaternion LiveObjectRotation() const;
    void SetObjectRotation(engine::Quaternion rotation);
    engine::Vector3 ObjectForward() const {
        if (const HeldPose* pose = CurrentPose()) return pose->rotation * engine::Vector3::forward;
        return LiveObjectForward();
    }
    engine::Vector3 LiveObjectForward() const;
    // Back to the made state, for the free list.
    void Clear();
    void StopTween();
    // Returns the object to the object pool (or destroys one the creator made) after `delay`.
    void ReleaseObject(float delay);

    BulletHot* hot_ = nullptr;
    bool _enabled = false;
    bool pooled_ = false;
    bool inFreeList_ = false;
    engine::Vector3 _localPosition;
    engine::Quaternion _localRotation = engine::Quaternion::identity;
    engine::Vector3 _localScale = engine::Vector3::one;
    float _radiusColliderRadius = 0;
    engine::Vector3 _damageColliderCenter;
    engine::Vector3 _damageColliderSize;

public:
    // Filed bullets that may act in the after-frame pass: while none is, the pass has nothing to do.
    static int AfterFrameCount() { return afterFrameCount_; }

private:
    // Counts the filed bullet once its path is Attach, or at once for a derived class (whose own
    // after-frame step may act on any path); it stays counted until it leaves the registry.
    void CountAfterFrame() {
        if (afterFrameCounted_ || component_) return;
        if (PathType() != BulletPathType::Attach && typeid(*this) == typeid(BulletEntity)) return;
        afterFrameCounted_ = true;
        ++afterFrameCount_;
    }
    bool afterFrameCounted_ = false;
    static inline int afterFrameCount_ = 0;
};

inline BulletEntity::HeldPose BulletEntity::pose_;

}  // namespace Game::Weapon

#include "game/battle/bullets/BulletPool.h"
