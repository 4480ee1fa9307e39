/*
 * Carries a bullet through its whole life: creation from a free list, set-up from a data record,
 * start, child bullets, destruction and return to the list. A spawn runs Create, Awake and Reset,
 * then fills in the weapon values, enables the bullet and calls Init before handing it to the game
 * world; ToDestroy ends the life, and OnDestroy recycles the record and clears the entity. Much of
 * the state sits in a pool slot reached through hot_, the rest in plain members. An instanced
 * bullet shares its kind's template and keeps pose and collider sizes in its own fields, while
 * other bullets drive a real object, so many methods branch on IsInstanced. When component_ is
 * set, notices and child spawns go through that component instead.
 */
#include "game/battle/bullets/BulletEntity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/Bullet.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/GamePoolManager.h"
#include "game/core/RenderEntitiyManager.h"
#include "game/core/SceneObjectUtils.h"
#include "game/core/SoundFxManager.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

namespace {

// Scratch lists for the component walks of Awake, so a bullet's creation allocates nothing.
std::vector<engine::TrailRenderer*>& TrailScratch() {
    // One list serves all callers, so its content holds only until the next walk; SetUpFromRecord
    // copies the pointers into refs at once.
    static std::vector<engine::TrailRenderer*> scratch;
    return scratch;
}
std::vector<engine::ParticleSystem*>& ParticleScratch() {
    static std::vector<engine::ParticleSystem*> scratch;
    return scratch;
}

// Stands in for a missing record, in Awake for a null prototype and in SpawnPos for a bullet whose
// Data is gone, so both can read through a plain reference.
const BulletEntityData& DefaultRecord() {
    static const BulletEntityData defaults;
    return defaults;
}

// An absent owner or absent stats give 1, which leaves the scale and width products that use this
// unchanged.
float OwnerArea(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f; }

std::string Describe(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::string Describe(engine::Quaternion q) {
    return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " +
           std::to_string(q.w) + ")";
}

}  // namespace

// hot_ is usable from construction on, before SetEnabled registers the bullet; Awake depends on
// that, as it writes the record through it.
BulletEntity::BulletEntity() : hot_(BatchPool<BulletEntity>::Park(this)) {}

// Disabling comes first because SetEnabled still reads hot_, which is given back in the last step.
BulletEntity::~BulletEntity() {
    if (!processEnding_) SetEnabled(false);
    ReleasePose();
    // At the process's end the pool may be gone already.
    if (!processEnding_) BatchPool<BulletEntity>::Release(hot_);
}

// The flag must be up before the list is emptied, since the entity destructors that clear() runs
// test it to keep away from the pool and the drawing manager.
BulletEntity::MadeList::~MadeList() {
    processEnding_ = true;
    items.clear();
}

// Hands out the entity freed last, or makes a new one. The result is blank: the caller must run
// Awake, Reset and Init before the bullet can fly.
BulletEntity* BulletEntity::Create() {
    if (!free_.empty()) {
        BulletEntity* entity = free_.back();
        free_.pop_back();
        return entity;
    }
    if (made_.items.empty()) {
        // At the first growth: room for the lists a battle's peak of bullets fills, so that a later
        // peak makes only the entity.
        made_.items.reserve(kListRoom);
        free_.reserve(kListRoom);
    }
    // made_ owns the entities until the process ends, while free_ holds bare pointers to them. The
    // unique_ptr keeps each address fixed when the vector grows.
    made_.items.push_back(std::make_unique<BulletEntity>());
    // Only entities marked here are put on the free list by OnDestroy; one made elsewhere stays
    // with its maker.
    made_.items.back()->pooled_ = true;
    // Room for the targets of a typical life; the list keeps its room across lives.
    made_.items.back()->cacheHitAgents.reserve(32);
    return made_.items.back().get();
}

void BulletEntity::Awake(const BulletEntityData* prototype, engine::Vector3 position, engine::Quaternion rotation,
                         engine::GameObject* object) {
    // A new number for each life. The tween callbacks of Init and ToDestroy compare it with the
    // one they captured, to notice that the entity has been reused since.
    UniqueId = _uniqueId++;
    // The bullet works on a copy, so later writes, such as the radius that SpawnBullet multiplies,
    // do not reach the prototype from which other bullets are made.
    hot_->Data = (prototype ? *prototype : DefaultRecord()).Clone();
    // A record may come back from the pool at the address of the last one.
    RulesChanged();

    if (IsInstanced()) {
        // These refs lead to the shared template, so its local pose is copied into this bullet's
        // own fields and the world pose is kept in hot_.
        hot_->gameObject = hot_->Data->gameObject;
        transform = hot_->Data->transform;
        if (engine::Transform* prefab = transform.Get()) {
            _localPosition = prefab->localPosition();
            _localRotation = prefab->localRotation();
            _localScale = prefab->localScale();
        }
        hot_->_position = position;
        SetInstancedRotation(rotation);
    } else {
        // An object passed in wins over spawning one from the record's prefab. With neither,
        // transform stays empty and the bullet lives on its own position and rotation.
        engine::Transform* own = object ? object->transform() : nullptr;
        if (!own && hot_->Data->gameObject) {
            own = GamePoolManager::instance.Spawn(hot_->Data->gameObject.Get(), position, rotation, true);
        }
        if (own) {
            // A passed-in object may stand anywhere, so the pose is set here for both cases.
            own->SetPosition(position);
            own->SetRotation(rotation);
        }
        transform = engine::Ref<engine::Transform>(own);
        hot_->gameObject = engine::Ref<engine::GameObject>(own ? own->gameObject() : nullptr);
        // Also kept for a bullet with an object: LiveObjectPosition and LiveObjectRotation fall
        // back to these values when the transform is empty.
        hot_->_position = position;
        SetInstancedRotation(rotation);
    }

    // The clone still names the prototype's object, so the record must point at this bullet's own
    // before OnReset runs on it.
    hot_->Data->gameObject = hot_->gameObject;
    hot_->Data->transform = transform;
    // An instanced bullet's object is the template, whose children the prototype resolved already.
    if (!IsInstanced()) hot_->Data->OnReset();
    SetUpFromRecord();
}

// Captures the values that Reset and Init later restore: scale, collider sizes, layer masks and
// line widths. It has to run while the object and record are still as delivered, hence at the end
// of Awake.
void BulletEntity::SetUpFromRecord() {
    initRadius = hot_->Data->radius;
    if (engine::BoxCollider* box = hot_->Data->damageCollider.Get()) {
        initColliderSize = box->size();
        initColliderCenter = box->center();
    }
    if (engine::SphereCollider* sphere = hot_->Data->radiusCollider.Get()) initColliderRadius = sphere->radius();
    // An instanced bullet keeps its own copy of the kind's collider sizes, which its casts use.
    if (IsInstanced()) {
        _damageColliderSize = initColliderSize;
        _damageColliderCenter = initColliderCenter;
        _radiusColliderRadius = initColliderRadius;
    }
    initScale = LocalScale();

    hot_->startTime = GameWorld::GameTime;
    trails.clear();
    if (engine::GameObject* own = hot_->gameObject.Get(); own && !IsInstanced()) {
        auto& found = TrailScratch();
        own->GetComponentsInChildren(found);
        for (engine::TrailRenderer* trail : found) trails.emplace_back(trail);
        if (engine::LineRenderer* line = hot_->Data->lineRenderer.Get()) line->SetPositionCount(0);
    }

    // The raw masks are kept before -1 is replaced, because Init tests them for -1 and then
    // chooses a wider default. A record with cullingLayer -1 gets actors and obstacles here, and
    // shields and projectiles as well once Init has run.
    originGroundLayerMask = hot_->Data->groundLayer;
    originCullingLayerMask = hot_->Data->cullingLayer;
    if (hot_->Data->cullingLayer == -1) hot_->Data->cullingLayer = GameHelper::ActorLayerMask | GameHelper::ObstacleLayerMask;
    if (hot_->Data->groundLayer == -1) hot_->Data->groundLayer = GameHelper::GroundLayerMask;

    scaleLineRendererOriginStartWidths.clear();
    scaleLineRendererOriginEndWidths.clear();
    for (const auto& line : hot_->Data->OnlyScaleLineRenderers) {
        // An entry whose child was not found keeps its slot with width 0, so the indexes still match.
        const engine::LineRenderer* renderer = line.Get();
        scaleLineRendererOriginStartWidths.push_back(renderer ? renderer->startWidth : 0.0f);
        scaleLineRendererOriginEndWidths.push_back(renderer ? renderer->endWidth : 0.0f);
    }

    hot_->bulletEventPlace = BulletEventPlace::None;
    // The union of all trigger places, so a single mask test can tell whether a place has a
    // trigger at all.
    for (const auto& trigger : hot_->Data->eventTriggers) hot_->bulletEventPlace = hot_->bulletEventPlace | trigger->triggerPlace;

    particleSystems.clear();
    if (hot_->Data->isSyncParticeLife && !IsInstanced()) {
        if (engine::GameObject* own = hot_->gameObject.Get()) {
            auto& found = ParticleScratch();
            own->GetComponentsInChildren(found);
            for (engine::ParticleSystem* particles : found) {
                // Held still until Init, which works out the duration from the bullet's life and
                // starts them then.
                particles->Stop();
                particleSystems.emplace_back(particles);
            }
        }
    }
}

// Brings the state of a life back to its start and restores what SetUpFromRecord captured. It must
// run before the spawner fills in weapon values, since it overwrites some of them, such as Power
// with 1 and ClampDamage with 0.
void BulletEntity::Reset() {
    RulesChanged();
    hot_->isLerpToTargetRotation_ = false;
    hot_->used = false;
    hot_->pierceCount = 0;
    // -1 means that no end is scheduled. ToDestroy writes 0 or a delay, and leaves -1 for as long
    // as a fade-out runs.
    hot_->DestroyTime = -1;
    hot_->startTime = GameWorld::GameTime;
    parent.Reset();
    SetLocalScale(initScale);
    // Data may be null here, as Clear and OnDestroy both leave it so; the rest of the reset does
    // not need it.
    if (hot_->Data) {
        if (engine::BoxCollider* box = hot_->Data->damageCollider.Get()) {
            box->SetSize(initColliderSize);
            box->SetCenter(initColliderCenter);
        }
        if (engine::SphereCollider* sphere = hot_->Data->radiusCollider.Get()) sphere->SetRadius(initColliderRadius);
    }
    hot_->waitToDestroy_ = false;
    hot_->moveDistance = 0;
    isPropSpawnned = isShieldActived = isTurned = hot_->isBraked = hot_->isTruning = false;
    shieldInvlTime = 0;
    shieldActiveCount = 0;
    StopTween();
    isShakeCamera = false;
    if (hot_->Data && !IsInstanced()) {
        if (engine::LineRenderer* line = hot_->Data->lineRenderer.Get()) line->SetPositionCount(0);
    }
    if (hot_->Data) {
        for (const auto& trigger : hot_->Data->eventTriggers) trigger->Reset(Holder.Get());
    }
    lastAttackTime = 0;
    hot_->attackInterval = 0;
    lastBounceTime = 0;
    hot_->lastHitCount = 0;
    ClampDamage = 0;
    Power = 1;
    cacheHitAgents.clear();
    lastHitAgent.Reset();
    cacheTargets.clear();
    lastHitToHPTime = 0;
    ResetTrails();
}

// The last step of the set-up. Owner, Holder, Info, Charges, area, duration, scale and the final
// position must be in place, because this method derives values from them and records the spawn
// point. Without a record it does nothing.
void BulletEntity::Init() {
    Agent* owner = hot_->Owner.Get();
    Agent* holder = Holder.Get();
    if (!hot_->Data) return;
    RulesChanged();
    const float maxHealth = holder ? holder->MaxHealth() : 0.0f;
    // Rounded up, so any positive product gives at least 1: a holder with 25 health and 0.5 per
    // point has 12.5, which becomes 13. Without a holder the result is 0.
    const float rawDurability = std::ceil(maxHealth * hot_->Data->durabilityPerHP);
    // Outside input: a NaN or huge product must not become an undefined integer.
    durability = std::isfinite(rawDurability) ? static_cast<int>(std::clamp(rawDurability, -2.0e9f, 2.0e9f)) : 0;

    hot_->trackTime = 0;
    TotalDamage = 0;
    amountPower = Info ? Info->amountPower : 0;
    childs.clear();
    if (followers) followers->clear();
    if (attaches) attaches->clear();
    hot_->carries_ = false;

    // The last pose starts equal to the present one, so the first step is measured from the spawn
    // point and not from where an earlier life ended.
    hot_->lastPosition = Position();
    hot_->lastRotation = Rotation();
    hot_->lastRotationOwed_ = false;

    if (!IsInstanced()) {
        // The default culling mask chosen below holds the projectile layer but not the bullet
        // layer, so by default a bullet can meet destroyable bullets and passes the others by.
        GameHelper::SetLayer(hot_->gameObject.Get(), hot_->Data->isDestroyable ? GameHelper::ProjectileLayer : GameHelper::BulletLayer,
                             true);
    }

    hot_->startTime = GameWorld::GameTime;
    // The path may change during the life; ToDestroy puts this one back into the record.
    originPathType = hot_->Data->bulletPathType;
    initSpawnPos = Position();
    hot_->initHolderPos = holder ? holder->transform()->position() : engine::Vector3();

    hot_->Data->groundLayer = originGroundLayerMask == -1 ? GameHelper::GroundLayerMask : originGroundLayerMask;
    if (originCullingLayerMask == -1) {
        hot_->Data->cullingLayer = GameHelper::ActorLayerMask | GameHelper::ShieldLayerMask | GameHelper::ObstacleLayerMask |
                             GameHelper::ProjectileLayerMask;
        // A bullet on a trajectory comes down again, so with the default mask the ground counts as
        // something it can hit.
        if (hot_->Data->bulletPathType == BulletPathType::Trajectory) hot_->Data->cullingLayer |= hot_->Data->groundLayer;
    } else {
        hot_->Data->cullingLayer = originCullingLayerMask;
    }

    if (hot_->Data->isSyncParticeLife && !particleSystems.empty()) {
        const float duration = owner && owner->StatsInfo ? owner->StatsInfo->duration : 1.0f;
        // The component form neither waits for the destroy delay nor keeps a sliver of life.
        const float floor = component_ ? 0.0f : 0.0001f;
        // duration_ is in milliseconds and the rest in seconds. With duration_ 2000, an owner's
        // stat of 1.5 and a destroy delay of 0.5, the entity form gets 2000 * 1.5 * 0.001 + 0.5 =
        // 3.5 seconds.
        const float life = hot_->duration_ * duration * 0.001f + (component_ ? 0.0f : hot_->Data->destroyDelayTime);
        for (const auto& ref : particleSystems) {
            engine::ParticleSystem* particles = ref.Get();
            if (!particles) continue;
            if (particles->isPlaying()) particles->Stop();
            const auto& lifetime = particles->main.startLifetime;
            const float longest = component_ ? lifetime.constantMax : std::max(lifetime.constantMin, lifetime.constantMax);
            // A broken duration stat must not reach the particle system as NaN.
            const float span = std::isfinite(life) && life > floor ? life : floor;
            // Emission ends one particle lifetime early, so the last particle fades as the bullet
            // does: a life of 3.5 with particles of 1 second emits for 2.5. Particles that outlast
            // the bullet would give a negative duration, which the clamp raises to the floor.
            particles->main.duration = std::clamp(span - longest, floor, span);
            particles->main.loop = false;
            particles->Play();
        }
    }

    if (hot_->Data->isShield || hot_->Data->isChargedShieldManager) {
        // The working count starts from Charges, so the spawner has to set Charges before Init.
        shieldCharges = Charges;
        if (owner) {
            if (component_) {
                owner->OnShieldSpawned(component_);
            } else {
                owner->OnShieldSpawned(*this);
            }
        } else {
            // Nobody to protect: the bullet update ends an ownerless bullet at its first frame.
            engine::Debug::LogWarning("Shield bullet " + std::to_string(BulletId()) + " has no owner; it shields nobody");
        }
    }

    if (!IsInstanced() && hot_->Data->trail && hot_->Data->trailCustomSimulationSpace) {
        engine::ParticleSystem* trail = hot_->Data->trail.Get();
        // A damageable target to circle lends its own transform as simulation space, so the trail
        // particles turn with it. Any other target, or none, leaves the space to AroundRoot.
        if (IDamageable* around = engine::CachedCast<IDamageable>(hot_->AroundTarget.Get())) {
            auto* component = hot_->AroundTarget.Get();
            engine::Debug::Log("环绕目标的模拟空间 受到目标角度影响 : " + component->gameObject()->name);
            trail->main.customSimulationSpace = engine::Ref<engine::Transform>(component->transform());
            (void)around;
        } else {
            trail->main.customSimulationSpace = AroundRoot;
        }
    }

    if (hot_->Data->fadeInOut && !IsInstanced()) {
        // The full size is read from the bullet as it stands, so the spawner must have set the
        // scale before Init. The bullet then starts at a tenth of it and grows.
        const engine::Vector3 full = LocalScale();
        SetLocalScale(full * 0.1f);
        const int id = UniqueId;
        engine::Ref<engine::Transform> target = transform;
        tweenSeq = engine::Sequence()
                       .AppendScale(transform.Get(), full, hot_->Data->fadeInDuration, engine::Ease::Linear)
                       .AppendCallback([this, id, target, full] {
                           // By the time this runs the entity may serve another life, whose scale
                           // must not be overwritten; the id tells the two apart. Setting the
                           // scale again lands on the exact full size.
                           if (UniqueId == id && target) SetLocalScale(full);
                       })
                       .Play();
    }

    if (hot_->Data->isRotationIdentity) SetRotation(engine::Quaternion::identity);

    // A curve with fewer than two keys counts as no curve, and the factor 1 leaves sizes alone.
    hot_->lastAreaFactor = hot_->Data->AreaFactorCurve->length() >= 2 ? hot_->Data->AreaFactorCurve->Evaluate(0) : 1.0f;

    for (const auto& ref : hot_->Data->HitLines) {
        engine::LineRenderer* line = ref.Get();
        if (!line) continue;
        const auto& points = hot_->Data->HitLinesPos;
        line->SetPositionCount(static_cast<int>(points.size()));
        for (std::size_t j = 0; j < points.size(); ++j) {
            engine::Vector3 point = points[j];
            // Only the end of the line is shifted: with three points, the first two are used as
            // they are and the third gets the offset.
            if (j + 1 == points.size()) point = point + hot_->Data->HitLinesEndOffset;
            line->SetPosition(static_cast<int>(j), point);
        }
    }
    if (component_) component_->HitLineCasts();

    const float ownerArea = OwnerArea(owner);
    for (std::size_t i = 0; i < hot_->Data->OnlyScaleLineRenderers.size(); ++i) {
        engine::LineRenderer* line = hot_->Data->OnlyScaleLineRenderers[i].Get();
        if (!line) continue;
        // Computed from the captured width and not from the current one, so repeated lives do not
        // multiply up. A captured 0.2 with area 1.5, curve factor 1 and owner area 2 gives 0.6.
        line->startWidth = scaleLineRendererOriginStartWidths[i] * hot_->area_ * hot_->lastAreaFactor * ownerArea;
        line->endWidth = scaleLineRendererOriginEndWidths[i] * hot_->area_ * hot_->lastAreaFactor * ownerArea;
    }

    if (hot_->Data->isChargedShieldManager) InitChargedShieldManager();

    if (hot_->Data->spawnSound) {
        if (Game::Sound::SoundFxManager* sounds = Game::Sound::SoundFxManager::instance.Get()) {
            sounds->PlaySound(hot_->Data->spawnSound);
        }
    }

    for (const auto& trigger : hot_->Data->eventTriggers) {
        trigger->Reset(nullptr);
        trigger->StartTime = GameWorld::GameTime;
    }
}

// Works out again what depends on the owner's stats, to be called when those or the weapon values
// change.
void BulletEntity::OnInfoChanged() {
    Agent* owner = hot_->Owner.Get();
    if (owner && owner->StatsInfo && !owner->IsNoCoolDown()) {
        // Interval is in milliseconds and scaled by the summed cooldown terms: a cooldown of 1, no
        // extra and a factor of 0.2 with Interval 500 give 1.2 * 500 * 0.001 = 0.6 seconds. With
        // no owner, no stats or the no-cooldown state it is 0.
        hot_->overlapsDamageInterval_ = (owner->StatsInfo->cooldown + Cooldown + owner->GetCoolDownFactor()) * Interval * 0.001f;
    } else {
        hot_->overlapsDamageInterval_ = 0;
    }
    if (hot_->Data && !hot_->Data->isIgnoreScale) SetLocalScale(engine::Vector3::one * hot_->area_ * OwnerArea(owner));
    if (hot_->Data && hot_->Data->isChargedShieldManager) UpdateChargeOriginsOnInfoChanged();
}

// Ends the life but leaves the entity in place; OnDestroy gives it back later. With force, the
// destroy triggers, the sound, the child bullet, the fade-out and the delay are all left out.
void BulletEntity::ToDestroy(bool force) {
    if (hot_->waitToDestroy_) return;
    // Set before anything else is called, so a trigger or listener that calls ToDestroy again
    // returns at once and the ending runs a single time.
    hot_->waitToDestroy_ = true;
    hot_->used = true;
    if (!hot_->Data) return;

    if (!force) {
        DoEventTriggers(BulletEventPlace::Destroy, nullptr, 0);
        if (hot_->Data->destroySound) {
            if (Game::Sound::SoundFxManager* sounds = Game::Sound::SoundFxManager::instance.Get()) {
                sounds->PlaySound(hot_->Data->destroySound);
            }
        }
        // A chance of 0 or less means no roll, and the child comes every time. A chance of 0.25
        // lets it through when the random value is below that, about one time in four.
        if (hot_->Data->spawnBulletOnDestroy && hot_->Data->spawnProp && (chance_ <= 0 || engine::Random::value() < chance_)) {
            // The zeros for life, power and damage delay make SpawnBullet hand down this bullet's
            // own duration, Power and hit delay. 15 is the distance of the aim point.
            SpawnChild(hot_->Data->spawnProp.Get(), hot_->Data->spawnPropBulletDataId, false, Origin.Get(),
                       SpawnPos(nullptr, false, false), component_ ? engine::Quaternion::identity : Rotation(),
                       Anchor.Get(), TargetRotation,
                       nullptr, 15, 0, 0, 0, false);
        }
    }

    // A fade-in may still be running, and it would pull the scale up against the fade-out started
    // below.
    StopTween();

    if (hot_->Data->playAnimatorExit && !IsInstanced()) {
        if (engine::Animator* animator = hot_->Data->animator.Get()) animator->SetTrigger("Exit");
    }

    // An instanced bullet owns no object: the template is never returned or destroyed.
    if (IsInstanced()) {
        hot_->DestroyTime = force ? 0 : hot_->Data->destroyDelayTime;
    } else if (hot_->Data->fadeInOut && !force && transform) {
        const int id = UniqueId;
        const engine::Vector3 full = initScale;
        // The object is still needed for the shrinking, so no end is scheduled until the callback
        // sets 0. OnDestroy recognises an unfinished fade by this negative value.
        hot_->DestroyTime = -1;
        tweenSeq = engine::Sequence()
                       .AppendScale(transform.Get(), initScale * 0.1f, 0.2f, engine::Ease::Linear)
                       .AppendCallback([this, id, full] {
                           if (UniqueId != id) return;
                           // The size is restored before the object is released; otherwise the
                           // pool would hand it out again at a tenth of its scale.
                           SetLocalScale(full);
                           ReleaseObject(0);
                           hot_->DestroyTime = 0;
                       })
                       .Play();
    } else {
        hot_->DestroyTime = force ? 0 : hot_->Data->destroyDelayTime;
        ReleaseObject(hot_->DestroyTime);
    }

    // Exactly one listener at most is told: the component first, then the callback, and the weapon
    // that fired only when neither exists.
    if (component_) {
        component_->NotifyDestroyed();
    } else if (OnBulletDestroy) {
        OnBulletDestroy(this);
    } else if (BulletAgent* weapon = FiredBy.Get()) {
        weapon->OnBulletDestroy(this);
    }

    // The counterpart of OnShieldSpawned in Init, so the owner does not keep a shield that has
    // ended. The record is tested again because the listener called above could already have given
    // it up.
    if (hot_->Data && (hot_->Data->isShield || hot_->Data->isChargedShieldManager)) {
        if (Agent* owner = hot_->Owner.Get()) {
            if (component_) {
                owner->OnShieldDestroyed(component_);
            } else {
                owner->OnShieldDestroyed(*this);
            }
        }
    }
    ReleaseChargedShieldParts();

    if (!hot_->Data) return;
    hot_->Data->bulletPathType = originPathType;
    RulesChanged();
    GameWorld::RemoveBulletFromECSWorld(this);
}

// Gives up the real object after the delay, with a negative delay taken as 0. An object made by
// script is destroyed, and any other goes to the pool manager. Without an own object there is
// nothing to do.
void BulletEntity::ReleaseObject(float delay) {
    engine::GameObject* object = hot_->gameObject.Get();
    if (!object || IsInstanced()) return;
    if (IsCreateByScript) {
        engine::Object::Destroy(object, std::max(0.0f, delay));
    } else {
        // An object the pool did not hand out stays as it is.
        GamePoolManager::instance.Despawn(object, std::max(0.0f, delay), true);
    }
}

// Takes the entity apart and makes it ready for reuse. A second call finds the record gone and the
// entity already listed, so it neither recycles nor lists twice.
void BulletEntity::OnDestroy() {
    // A fade-out that had not finished leaves the object with the bullet: return it now.
    const bool fadePending = hot_->waitToDestroy_ && hot_->DestroyTime < 0 && tweenSeq.IsActive();
    if (_enabled) SetEnabled(false);
    if (fadePending) {
        SetLocalScale(initScale);
        ReleaseObject(0);
    }
    for (const auto& child : childs) GameHelper::SetActive(child.Get(), false);
    childs.clear();
    if (followers) {
        // Followers are other objects hung on this bullet, so they are only detached and not
        // switched off as the childs are.
        for (const BulletFollower& follower : *followers) {
            if (engine::Transform* moved = follower.transform.Get()) moved->SetParent(nullptr, true);
        }
        followers->clear();
    }
    if (hot_->Data) {
        // Comes before Clear, which would merely drop the pointer. A later Awake may receive this
        // same record, so no pointer to it may be kept past this line.
        BulletEntityData::Recycle(std::move(hot_->Data));
        hot_->Data = nullptr;
    }
    // Listing an entity twice would let two Create calls return the same bullet, so the flag
    // admits it once. Clear runs first, so that entities on the list hold no refs to a past
    // battle.
    if (pooled_ && !inFreeList_) {
        Clear();
        inFreeList_ = true;
        free_.push_back(this);
    }
}

void BulletEntity::DespawnAll() {
    for (int key : BatchPool<BulletEntity>::Keys()) {
        BulletEntity* bullet = BatchPool<BulletEntity>::Get(key);
        // Ending one bullet can take others with it, so a key from the list may have no bullet
        // left when its turn comes.
        if (!bullet) continue;
        bullet->ForceDespawn();
        // Without this the records of the bullets live at the end of a battle never go back.
        bullet->OnDestroy();
    }
    BatchPool<BulletEntity>::Clear();
}

// Registration in the pool and with the drawing manager happens only on a real change, so repeated
// calls do not register twice. The object's active state is compared on each call, as it can be
// switched from elsewhere.
void BulletEntity::SetEnabled(bool value) {
    if (value != _enabled) {
        RenderEntitiyManager* drawing = RenderEntitiyManager::Instance();
        if (value) {
            // OnDestroy lists the entity only while this is false, so enabling a bullet is what
            // allows its next return.
            inFreeList_ = false;
            BatchPool<BulletEntity>::Register(this);
            // An instanced bullet has no object that would draw itself, so the drawing manager
            // must know it for as long as it is enabled.
            if (IsInstanced() && drawing) drawing->Add(this);
        } else {
            BatchPool<BulletEntity>::Unregister(this);
            // The count is shared among bullets, so one that was counted takes itself out exactly
            // once when disabled.
            if (afterFrameCounted_) {
                afterFrameCounted_ = false;
                --afterFrameCount_;
            }
            StopTween();
            if (IsInstanced() && drawing) drawing->Del(this);
        }
    }
    if (!IsInstanced()) {
        if (engine::GameObject* object = hot_->gameObject.Get(); object && object->activeSelf() != value) {
            object->SetActive(value);
        }
    }
    _enabled = value;
    if (value) CountAfterFrame();
}

void BulletEntity::StopTween() {
    tweenSeq.Kill();
}

// Puts an entity back to the blank state that Create promises. A member that holds state of one
// life must be reset here or in Awake, Reset or Init, or its value shows up in an unrelated later
// bullet.
void BulletEntity::Clear() {
    IsCreateByScript = false;
    hot_->Data = nullptr;
    hot_->rules_ = 0;
    RulesChanged();
    hot_->Owner.Reset();
    Holder.Reset();
    Origin.Reset();
    hot_->AroundTarget.Reset();
    hot_->Target.Reset();
    AroundRoot.Reset();
    Anchor.Reset();
    SourceTrigger = nullptr;
    IsEquipTrigger = false;
    TotalDamage = 0;
    hot_->DestroyTime = 0;
    WeaponId = 0;
    Power = 1;
    CritMul = 0;
    CritChance = 0;
    Knockback = 0;
    IsClearArea = false;
    Info = nullptr;
    BuffIds.reset();
    Amount = hot_->penetrating_ = ClampDamage = 0;
    Cooldown = hot_->area_ = hot_->duration_ = hot_->speed_ = hot_->baseSpeed_ = hot_->baseTurnSpeed_ = chance_ = 0;
    Charges = 0;
    ShieldInvulTime = Interval = SearchRadius = hot_->hitDelay_ = MinTargetRadius = 0;
    Index = 0;
    OnBulletDestroy = nullptr;
    FiredBy = nullptr;
    hot_->overlapsDamageInterval_ = 0;
    TargetRotation = engine::Quaternion::identity;
    hot_->isLerpToTargetRotation_ = false;
    TargetPosition = engine::Vector3();
    hot_->maxLife = 5;
    hot_->startTime = 0;
    hot_->waitToDestroy_ = hot_->used = false;
    trails.clear();
    hot_->moveDistance = 0;
    hot_->pierceCount = 0;
    lastAttackTime = shieldInvlTime = 0;
    shieldActiveCount = 0;
    isShieldActived = isTurned = hot_->isBraked = hot_->isTruning = isPropSpawnned = isShakeCamera = false;
    tweenSeq = {};
    hot_->attackInterval = lastHitToHPTime = 0;
    originPathType = BulletPathType::Forward;
    shieldCharges = 0;
    lastBounceTime = 0;
    hot_->lastAreaFactor = 1;
    scaleLineRendererOriginStartWidths.clear();
    scaleLineRendererOriginEndWidths.clear();
    initRadius = 1;
    initScale = engine::Vector3::one;
    initColliderSize = engine::Vector3::one;
    initColliderCenter = engine::Vector3();
    initColliderRadius = 1;
    hot_->bulletEventPlace = BulletEventPlace::None;
    hot_->lastHitCount = 0;
    velocity = engine::Vector3();
    // -1 stands for a record that names no layers, as Init reads it.
    originCullingLayerMask = originGroundLayerMask = -1;
    initSpawnPos = hot_->initHolderPos = engine::Vector3();
    durability = 0;
    hot_->trackTime = 0;
    hot_->trackCount = 0;
    amountPower = 0;
    particleSystems.clear();
    childs.clear();
    if (followers) followers->clear();
    if (attaches) attaches->clear();
    hot_->carries_ = false;
    cacheHitAgents.clear();
    lastHitAgent.Reset();
    cacheTargets.clear();
    turnTargetRot = engine::Quaternion::identity;
    shieldChargeOrigins.clear();
    lastShieldChargeOriginLightTime = 0;
    chargedShieldEffectInst.Reset();
    hot_->lastPosition = engine::Vector3();
    hot_->lastRotation = engine::Quaternion::identity;
    hot_->lastRotationOwed_ = false;
    hot_->gameObject.Reset();
    transform.Reset();
    ReleasePose();
    parent.Reset();
    _isForever = _isNoDamage = -1;
    hot_->_position = _localPosition = engine::Vector3();
    _localRotation = engine::Quaternion::identity;
    SetInstancedRotation(engine::Quaternion::identity);
    _localScale = engine::Vector3::one;
    _radiusColliderRadius = 0;
    _damageColliderCenter = _damageColliderSize = engine::Vector3();
}

// ---- Placement ----

void BulletEntity::HoldPose() {
    // While this bullet already holds its own pose there is nothing to fetch. An instanced bullet
    // passes null below, because its transform is the shared template's.
    if (poseHolder_ == this && held_ == &pose_) return;
    HoldPoseOf(IsInstanced() ? nullptr : transform.Get());
}

engine::Vector3 BulletEntity::LiveObjectPosition() const {
    if (const engine::Transform* own = transform.Get()) return own->position();
    return hot_->_position;
}

void BulletEntity::SetLiveObjectPosition(engine::Vector3 position) {
    if (engine::Transform* own = transform.Get()) {
        own->SetPosition(position);
    } else {
        // A bullet without an object of its own (a standing trigger bullet) keeps its own.
        hot_->_position = position;
    }
}

engine::Quaternion BulletEntity::LiveObjectRotation() const {
    if (const engine::Transform* own = transform.Get()) return own->rotation();
    return InstancedRotation();
}

// Turns the object and keeps a held pose valid, so a caller need not fetch it again after each
// rotation.
void BulletEntity::SetObjectRotation(engine::Quaternion rotation) {
    if (HeldPose* pose = held_; pose && pose->Current()) {
        pose->own->SetRotation(rotation);
        // Nor its world position on its own rotation.
        pose->rotation = pose->own->rotation();
        // The write above counts as a transform change. Taking over the new count keeps this
        // bullet's own write from making its held pose look stale.
        pose->changes = engine::Transform::ChangeCount();
    } else if (engine::Transform* own = transform.Get()) {
        own->SetRotation(rotation);
    } else {
        SetInstancedRotation(rotation);
    }
}

engine::Vector3 BulletEntity::LocalPosition() const {
    if (IsInstanced()) return _localPosition;
    if (const engine::Transform* own = transform.Get()) return own->localPosition();
    return _localPosition;
}

void BulletEntity::SetLocalPosition(engine::Vector3 position) {
    if (IsInstanced()) {
        // For an instanced bullet this stores the offset from its parent and nothing more; the
        // world position in hot_ stays as it is.
        _localPosition = position;
    } else if (engine::Transform* own = transform.Get()) {
        own->SetLocalPosition(position);
        // Moving the object locally changes its world pose, so a held copy no longer fits and is
        // dropped.
        held_ = nullptr;
    }
}

engine::Quaternion BulletEntity::LocalRotation() const {
    if (IsInstanced()) return _localRotation;
    if (const engine::Transform* own = transform.Get()) return own->localRotation();
    return _localRotation;
}

void BulletEntity::SetLocalRotation(engine::Quaternion rotation) {
    if (IsInstanced()) {
        _localRotation = rotation;
    } else if (engine::Transform* own = transform.Get()) {
        own->SetLocalRotation(rotation);
        held_ = nullptr;
    }
}

engine::Vector3 BulletEntity::LocalScale() const {
    if (IsInstanced()) return _localScale;
    if (const engine::Transform* own = transform.Get()) return own->localScale();
    return _localScale;
}

engine::Vector3 BulletEntity::LiveObjectForward() const {
    if (const engine::Transform* own = transform.Get()) return own->forward();
    return hot_->_facing;
}

// An instanced bullet answers from its own copy, since the collider on the template is shared by
// its whole kind. Without a record or collider the radius is 0; the box getters below follow the
// same scheme with zero vectors.
float BulletEntity::radiusColliderRadius() const {
    if (IsInstanced()) return _radiusColliderRadius;
    const engine::SphereCollider* sphere = hot_->Data ? hot_->Data->radiusCollider.Get() : nullptr;
    return sphere ? sphere->radius() : 0.0f;
}

void BulletEntity::SetRadiusColliderRadius(float radius) {
    if (IsInstanced()) {
        // Writing to the template's collider instead would resize it for the other bullets of the
        // kind.
        _radiusColliderRadius = radius;
    } else if (engine::SphereCollider* sphere = hot_->Data ? hot_->Data->radiusCollider.Get() : nullptr) {
        sphere->SetRadius(radius);
    }
}

engine::Vector3 BulletEntity::damageColliderCenter() const {
    if (IsInstanced()) return _damageColliderCenter;
    const engine::BoxCollider* box = hot_->Data ? hot_->Data->damageCollider.Get() : nullptr;
    return box ? box->center() : engine::Vector3();
}

void BulletEntity::SetDamageColliderCenter(engine::Vector3 center) {
    if (IsInstanced()) {
        _damageColliderCenter = center;
    } else if (engine::BoxCollider* box = hot_->Data ? hot_->Data->damageCollider.Get() : nullptr) {
        box->SetCenter(center);
    }
}

engine::Vector3 BulletEntity::damageColliderSize() const {
    if (IsInstanced()) return _damageColliderSize;
    const engine::BoxCollider* box = hot_->Data ? hot_->Data->damageCollider.Get() : nullptr;
    return box ? box->size() : engine::Vector3();
}

void BulletEntity::SetDamageColliderSize(engine::Vector3 size) {
    if (IsInstanced()) {
        _damageColliderSize = size;
    } else if (engine::BoxCollider* box = hot_->Data ? hot_->Data->damageCollider.Get() : nullptr) {
        box->SetSize(size);
    }
}

// An instanced bullet yields null, so a caller cannot move or reparent the template by mistake.
engine::Transform* BulletEntity::Root() const {
    if (IsInstanced()) return nullptr;
    return hot_->Data ? hot_->Data->transform.Get() : nullptr;
}

void BulletEntity::SetParent(engine::Transform* to) {
    if (IsInstanced()) {
        parent = engine::Ref<engine::Transform>(to);
        if (!to) return;
        // The bullet has no node in the scene, so its offset is worked out by hand, leaving out
        // the parent's scale. A bullet at (12, 0, 0) under an unturned parent at (10, 0, 0) gets
        // (2, 0, 0). Passing null drops the parent and leaves the world pose where it was.
        const engine::Quaternion inverse = engine::Quaternion::Inverse(to->rotation());
        _localPosition = inverse * (Position() - to->position());
        _localRotation = inverse * Rotation();
        return;
    }
    parent.Reset();
    held_ = nullptr;
    if (engine::Transform* own = transform.Get()) own->SetParent(to, true);
}

void BulletEntity::SetTrailsActive(bool active) {
    for (const auto& ref : trails) {
        if (engine::TrailRenderer* trail = ref.Get()) trail->enabled = active;
    }
}

// Drops the points of the previous life, which would otherwise be joined to the new spawn point by
// a streak.
void BulletEntity::ResetTrails() {
    for (const auto& ref : trails) {
        if (engine::TrailRenderer* trail = ref.Get()) trail->Clear();
    }
}

IDamageable* BulletEntity::OriginDamageable() const { return engine::CachedCast<IDamageable>(Origin.Get()); }

// ---- Spawning and triggers ----

engine::Vector3 BulletEntity::SpawnPos(IDamageable* hitTarget, bool forceAtTarget, bool forceAtGround) const {
    // The place is chosen in order: at the target, at the origin, then at the bullet itself. The
    // target is the one just hit or, failing that, the last one hit, and it may be null.
    IDamageable* target = hitTarget ? hitTarget : dynamic_cast<IDamageable*>(lastHitAgent.Get());
    const BulletEntityData& data = hot_->Data ? *hot_->Data : DefaultRecord();
    const Agent* holder = Holder.Get();
    const engine::Vector3 position = Position();
    auto atHeight = [&](bool feet) {
        // Only the height comes from the holder: a bullet at (4, 3, 7) whose holder's feet are at
        // height 0 gives (4, 0, 7). Without a holder the bullet's own height stays.
        engine::Vector3 p = position;
        if (holder) p.y = feet ? holder->FeetPosition().y : holder->BodyPosition().y;
        return p;
    };
    if ((data.isBulletSpawnAtEnenmy || forceAtTarget) && target) {
        return data.isBulletSpawnAtFeet || forceAtGround ? target->FeetPosition() : target->BodyPosition();
    }
    if (data.isBulletSpawnAtOrigin) {
        if (IDamageable* origin = OriginDamageable()) {
            return data.isBulletSpawnAtFeet || forceAtGround ? origin->FeetPosition() : origin->BodyPosition();
        }
        if (component_) {
            engine::Debug::LogWarning("SpawnPos: bullet " + std::to_string(data.Id) +
                                      " spawns at its origin but has none; it spawns at its own position");
        }
        return atHeight(data.isBulletSpawnAtGround || forceAtGround);
    }
    if (!data.isBulletSpawnAtFeet && !forceAtGround) return atHeight(data.isBulletSpawnAtGround);
    // When feet height is wanted, a known target is used even though the record does not ask for a
    // spawn at the enemy; otherwise the bullet's place is brought to the height of the holder's
    // feet.
    return target ? target->FeetPosition() : atHeight(true);
}

// Makes a child that takes over this bullet's weapon values, then overrides life, power and delay
// where the caller gives them. Returns null when the bullet id has no row or no prototype, so
// callers must test the result.
BulletEntity* BulletEntity::SpawnBullet(engine::Component* origin, engine::Vector3 position, engine::Quaternion rotation,
                                        engine::Transform* anchor, engine::Quaternion targetRotation, int bulletId,
                                        engine::Component* target, float maxDistance, float life, float power,
                                        float damageDelay, bool isAroundTarget) {
    std::shared_ptr<BulletData> row = GameDataManager::GetBulletData(bulletId);
    if (!row) {
        engine::Debug::LogError("SpawnBullet: " + std::to_string(bulletId) + " " + Describe(position) + " " +
                                Describe(rotation) + " 子弹数据为空");
        return nullptr;
    }
    std::shared_ptr<BulletEntityData> prototype = GameDataManager::GetBulletEntityData(row);
    if (!prototype) return nullptr;

    BulletEntity* child = Create();
    child->Awake(prototype.get(), position, rotation, nullptr);
    // Must come before the copying below, since Reset would put Power, ClampDamage and the
    // rotation flag back to their defaults.
    child->Reset();
    child->MinTargetRadius = MinTargetRadius;
    child->Hot().Owner = hot_->Owner;
    child->Holder = Holder;
    child->Info = Info;
    child->AroundRoot = AroundRoot;
    child->WeaponId = WeaponId;
    child->Amount = Amount;
    child->SetPenetrating(hot_->penetrating_);
    child->ClampDamage = ClampDamage;
    child->Cooldown = Cooldown;
    child->SetArea(hot_->area_);
    child->SetSpeed(hot_->speed_);
    child->SetBaseSpeed(hot_->baseSpeed_);
    child->SetBaseTurnSpeed(hot_->baseTurnSpeed_);
    child->SetChance(chance_);
    child->Charges = Charges;
    child->Interval = Interval;
    child->SearchRadius = SearchRadius;
    child->Knockback = Knockback;
    child->CritMul = CritMul;
    child->CritChance = CritChance;
    child->IsClearArea = IsClearArea;
    child->SetIsLerpToTargetRotation(hot_->isLerpToTargetRotation_);
    // A list set on this bullet wins over the one in its record. When both are missing or empty,
    // the child's list stays unset.
    if (BuffIds) {
        child->BuffIds = BuffIds;
    } else if (hot_->Data && !hot_->Data->buffIds->empty()) {
        child->BuffIds = *hot_->Data->buffIds;
    }
    child->Anchor = engine::Ref<engine::Transform>(anchor);
    child->Origin = engine::Ref<engine::Component>(origin);
    child->Hot().Target = engine::Ref<engine::Component>(target);
    child->Hot().AroundTarget = isAroundTarget ? engine::Ref<engine::Component>(target) : engine::Ref<engine::Component>();
    child->OnBulletDestroy = nullptr;
    child->FiredBy = nullptr;

    // life is in seconds and the stored duration in milliseconds: 2.5 becomes 2500. Zero or less
    // means that the child takes this bullet's duration; the delay and power below work alike.
    child->SetDuration(life > 0 ? 1000 * life : hot_->duration_);
    // A shield with a life of its own cannot be hurt for that whole life; otherwise it inherits
    // the time.
    child->ShieldInvulTime = child->Hot().Data->isShield && life > 0 ? 1000 * life : ShieldInvulTime;
    child->SetHitDelay(damageDelay > 0 ? 1000 * damageDelay : hot_->hitDelay_);
    child->Power = power > 0 ? power : Power;

    child->SetEnabled(true);

    Agent* owner = hot_->Owner.Get();
    if (owner && owner->StatsInfo && !owner->IsNoCoolDown()) {
        child->SetOverlapsDamageInterval((owner->StatsInfo->cooldown + Cooldown + owner->GetCoolDownFactor()) * Interval / 1000);
    } else {
        child->SetOverlapsDamageInterval(0);
    }

    if (child->Hot().AroundTarget && child->Hot().Data->attachToAroundRoot) {
        child->parent = engine::Ref<engine::Transform>(child->Hot().AroundTarget->transform());
    } else if (AroundRoot && child->Hot().Data->attachToAroundRoot) {
        child->SetParent(AroundRoot.Get());
    }

    engine::Transform* skills = hot_->Data && hot_->Data->isBulletSpawnAtUI ? MenuContext::SkillGroup() : nullptr;
    if (skills) {
        // The parent is set first because SetParent works out the local pose from the current
        // place, which the lines after it then replace with the centre of the group.
        child->SetParent(skills);
        child->SetLocalPosition(engine::Vector3());
        child->SetLocalRotation(engine::Quaternion::identity);
        child->SetLocalScale(child->Hot().Data->isIgnoreScale ? initScale
                                                        : initScale * (hot_->area_ * hot_->lastAreaFactor * OwnerArea(owner)));
    } else {
        child->SetLocalScale(child->Hot().Data->isIgnoreScale ? engine::Vector3::one
                                                        : engine::Vector3::one * hot_->area_ * OwnerArea(owner));
    }
    child->TargetRotation = targetRotation;

    if (hot_->Data && hot_->Data->HitLinesPos.size() > 1) {
        const engine::Vector3 last = hot_->Data->HitLinesPos.back();
        // The child's line is cut to two points, from the end of this bullet's line to the spawn
        // place, so a chain continues where it stopped. Init copies the points into the renderers,
        // so this has to happen before it.
        child->Hot().Data->HitLinesPos.assign({last, position});
    }
    // The child's own radius acts as a factor here: 2 in its record, with 3 and an area factor of
    // 1.5 on this bullet, gives 9.
    if (hot_->Data && hot_->Data->isBulletSpawnSyncRadius) child->Hot().Data->radius *= hot_->Data->radius * hot_->lastAreaFactor;

    // The offset turns with the bullet but is not stretched by its scale. It is applied before
    // Init, which records the position as the spawn point.
    child->SetPosition(child->Position() + child->TransformVectorUnscaled(child->Hot().Data->spawnOffset));
    child->Init();
    // The rotation is applied to this bullet's forward direction, and the aim point lies
    // maxDistance along the result.
    child->TargetPosition = child->Position() + (rotation * Forward()) * maxDistance;
    if (child->PathType() == BulletPathType::Trajectory) {
        const engine::Vector3 aim = child->TargetPosition;
        child->Launch(child->Position(), aim, 15);
        // Written back after Launch, so the aim remains the point computed above whatever Launch
        // stores there.
        child->TargetPosition = aim;
    }
    // Comes last, so the world does not update a bullet that is only half set up.
    GameWorld::AddBulletToECSWorld(child);
    return child;
}

// Picks the way to spawn. A bullet with a component uses spawnGo and noDestroyAction and needs
// origin and target to be agents; a bare entity goes by bulletId and isAroundTarget. Either way
// the result is null when no child was made.
BulletEntity* BulletEntity::SpawnChild(engine::GameObject* spawnGo, int bulletId, bool noDestroyAction,
                                       engine::Component* origin, engine::Vector3 position, engine::Quaternion rotation,
                                       engine::Transform* anchor, engine::Quaternion targetRotation,
                                       engine::Component* target, float maxDistance, float life, float power,
                                       float damageDelay, bool isAroundTarget) {
    if (component_) {
        Bullet* child = component_->SpawnBullet(engine::CachedCast<Agent>(origin), position, rotation, anchor,
                                                targetRotation, spawnGo, noDestroyAction,
                                                engine::CachedCast<Agent>(target), maxDistance, life, power, damageDelay);
        return child ? &child->Core() : nullptr;
    }
    return SpawnBullet(origin, position, rotation, anchor, targetRotation, bulletId, target, maxDistance, life, power,
                       damageDelay, isAroundTarget);
}

namespace {

template <class T>
SharedList<T> Shared(const std::vector<T>& list) {
    // The list is copied once and then shared as const, so holders of the trigger's lists can pass
    // them on without copying.
    return std::make_shared<const std::vector<T>>(list);
}
template <class T>
SharedList<T> Shared(const std::optional<std::vector<T>>& list) {
    // A missing list becomes null and an empty one stays an empty list, so the two can still be
    // told apart.
    return list ? Shared(*list) : nullptr;
}

// "Weapons/Bullets/Fire.prefab" -> "Fire".
std::string_view FileStem(std::string_view path) {
    // The folder part goes first, so a dot in a folder name is not taken for the extension:
    // "a.b/Fire" gives "Fire". Only the last extension is cut, so "Fire.v2.prefab" gives
    // "Fire.v2".
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}

// Accepts one of the exact names or a whole number, and leaves grade untouched when it returns
// false.
bool ParseGrade(const std::string& text, EnemyGrade& grade) {
    static constexpr std::pair<std::string_view, EnemyGrade> names[] = {
        {"All", EnemyGrade::All}, {"None", EnemyGrade::None}, {"Normal", EnemyGrade::Normal},
        {"Elite", EnemyGrade::Elite}, {"Boss", EnemyGrade::Boss}};
    for (const auto& [name, value] : names) {
        if (text == name) {
            grade = value;
            return true;
        }
    }
    int number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "3" passes, while "3x" stops before the end and is
    // refused.
    if (text.empty() || error != std::errc() || at != end) return false;
    grade = static_cast<EnemyGrade>(number);
    return true;
}

}  // namespace

// Turns a data row into a trigger ready for use: lists become shared, and paths and child names
// are resolved to objects. holder is searched for the fire point and may be null. Lookups that
// fail leave empty refs and do not stop the build.
std::shared_ptr<BulletEventTrigger> BulletEntity::ToEventTrigger(engine::Transform* holder,
                                                                 const DataBulletEventTrigger& row) {
    auto trigger = std::make_shared<BulletEventTrigger>();
    trigger->Id = row.Id;
    trigger->IconPath = row.IconPath;
    trigger->WeaponIds = Shared(row.WeaponIds);
    trigger->BulletIds = Shared(row.BulletIds);
    trigger->eventType = row.eventType;
    trigger->delayTime = row.delayTime;
    trigger->SpawnBulletDataId = row.SpawnBulletDataId;
    if (row.SpawnBulletDataId > 0) {
        engine::GameObject* found = nullptr;
        if (row.SpawnBulletPath.empty()) {
            // Without a path the name is built from the file stem and the id:
            // "Weapons/Bullets/Fire.prefab" with id 12 becomes "Fire_12", looked for in the three
            // folders in turn. The first hit wins.
            const std::string name = std::string(FileStem(row.SpawnBullet)) + "_" + std::to_string(row.SpawnBulletDataId);
            for (const char* folder : {"Weapons/Bullets/", "EquipTriggers/Bullets/", "EnemySkills/Bullets/"}) {
                found = engine::Resources::LoadTemplate(folder + name);
                if (found) break;
            }
        } else {
            found = engine::Resources::LoadTemplate(row.SpawnBulletPath);
        }
        trigger->SpawnBullet = engine::Ref<engine::GameObject>(found);
    }
    trigger->SpawnAmount = row.SpawnAmount;
    trigger->triggerAmount = row.triggerAmount;
    trigger->triggerInterval = row.triggerInterval;
    trigger->triggerPlace = row.triggerPlace;
    trigger->resetPlace = row.resetPlace;
    trigger->waitPlace = row.waitPlace;
    trigger->buffPlace = row.buffPlace;
    trigger->buffTrigger = row.buffTrigger;
    trigger->buffIds = Shared(row.buffIds);
    trigger->SpawnBulletLife = row.SpawnBulletLife;
    trigger->SpawnBulletAngleStep = row.SpawnBulletAngleStep;
    trigger->IsSpawnAtGround = row.IsSpawnAtGround;
    trigger->IsSpawnAtEnenmy = row.IsSpawnAtEnenmy;
    trigger->FirePointName = row.FirePointName;
    trigger->Radius = row.Radius;
    trigger->triggerDistance = row.triggerDistance;
    trigger->triggerFrame = row.triggerFrame;
    trigger->Force = row.Force;
    trigger->Power = row.Power;
    trigger->DamageToHP = row.DamageToHP;
    trigger->IsTakeEquipTrigger = row.IsTakeEquipTrigger;
    trigger->DamageDelay = row.DamageDelay;
    trigger->IsBulletTrigger = row.IsBulletTrigger;
    if (!row.triggerGrades || row.triggerGrades->empty()) {
        trigger->triggerGrades = EnemyGrade::All;
    } else {
        int grades = 0;
        for (const std::string& name : *row.triggerGrades) {
            EnemyGrade grade{};
            // Grades are combined as bits, and a name that does not parse adds nothing. A list in
            // which none parses therefore ends at 0, unlike a missing or empty list, which means
            // all grades.
            if (ParseGrade(name, grade)) grades |= static_cast<int>(grade);
        }
        trigger->triggerGrades = static_cast<EnemyGrade>(grades);
    }
    trigger->triggerFriend = row.triggerFriend;
    trigger->triggerClassIds = Shared(row.triggerClassIds);
    trigger->triggerTroopType = row.triggerTroopType;
    trigger->ignoreBullet = row.ignoreBullet;
    trigger->SpawnActorIds = Shared(row.SpawnActorIds);
    trigger->SpawnPropIds = Shared(row.SpawnPropIds);
    trigger->BaseSpeed = row.BaseSpeed;
    trigger->BaseTurnSpeed = row.BaseTurnSpeed;
    trigger->Duration = row.Duration;
    trigger->Speed = row.Speed;
    trigger->GlobalCDKey = row.GlobalCDKey;
    trigger->SetReadyFirst(row.ReadyFirst);
    if (!row.FirePoint.empty()) {
        engine::Transform* point = holder ? SceneObjectUtils::FindInChildren(*holder, row.FirePoint) : nullptr;
        trigger->FirePoint = engine::Ref<engine::Transform>(point);
        // Replaces the name copied from the row earlier, even when the point was not found.
        trigger->FirePointName = row.FirePoint;
        if (point) {
            // Position and rotation are stored relative to the holder, so the fire point can be
            // placed again wherever the holder stands and faces later on.
            trigger->FirePosition = holder->InverseTransformPoint(point->position());
            trigger->FireRotation = engine::Quaternion::Inverse(holder->rotation()) * point->rotation();
        }
    }
    if (!row.FireMuzzle.empty()) trigger->FireMuzzle = GameHelper::TryLoadEffect(row.FireMuzzle);
    trigger->FireMuzzleAnchor = row.FireMuzzleAnchor;
    trigger->FireMuzzleLife = row.FireMuzzleLife;
    trigger->BulletMaxDist = row.BulletMaxDist;
    trigger->PathType = row.PathType;
    trigger->Tags = Shared(row.Tags);
    if (row.buffData) {
        auto buff = std::make_shared<BulletBuffData>();
        buff->BuffType = row.buffData->BuffType;
        buff->BuffValue = row.buffData->BuffValue;
        buff->BuffPower = row.buffData->BuffPower;
        buff->BuffDuration = row.buffData->BuffDuration;
        buff->EffectAnchor = row.buffData->EffectAnchor;
        buff->BuffAction = row.buffData->BuffAction;
        buff->BuffEffect = GameHelper::TryLoadEffect(row.buffData->BuffEffect);
        trigger->buffData = std::move(buff);
    }
    trigger->IsAroundTarget = row.IsAroundTarget;
    trigger->IsAvatarShow = row.IsAvatarShow;
    trigger->IsFlying = row.IsFlying;
    trigger->IsCacheBullet = row.IsCacheBullet;
    trigger->BuffRequireTriggered = row.BuffRequireTriggered;
    trigger->ResetBuff = row.ResetBuff;
    trigger->TriggerProb = row.TriggerProb;
    trigger->AttachTriggerIds = Shared(row.AttachTriggerIds);
    trigger->Values = Shared(row.Values);
    trigger->removeBuffPlace = row.removeBuffPlace;
    trigger->IsBuffToSelf = row.IsBuffToSelf;
    trigger->IsClearOnTriggered = row.IsClearOnTriggered;
    trigger->Desc = row.Desc;
    // Runs only once all fields are filled, since Init works on the finished trigger.
    if (trigger->IsCacheBullet) trigger->Init();
    return trigger;
}

// Adds up the damage of one life; Init and Clear set the sum back to 0.
void BulletEntity::OnFeedback(Agent*, int damage, bool) { TotalDamage += damage; }

}  // namespace Game::Weapon
