// A bullet's hits: the cast along its move and the overlap of its area, who may be hit, one hit and
// its damage, the move, radius, random-target and light-line passes, and the bullet as a target.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Random.h"
#include "engine/physics/PassesOver.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEntity.Paths.h"
#include "game/battle/bullets/BulletEventListeners.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/core/SoundFxManager.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

namespace {

using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Vector3;

constexpr auto kNoTriggers = QueryTriggerInteraction::Ignore;

float OwnerAreaStat(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f; }

// A query radius q scaled by the bullet's area (AreaScale); inline for the move's cast of every frame.
inline float ScaledArea(float area, float q, float areaFactor, const Agent* owner) {
    return area * q * areaFactor * OwnerAreaStat(owner);
}

// The damage interface of an object as GetComponent<IDamageable> finds it (the first component that
// has one), with the component it lives on.
IDamageable* DamageableOf(engine::GameObject* object, engine::Ref<engine::Component>& component) {
    IDamageable* target = object->GetComponent<IDamageable>();
    component = engine::Ref<engine::Component>(target ? engine::CachedCast<engine::Component>(target) : nullptr);
    return target;
}

bool HasKeys(const std::shared_ptr<const engine::AnimationCurve>& curve, int least) {
    return curve && curve->length() >= least;
}

// A target's entry among a bullet's hits. Each target has one entry, so the search may go newest
// first: a bullet passing through a crowd mostly meets the ones it hit last.
template <class Hits>
auto FindHit(Hits& hits, int uniqueId) {
    for (auto at = hits.end(); at != hits.begin();) {
        --at;
        if (at->first == uniqueId) return at;
    }
    return hits.end();
}

// A cast of a bullet with a holder passes over hits on the holder, on what it carries and on the
// bullet itself.
inline bool PassedOver(const engine::Transform* holder, const engine::Transform* own, const engine::Collider* met) {
    return engine::PassesOver(met ? met->transform() : nullptr, holder, own);
}

constexpr std::size_t kNotHittable = ~std::size_t{0};

// The agent's entry among the bullet's hits, or their end.
inline auto FindBulletHit(const BulletEntity& bullet, int uniqueId) { return FindHit(bullet.cacheHitAgents, uniqueId); }

// IsDamageable, inline where the radius pass asks it of every target it finds and the move of its
// chosen hit: kNotHittable, or where the agent's entry is among the hits (their count: none), so
// that the hit which follows need not look again.
// `owner` is the bullet's Owner, resolved by a caller that ran nothing since.
inline std::size_t HittableAt(const BulletEntity& bullet, const Agent* owner,
                                                     IDamageable* agent) {
    if (!agent || !agent->IsAliving()) return kNotHittable;
    if (owner && agent->GroupId == owner->GroupId) return kNotHittable;
    const auto& hits = bullet.cacheHitAgents;
    const auto cached = FindBulletHit(bullet, agent->UniqueId);
    if (cached != hits.end() && GameWorld::GameTime - cached->second < bullet.Hot().attackInterval) return kNotHittable;
    return static_cast<std::size_t>(cached - hits.begin());
}

inline std::size_t HittableAt(const BulletEntity& bullet, IDamageable* agent) {
    return agent ? HittableAt(bullet, bullet.Hot().Owner.Get(), agent) : kNotHittable;
}

inline bool Hittable(const BulletEntity& bullet, IDamageable* agent) {
    return HittableAt(bullet, agent) != kNotHittable;
}

int LayerOf(const engine::Collider* collider) { return collider ? collider->gameObject()->layer : -1; }

bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

void SpawnEffect(engine::GameObject* prefab, Vector3 position, Quaternion rotation, float life) {
    if (!prefab) return;
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
        manager->GameFxSpawner(prefab, position, rotation, life);
    }
}

// The normal from a target to a point on the ground plane's terms: unit, or the target's facing.
Vector3 NormalFrom(Vector3 from, const IDamageable& target, Vector3 to) {
    const Vector3 d = from - to;
    return d == Vector3::zero ? target.Forward() : d.normalized();
}

}  // namespace

float BulletEntity::AreaScale(float q) const { return ScaledArea(hot_->area_, q, hot_->lastAreaFactor, hot_->Owner.Get()); }

int BulletEntity::RaycastNonAlloc(Vector3 pos, Quaternion rot, Vector3 moveDelta, std::span<engine::RaycastHit> hits,
                                  float checkRadius) {
    const float distance = moveDelta.magnitude();
    if (!hot_->Data || !(distance > 0) || !std::isfinite(distance)) return 0;
    const Vector3 direction = moveDelta / distance;
    const int mask = hot_->Data->cullingLayer;
    const float scaled = AreaScale(checkRadius);
    const float s = hot_->Data->RenderGroupId != 0 ? scaled : 1.0f;
    switch (hot_->Data->hitShape) {
        case HitShape::Sphere:
            return engine::Physics::SphereCastNonAlloc(pos + rot * hot_->Data->hitCenter, scaled, direction, hits, distance,
                                                       mask, kNoTriggers);
        case HitShape::Box:
            return engine::Physics::BoxCastNonAlloc(pos + rot * hot_->Data->hitCenter, hot_->Data->hitSize * (scaled * 0.5f),
                                                    direction, hits, Rotation(), distance, mask, kNoTriggers);
        case HitShape::Cone: return 0;
        default: break;
    }
    // Casts come back nearest first, equal distances in the world's order.
    if (hot_->Data->damageCollider) {
        return engine::Physics::BoxCastNonAlloc(pos + rot * damageColliderCenter(), damageColliderSize() * (s * 0.5f),
                                                direction, hits, Rotation(), distance, mask, kNoTriggers);
    }
    if (const engine::SphereCollider* sphere = hot_->Data->radiusCollider.Get()) {
        return engine::Physics::SphereCastNonAlloc(pos + rot * sphere->center(), s * radiusColliderRadius(), direction,
                                                   hits, distance, mask, kNoTriggers);
    }
    return engine::Physics::SphereCastNonAlloc(pos, scaled, direction, hits, distance, mask, kNoTriggers);
}

int BulletEntity::CastMove(Vector3 pos, Quaternion rot, Vector3 moveDelta, float checkRadius, bool& listed) {
    return CastMove(pos, rot, moveDelta, moveDelta.magnitude(), checkRadius, listed);
}

int BulletEntity::CastMove(Vector3 pos, Quaternion rot, Vector3 moveDelta, float distance, float checkRadius,
                           bool& listed) {
    // A bullet's own sphere, at its position: most bullets. The other shapes take the general cast.
    const BulletEntityData* data = hot_->Data.get();
    listed = data && data->hitShape != HitShape::Sphere && data->hitShape != HitShape::Box &&
             data->hitShape != HitShape::Cone && !data->damageCollider && !data->radiusCollider.Get();
    if (!listed) return RaycastNonAlloc(pos, rot, moveDelta, _raycastHits, checkRadius);
    if (!(distance > 0) || !std::isfinite(distance)) return 0;
    return engine::Physics::SphereCastHits(pos, AreaScale(checkRadius), moveDelta / distance, distance,
                                           _raycastHits.size(), data->cullingLayer, kNoTriggers);
}

int BulletEntity::OverlapAreaNonAlloc(Vector3 pos, Quaternion rot, std::span<engine::Collider*> hits,
                                      float checkRadius) {
    if (!hot_->Data) return 0;
    const int mask = hot_->Data->cullingLayer;
    const float scaled = AreaScale(checkRadius);
    const float s = hot_->Data->RenderGroupId != 0 ? scaled : 1.0f;
    // Only the shapes read the shape centre; most areas are the plain sphere at the bullet.
    auto centre = [&] { return pos + rot * hot_->Data->hitCenter; };
    switch (hot_->Data->hitShape) {
        case HitShape::Sphere:
            return engine::Physics::OverlapSphereNonAlloc(centre(), scaled, hits, mask, kNoTriggers);
        case HitShape::Cone:
            return AgentUtils::OverlapConeNonAlloc(centre(), Forward(), hot_->Data->hitSize.x, hot_->Data->hitSize.y,
                                                   scaled * hot_->Data->hitSize.z, hits, mask);
        case HitShape::Box:
            return engine::Physics::OverlapBoxNonAlloc(centre(), hot_->Data->hitSize * (scaled * 0.5f), hits, Rotation(),
                                                       mask, kNoTriggers);
        case HitShape::None: break;
        default: return 0;
    }
    if (hot_->Data->damageCollider) {
        return engine::Physics::OverlapBoxNonAlloc(pos + rot * damageColliderCenter(),
                                                   damageColliderSize() * (s * 0.5f), hits, Rotation(), mask,
                                                   kNoTriggers);
    }
    if (const engine::SphereCollider* sphere = hot_->Data->radiusCollider.Get()) {
        return engine::Physics::OverlapSphereNonAlloc(pos + rot * sphere->center(), s * radiusColliderRadius(), hits,
                                                      mask, kNoTriggers);
    }
    return engine::Physics::OverlapSphereNonAlloc(pos, scaled, hits, mask, kNoTriggers);
}

bool BulletEntity::IsDamageable(IDamageable* agent) const { return Hittable(*this, agent); }

void BulletEntity::DropSpentHits(float now) {
    // An entry only matters while it holds its target back. Every interval this bullet can test with
    // comes from its record (and 0 before its first frame); a curve or the weapon's changing overlap
    // interval can lengthen it later, and then nothing is dropped.
    if (!hot_->Data || hot_->Data->useOverlapsInterval || HasKeys(hot_->Data->attacSpeedCurve, 2)) return;
    if (!std::isfinite(hot_->Data->damageInterval) || !std::isfinite(hot_->Data->RadiusDamageInterval)) return;
    const float longest = std::max({0.0f, hot_->Data->damageInterval, hot_->Data->RadiusDamageInterval});
    std::erase_if(cacheHitAgents, [&](const auto& entry) { return now - entry.second >= longest; });
}

bool BulletEntity::DamageAgent(IDamageable* agent, Vector3 hitPoint, Vector3 hitNormal, bool isHitShield) {
    if (!agent || !hot_->Data) return false;
    return DamageAgent(agent, engine::Ref<engine::Component>(engine::CachedCast<engine::Component>(agent)), hitPoint,
                       hitNormal, isHitShield);
}

bool BulletEntity::DamageAgent(IDamageable* agent, const engine::Ref<engine::Component>& component, Vector3 hitPoint,
                               Vector3 hitNormal, bool isHitShield) {
    if (!agent || !hot_->Data) return false;
    const auto cached = FindBulletHit(*this, agent->UniqueId);
    return DamageAgentAt(agent, component, hitPoint, hitNormal, isHitShield,
                         static_cast<std::size_t>(cached - cacheHitAgents.begin()), hot_->Owner.Get());
}

bool BulletEntity::DamageAgentAt(IDamageable* agent, const engine::Ref<engine::Component>& component,
                                 Vector3 hitPoint, Vector3 hitNormal, bool isHitShield, std::size_t entry,
                                 Agent* owner) {
    if (!agent || !hot_->Data) return false;
    const float now = GameWorld::GameTime;
    if (entry < cacheHitAgents.size()) {
        cacheHitAgents[entry].second = now;
    } else {
        if (cacheHitAgents.size() == cacheHitAgents.capacity()) DropSpentHits(now);
        cacheHitAgents.emplace_back(agent->UniqueId, now);
    }

    // Most records ask for none of the steps below, and the frame's rules tell so without a read of the
    // record's line. While none of them runs nothing can change the rules: the answer holds to the last.
    const bool extras = hot_->rulesOf_ != hot_->Data.get() || (hot_->rules_ & kHitExtras);
    if (extras && owner && hot_->Data->hitToHpPercent > 0 && now - lastHitToHPTime >= hot_->Data->hitToHpInterval) {
        owner->OnHeal(owner->MaxHealth() * hot_->Data->hitToHpPercent, true);
        lastHitToHPTime = now;
    }

    hitNormal.y = 0;
    hitNormal = hitNormal.normalized();
    ++hot_->pierceCount;
    if (extras && hot_->Data->hitSound) {
        if (Game::Sound::SoundFxManager* sounds = Game::Sound::SoundFxManager::instance.Get()) {
            sounds->PlaySound(hot_->Data->hitSound);
        }
    }
    if (extras && hot_->Data->hitEffect) {
        const Quaternion facing = hot_->Data->inheritRotation || hitNormal == Vector3::zero
                                      ? Rotation()
                                      : Quaternion::LookRotation(hitNormal);
        // The component form's hit effects stay longer.
        SpawnEffect(hot_->Data->hitEffect.Get(), hitPoint, facing, component_ ? 3.0f : 1.5f);
    }
    lastHitAgent = component;
    ++hot_->lastHitCount;

    if (!isHitShield && agent->IsAliving()) {
        if (extras && hot_->Data->isIgnoreDamage) {
            DoEventTriggers(BulletEventPlace::Hit, agent, 0);
        } else {
            const bool isDrop = chance_ > 0 ? engine::Random::value() < chance_ : true;
            const ::ActorBuffManager* buffs = owner ? owner->BuffManager() : nullptr;
            const std::vector<int>* buffIds = buffs ? &const_cast<::ActorBuffManager*>(buffs)->GetAttachedBuffIds() : nullptr;
            const int damage =
                agent->OnHurt(owner, this, hitPoint, -hitNormal, isDrop, hot_->pierceCount == 1, buffIds, false);
            // The component form does not pass the reported damage on to its triggers.
            const float raised = component_ ? 0.0f : static_cast<float>(damage);
            // DoEventTriggers' own test, asked once for both places: at most hits neither the bullet nor
            // its owner listens, and then neither call would run anything.
            constexpr BulletEventPlace kPlaces = BulletEventPlace::Damage | BulletEventPlace::Kill;
            if (OwnTriggersAt(*this, kPlaces) || ListeningOwner(owner)) {
                // Still the owner: a hit ends nothing at once, the pool takes an ended bullet back later.
                DoEventTriggers(BulletEventPlace::Damage, agent, raised, owner);
                if (!agent->IsAliving()) DoEventTriggers(BulletEventPlace::Kill, agent, raised, owner);
            }
        }
    }
    return hot_->penetrating_ >= 1 && hot_->pierceCount >= hot_->penetrating_;
}

void BulletEntity::DoRadiusDamage(float elaspe) { DoRadiusDamage(elaspe, hot_->Owner.Get()); }

void BulletEntity::DoRadiusDamage(float elaspe, Agent* owner) {
    if (!hot_->Data || elaspe < hot_->hitDelay_ * 0.001f) return;
    // The plain area reads no line of its record until it strikes: the frame's copy tells it.
    const bool current = hot_->rulesOf_ == hot_->Data.get();
    const bool plain = current && (hot_->rules_ & kPlainArea);
    // A pass on an interval that is not due strikes nothing: no need to look for targets.
    const bool timed = !plain && hot_->Data->RadiusDamageInterval > 0;
    if (timed) {
        hot_->attackInterval = hot_->Data->useOverlapsInterval ? hot_->overlapsDamageInterval_ : hot_->Data->RadiusDamageInterval;
        if (hot_->Data->attacSpeedCurve && hot_->Data->attacSpeedCurve->length() >= 2) {
            hot_->attackInterval *= hot_->Data->attacSpeedCurve->Evaluate(elaspe);
        }
        const float now = GameWorld::GameTime;
        if (hot_->attackInterval > now - lastAttackTime) return;
        lastAttackTime = now;
    }
    // Most areas are the plain sphere at the bullet (OverlapAreaNonAlloc's last form), read from the
    // frame's copy of the record.
    const int found =
        plain || (current && (hot_->rules_ & kOwnSphere) && hot_->Data->hitShape == HitShape::None)
            ? engine::Physics::OverlapSphereNonAlloc(FlightPosition(),
                                                     ScaledArea(hot_->area_, hot_->queryRadius_, hot_->lastAreaFactor, owner),
                                                     _colliderHits, hot_->queryMask_, kNoTriggers)
            : OverlapAreaNonAlloc(Position(), Rotation(), _colliderHits, hot_->Data->radius);
    // The collider's own object, as its transform's would be.
    auto objectAt = [](int i) {
        engine::Collider* collider = _colliderHits[i];
        return collider ? collider->gameObject() : nullptr;
    };
    // The owner as resolved, until a hit has run events; then as it resolves now.
    auto hittable = [&](IDamageable* target) {
        if (!target) return kNotHittable;
        return HittableAt(*this, owner ? owner : hot_->Owner.Get(), target);
    };
    // Most passes strike nobody: what is in reach was hit within the interval. Until a hit runs nothing
    // can change a target's test, so the targets ahead of the first that may be hit are tested where
    // the query left them (a target found on its object has a live component).
    int first = 0;
    for (; first < found; ++first) {
        engine::GameObject* object = objectAt(first);
        if (!object) continue;
        if (hittable(object->GetComponent<IDamageable>()) != kNotHittable) break;
    }
    if (first == found) return;
    // From there on the targets are copied out of the shared buffer before any hit runs.
    radiusTargets_.clear();
    for (int i = first; i < found; ++i) {
        engine::GameObject* object = objectAt(i);
        if (!object) continue;
        engine::Ref<engine::Component> component;
        if (IDamageable* target = DamageableOf(object, component)) radiusTargets_.push_back({component, target});
    }
    // A target's interface, while its component lives (a hit's events may end it).
    auto live = [](const RadiusTarget& entry) { return entry.component ? entry.target : nullptr; };

    auto hitAt = [&](const RadiusTarget& entry, IDamageable& target, std::size_t listed, Vector3& point) {
        point = hot_->Data->isHitAtFeet ? target.FeetPosition() : target.BodyPosition();
        const bool usedUp = DamageAgentAt(&target, entry.component, point,
                                          NormalFrom(Position(), target, target.FeetPosition()), false, listed,
                                          owner ? owner : hot_->Owner.Get());
        owner = nullptr;
        return usedUp;
    };

    if (timed) {
        for (const RadiusTarget& entry : radiusTargets_) {
            IDamageable* target = live(entry);
            const std::size_t listed = hittable(target);
            Vector3 point;
            if (listed != kNotHittable) hitAt(entry, *target, listed, point);
        }
        return;
    }
    for (const RadiusTarget& entry : radiusTargets_) {
        if (hot_->used) break;
        IDamageable* target = live(entry);
        const std::size_t listed = hittable(target);
        if (listed == kNotHittable) continue;
        Vector3 point;
        if (hitAt(entry, *target, listed, point)) {
            SetPosition(point);
            ToDestroy(false);
            break;
        }
    }
}

void BulletEntity::DoMoveDamage(Vector3 moveDelta, float elaspe) { DoMoveDamage(moveDelta, moveDelta.magnitude(), elaspe); }

void BulletEntity::DoMoveDamage(Vector3 moveDelta, float distance, float elaspe) {
    DoMoveDamage(moveDelta, distance, elaspe, hot_->Owner.Get());
}

void BulletEntity::DoMoveDamage(const Vector3& move, float distance, float elaspe, Agent* owner) {
    if (!hot_->Data) return;
    if (hot_->rulesOf_ != hot_->Data.get()) TakeRules();
    hot_->moveDistance += distance;
    // Nothing below runs an event before the damageable test that reads `owner`.

    MoveHit cast;
    if (elaspe >= hot_->hitDelay_ * 0.001f) {
        if (hot_->rules_ & kOwnSphere) {
            // CastMove's own-sphere cast, on the frame's copy of the record. Most casts meet nothing, and
            // most that meet something keep their nearest: only a passed-over nearest needs the list.
            if (distance > 0 && std::isfinite(distance)) {
                const float radius = ScaledArea(hot_->area_, hot_->queryRadius_, hot_->lastAreaFactor, owner);
                // From the caller's copy in memory: the by-value form reached the divide through a wide
                // load of a narrower store, which stalls.
                const Vector3 direction = move / distance;
                cast.from = FlightPosition();
                const engine::Collider* met = engine::Physics::SphereCastFirst(cast.from, radius, direction, distance,
                                                                               cast.hit, hot_->queryMask_, kNoTriggers);
                // A cast that meets nothing leaves nothing else of the step to do but the move.
                if (!met) {
                    MoveOn(cast.from, move);
                    return;
                }
                MetOnMove(move, owner, radius, direction, distance, met, cast);
                return;
            }
        } else {
            bool listed = false;
            cast.found = CastMove(Position(), Rotation(), move, distance, hot_->Data->radius, listed);
            // Most casts meet nothing.
            const Agent* holder = cast.found > 0 ? Holder.Get() : nullptr;
            const engine::Transform* holderTransform = holder ? holder->transform() : nullptr;
            const engine::Transform* own = holder ? transform.Get() : nullptr;
            for (int i = 0; i < cast.found; ++i) {
                const engine::Collider* met = listed ? engine::Physics::CastHitCollider(i)
                                                     : _raycastHits[static_cast<std::size_t>(i)].collider();
                if (holder && PassedOver(holderTransform, own, met)) continue;
                // Copied out: the hit's events may run casts of their own.
                cast.hit = listed ? engine::Physics::CastHit(i) : _raycastHits[static_cast<std::size_t>(i)];
                cast.collider = met;
                break;
            }
        }
    }
    MoveDamageTail(move, owner, cast);
}

void BulletEntity::MetOnMove(const Vector3& move, Agent* owner, float radius, const Vector3& direction, float distance,
                             const engine::Collider* met, MoveHit& cast) {
    cast.found = 1;
    cast.fromHeld = true;
    const Agent* holder = Holder.Get();
    if (!holder || !PassedOver(holder->transform(), transform.Get(), met)) {
        cast.collider = met;
    } else {
        // The nearest past the holder and the bullet itself, as the list's walk would take it.
        cast.hit = engine::RaycastHit{};
        cast.collider = engine::Physics::SphereCastFirstPast(cast.from, radius, direction, distance, cast.hit,
                                                             holder->transform(), transform.Get(), _raycastHits.size(),
                                                             hot_->queryMask_, kNoTriggers);
    }
    MoveDamageTail(move, owner, cast);
}

void BulletEntity::MoveDamageTail(const Vector3& move, Agent* owner, MoveHit& cast) {
    Vector3 moveDelta = move;
    const float now = GameWorld::GameTime;
    const int found = cast.found;
    engine::RaycastHit& hit = cast.hit;
    const engine::Collider* chosenCollider = cast.collider;
    const bool chosen = chosenCollider != nullptr;
    const Vector3 from = cast.from;
    bool fromHeld = cast.fromHeld;
    const int layer = chosen ? LayerOf(chosenCollider) : -1;
    const bool isShield = chosen && layer == GameHelper::ShieldLayer && !hot_->Data->ignoreShield;
    // Resolved once for the reads before any event runs.
    engine::Transform* hitTransform = chosenCollider ? chosenCollider->transform() : nullptr;
    IDamageable* target = hitTransform ? hitTransform->gameObject()->GetComponent<IDamageable>() : nullptr;

    if (found > 0 && hitTransform && !target && InMask(hot_->Data->groundLayer, layer)) {
        fromHeld = false;
        const Vector3 contact = hit.distance > 0 ? hit.point : Position();
        SetPosition(contact);
        SpawnEffect(hot_->Data->hitGroundEffect.Get(), contact, Quaternion::identity, 3);
        if (hot_->Data->spawnBulletOnHitGround && hot_->Data->spawnProp && (chance_ <= 0 || engine::Random::value() < chance_)) {
            SpawnPropBullet(SpawnPos(nullptr, false, false), Quaternion::identity);
            if (hot_->Data->isDestroyAtSpawned) ToDestroy(false);
        }
        ToDestroy(false);
    }

    if (!hot_->used) {
        // Most targets met are held back by the interval: the handle of the component is made only for
        // one that may be hit (the test reads nothing it changes).
        std::size_t entry = target ? HittableAt(*this, owner, target) : kNotHittable;
        engine::Ref<engine::Component> targetRef;
        if (entry != kNotHittable) {
            // The interface of the same component, while it lives: with a target no event has run
            // since it was found, so its handle resolves when it was set.
            targetRef = engine::Ref<engine::Component>(engine::CachedCast<engine::Component>(target));
            if (targetRef.handle().slot == 0) {
                target = nullptr;
                entry = kNotHittable;
            }
        }
        if (entry != kNotHittable) {
            fromHeld = false;
            Vector3 point = hit.point;
            Vector3 normal = hit.normal;
            if (hit.distance <= 0) {
                // The cast started inside the target. Nothing has run since the rules were taken, so
                // their bit still answers whether the bullet is instanced.
                point = FlightPosition();
                normal = -FlightForward();
            }
            const bool usedUp = DamageAgentAt(target, targetRef, point, normal, isShield, entry, owner);
            hot_->used = hot_->used || usedUp;
            if (usedUp) {
                SetPosition(point);
                ToDestroy(false);
            } else if (((hot_->rules_ & kHitBounce) || hot_->rulesOf_ != hot_->Data.get()) && hot_->Data->isHitBounce) {
                // The hit's triggers may have switched bouncing on: that forgets the rules, and the
                // record answers.
                SetPosition(point);
                SetRotation(Quaternion::LookRotation(-moveDelta, Vector3::up));
                lastBounceTime = now;
                DoEventTriggers(BulletEventPlace::Bounce, targetRef ? target : nullptr, 0);
            }
        } else if (chosen && ((hot_->rules_ & kHitToDestroy) || hot_->rulesOf_ != hot_->Data.get()) && hot_->Data->isHitToDestory &&
                   hit.transform() && InMask(GameHelper::SceneAndActorLayerMasks, layer)) {
            // The rule bit spares a held-back hit the record's line; the record answers once it changed.
            fromHeld = false;
            ToDestroy(false);
        }
    }

    if (!hot_->used || hot_->Data->alwaysMove) {
        Vector3 next = (fromHeld ? from : FlightPosition()) + moveDelta;
        if ((hot_->rules_ & kHitEdge) && hot_->Data->isHitEdge) ScreenEdgeBounce(moveDelta, next);
        SetFlightPosition(next);
    }
}

bool BulletEntity::ScreenEdgeBounce(Vector3& moveDelta, Vector3& next) {
    engine::Camera* camera = BattleContext::Camera();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return false;
    const Vector3 a = camera->WorldToViewportPoint(Position());
    if (a.x < 0 || a.x > 1 || a.y < 0 || a.y > 1) return false;
    const Vector3 b = camera->WorldToViewportPoint(next);
    Vector3 normal;
    Vector3 at;
    if (b.x <= 0) {
        normal = Vector3::right;
        at = Vector3(0, std::clamp(b.y, 0.0f, 1.0f), b.z);
    } else if (b.x >= 1) {
        normal = Vector3::left;
        at = Vector3(1, std::clamp(b.y, 0.0f, 1.0f), b.z);
    } else if (b.y <= 0) {
        normal = Vector3::forward;
        at = Vector3(std::clamp(b.x, 0.0f, 1.0f), 0, b.z);
    } else if (b.y >= 1) {
        normal = Vector3::back;
        at = Vector3(std::clamp(b.x, 0.0f, 1.0f), 1, b.z);
    } else {
        return false;
    }
    moveDelta = Vector3::Reflect(moveDelta, normal);
    const Vector3 bounce = camera->ViewportToWorldPoint(at);
    if (moveDelta.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(moveDelta, Vector3::up));
    DoEventTriggers(BulletEventPlace::Bounce, nullptr, 0);
    if (hot_->Data->spawnBulletOnHitObstacle && hot_->Data->spawnProp) {
        SpawnPropBullet(SpawnPos(nullptr, false, false), Quaternion::identity);
        if (hot_->Data->isDestroyAtSpawned) ToDestroy(false);
    }
    lastBounceTime = GameWorld::GameTime;
    next = Vector3(bounce.x, Position().y, bounce.z);
    return true;
}

void BulletEntity::DoRandomDamage() {
    const float now = GameWorld::GameTime;
    if (hot_->attackInterval > now - lastAttackTime) return;
    lastAttackTime = now;
    const Agent* owner = hot_->Owner.Get();
    const Agent* holder = Holder.Get();
    if (cacheTargets.empty() && owner && holder) {
        const float radius = hot_->Data->radius * hot_->area_ * hot_->lastAreaFactor * OwnerAreaStat(owner);
        if (std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
                holder->FeetPosition(), radius, GameHelper::ActorLayerMask, owner->GroupId, 0)) {
            for (Agent* agent : *found) cacheTargets.emplace_back(agent);
        }
    }
    if (cacheTargets.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(cacheTargets.size()));
    Agent* drawn = cacheTargets[index].Get();
    cacheTargets.erase(cacheTargets.begin() + index);
    if (hot_->used || !drawn || !IsDamageable(drawn)) return;
    const Vector3 point = hot_->Data->isHitAtFeet ? drawn->FeetPosition() : drawn->BodyPosition();
    if (DamageAgent(drawn, point, NormalFrom(Position(), *drawn, drawn->FeetPosition()), false)) {
        SetPosition(point);
        ToDestroy(false);
    }
}

void BulletEntity::DoLightLineDamage() {
    const engine::Transform* anchor = hot_->Data->LightLineHitAnchor.Get();
    const Vector3 origin = anchor ? anchor->position() : Position();
    // The component form draws and strikes at the body itself.
    const Vector3 endOffset = component_ ? Vector3::zero : hot_->Data->HitLinesEndOffset;
    const Agent* owner = hot_->Owner.Get();
    IDamageable* target = TargetDamageable();
    if ((!target || !target->IsAliving()) && owner) {
        Agent* closest = AgentUtils::FindClosestetTarget(origin, SearchRadiusOrAttack(), GameHelper::ActorLayerMask,
                                                          owner->GroupId, {}, Vector3::zero);
        hot_->Target = engine::Ref<engine::Component>(closest);
        target = closest;
    }
    for (const auto& ref : hot_->Data->HitLines) {
        engine::LineRenderer* line = ref.Get();
        if (!line) continue;
        if (target) {
            line->SetPositionCount(2);
            line->SetPosition(0, origin);
            line->SetPosition(1, target->BodyPosition() + endOffset);
        } else {
            line->SetPositionCount(0);
        }
    }
    const float now = GameWorld::GameTime;
    if (hot_->attackInterval > now - lastAttackTime) return;
    lastAttackTime = now;
    if (!target || !IsDamageable(target)) return;
    const Vector3 point = hot_->Data->isHitAtFeet ? target->FeetPosition() : target->BodyPosition() + endOffset;
    DamageAgent(target, point, NormalFrom(origin, *target, target->BodyPosition()), false);
    // A one-target line of the component form ends after its pass even when it is forever.
    if (hot_->Data->hitLineAttackOneTarget && (component_ || !IsForever())) ToDestroy(false);
}

int BulletEntity::OnHurt(Agent* attacker, IBullet* bullet, const std::vector<int>* buffIds) {
    if (hot_->used || !attacker || !bullet) return 0;
    bool isCrit = false;
    const int damage = AgentUtils::GetDamageByAttacker(*attacker, nullptr, *bullet, isCrit, 0, false, buffIds);
    durability -= damage;
    if (durability <= 0) ToDestroy(false);
    return damage;
}

}  // namespace Game::Weapon
