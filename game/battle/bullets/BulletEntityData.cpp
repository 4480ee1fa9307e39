/*
 * Fills a bullet's runtime record from its data row and lets such records be copied and reused.
 * OnRestoreData loads the prefab, copies the plain values, then finds child components by name
 * under the prefab root; OnReset repeats only the component lookup, taking it from a
 * BulletAssetGroup when the root carries one. Curves, offsets and buff ids are not copied but
 * point into the row, which they keep alive. Clone draws on a shared queue that Recycle refills,
 * and CopyTo gives each copy its own event triggers.
 */
#include "game/battle/bullets/BulletEntityData.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/bullets/BulletAssetGroup.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/core/SceneObjectUtils.h"
#include "game/server/GameHelper.h"

namespace {

// Built on first call and then shared by all default records, so constructing a record allocates
// no curves. It is const, so no record can change it for the others.
const BulletEntityDataFields::Curve& EmptyCurve() {
    static const BulletEntityDataFields::Curve empty = std::make_shared<const engine::AnimationCurve>();
    return empty;
}

const std::shared_ptr<const std::vector<int>>& EmptyIds() {
    static const std::shared_ptr<const std::vector<int>> empty = std::make_shared<const std::vector<int>>();
    return empty;
}

const std::shared_ptr<const std::vector<ShieldChargeOriginOffset>>& EmptyOffsets() {
    static const std::shared_ptr<const std::vector<ShieldChargeOriginOffset>> empty =
        std::make_shared<const std::vector<ShieldChargeOriginOffset>>();
    return empty;
}

// A curve of the row, sharing the row's lifetime.
BulletEntityDataFields::Curve RowCurve(const std::shared_ptr<const BulletData>& row, const engine::AnimationCurve& curve) {
    // Aliasing constructor: the pointer addresses the curve but counts references on the row. The
    // curve must therefore be a member of that same row, or nothing would keep it alive.
    return BulletEntityDataFields::Curve(row, &curve);
}

// The child of that name below the root (the root itself is never matched); none for an empty name.
engine::Transform* Child(engine::Transform* root, const std::string& name) {
    // A missing root is accepted, so callers need not check whether the prefab loaded; every
    // lookup then simply yields none.
    if (!root || name.empty()) return nullptr;
    return SceneObjectUtils::FindInChildren(*root, name);
}

// Passes a null child through as a null component, so it can wrap Child directly.
template <class T>
T* ComponentOf(engine::Transform* child) {
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

// One line renderer per name, an entry staying empty when its child is not found.
void ResolveLines(engine::Transform* root, const std::vector<std::string>& names,
                  std::vector<BulletEntityData::Line>& lines) {
    // Sizing to the names keeps index i of the list matched to name i. An empty name list empties
    // the result, and old entries beyond the new length are dropped.
    lines.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        lines[i] = BulletEntityData::Line(ComponentOf<engine::LineRenderer>(Child(root, names[i])));
    }
}

// A size or radius from a row is outside input: NaN, infinite or negative values add no collider.
bool IsUsableSize(engine::Vector3 size) {
    // The magnitude turns NaN or infinity in any component into a non-finite length, so one test
    // covers all three. The sign tests are still needed: (-1, 2, 2) has length 3 but is refused. A
    // flat box such as (2, 0, 1) passes, while (0, 0, 0) fails on length.
    const float length = size.magnitude();
    return std::isfinite(length) && length > 0 && size.x >= 0 && size.y >= 0 && size.z >= 0;
}
bool IsUsableRadius(float radius) { return std::isfinite(radius) && radius > 0; }

}  // namespace

// A tracking or helical bullet's frame reads a single line of its record.
static_assert(offsetof(BulletEntityDataFields, turnSpeed) / 64 == offsetof(BulletEntityDataFields, isTrackOwner) / 64);

// Points the curves and lists at shared empty objects instead of null, so they can be dereferenced
// before any row has been restored.
BulletEntityDataFields::BulletEntityDataFields()
    : speedCurve(EmptyCurve()),
      attacSpeedCurve(EmptyCurve()),
      AreaFactorCurve(EmptyCurve()),
      lerpSpeedCurve(EmptyCurve()),
      bounceSpeedCurve(EmptyCurve()),
      ShieldChargeOriginOffsets(EmptyOffsets()),
      buffIds(EmptyIds()) {}

// The order matters: gameObject and transform must be set first, because the child lookups, the
// row colliders and the event triggers all work from them. A null row clears BulletData and leaves
// the rest as it was.
void BulletEntityData::OnRestoreData(std::shared_ptr<const ::BulletData> row) {
    BulletData = row;
    if (!row) return;
    const ::BulletData& r = *row;
    gameObject = GameHelper::TryLoadEffect(r.Prefab);
    // Without a loaded prefab the transform is empty, so the lookups below find nothing and no
    // colliders are added.
    transform = gameObject ? engine::Ref<engine::Transform>(gameObject->transform()) : engine::Ref<engine::Transform>();
    RestoreValues(row);

    // False means a child that is not found clears its reference, so none survives from a
    // previously restored row.
    ResolveChildren(r, false);

    eventTriggers.clear();
    eventTriggers.reserve(r.eventTriggers.size());
    for (const DataBulletEventTrigger& trigger : r.eventTriggers) {
        eventTriggers.push_back(Game::Weapon::BulletEntity::ToEventTrigger(transform.Get(), trigger));
    }

    spawnPropBulletDataId = r.spawnPropBulletDataId;
    BounceBulletDataId = r.BounceBulletDataId;
    spawnProp = GameHelper::TryLoadEffect(r.spawnProp);
    BounceBulletPrefab = GameHelper::TryLoadEffect(r.BounceBulletPrefab);
    shieldChargeOriginPrefab = GameHelper::TryLoadEffect(r.shieldChargeOriginPrefab);
    hitEffect = GameHelper::TryLoadEffect(r.hitEffect);
    hitGroundEffect = GameHelper::TryLoadEffect(r.hitGroundEffect);
    hitProp = GameHelper::TryLoadEffect(r.hitProp);
    chargedShieldEffect = GameHelper::TryLoadEffect(r.chargedShieldEffect);

    hitSound = GameHelper::TryLoadAudioClip(r.hitSound);
    destroySound = GameHelper::TryLoadAudioClip(r.destroySound);
    spawnSound = GameHelper::TryLoadAudioClip(r.spawnSound);
}

// Needs a non-null row, which it dereferences unchecked; OnRestoreData tests for that first. It
// takes the shared pointer rather than a reference because the curves and lists set here share
// ownership of the row.
void BulletEntityData::RestoreValues(const std::shared_ptr<const ::BulletData>& row) {
    const ::BulletData& r = *row;
    Id = r.Id;
    bulletPathType = r.bulletPathType;
    RenderGroupId = r.RenderGroupId;
    IsSpawnAtUI = r.IsSpawnAtUI;
    bulletDamageMode = r.bulletDamageMode;
    isHitBounce = r.isHitBounce;
    isHitEdge = r.isHitEdge;
    radius = r.radius;
    delayRotate = r.delayRotate;
    isHitAtFeet = r.isHitAtFeet;
    groundLayer = r.groundLayer;
    ignoreShield = r.ignoreShield;
    inheritRotation = r.inheritRotation;
    destroyDistance = r.destroyDistance;
    trailCustomSimulationSpace = r.trailCustomSimulationSpace;
    damageInterval = r.damageInterval;
    RadiusDamageInterval = r.RadiusDamageInterval;
    isShield = r.isShield;
    isChargedShieldManager = r.isChargedShieldManager;
    chargedShieldAngle = r.chargedShieldAngle;
    isChargeShieldBounceBullet = r.isChargeShieldBounceBullet;
    // Points at the vector inside the row, with the row's reference count, so no elements are
    // copied. buffIds below works the same way.
    ShieldChargeOriginOffsets = std::shared_ptr<const std::vector<ShieldChargeOriginOffset>>(row, &r.ShieldChargeOriginOffsets);
    hitLineAttackOneTarget = r.hitLineAttackOneTarget;
    HitLinesEndOffset = r.HitLinesEndOffset;
    HitLinesPos = r.HitLinesPos;
    spawnPropDelay = r.spawnPropDelay;
    turnDistance = r.turnDistance;
    turnYAngle = r.turnYAngle;
    brakeDistance = r.brakeDistance;
    playAnimatorExit = r.playAnimatorExit;
    alwaysMove = r.alwaysMove;
    speedCurve = RowCurve(row, r.speedCurve);
    destroyTime = r.destroyTime;
    turnSpeed = r.turnSpeed;
    fadeInOut = r.fadeInOut;
    fadeInDuration = r.fadeInDuration;
    isRotationIdentity = r.isRotationIdentity;
    isForever = r.isForever;
    ForceRadiusDamage = r.ForceRadiusDamage;
    destroyDelayTime = r.destroyDelayTime;
    isNoDamage = r.isNoDamage;
    isBulletSpawner = r.isBulletSpawner;
    isBulletSpawnAtOrigin = r.isBulletSpawnAtOrigin;
    isBulletSpawnAtFeet = r.isBulletSpawnAtFeet;
    isBulletSpawnAtGround = r.isBulletSpawnAtGround;
    isBulletSpawnAtUI = r.isBulletSpawnAtUI;
    isDestroyAtSpawned = r.isDestroyAtSpawned;
    isBulletSpawnAtEnenmy = r.isBulletSpawnAtEnenmy;
    isBulletSpawnRandomEnemyFeet = r.isBulletSpawnRandomEnemyFeet;
    isBulletSpawnSyncRadius = r.isBulletSpawnSyncRadius;
    spawnBulletOnHitObstacle = r.spawnBulletOnHitObstacle;
    spawnBulletOnHitEnemy = r.spawnBulletOnHitEnemy;
    spawnBulletOnHitGround = r.spawnBulletOnHitGround;
    spawnBulletOnDestroy = r.spawnBulletOnDestroy;
    containsTimerSpawnBullet = r.containsTimerSpawnBullet;
    isTrackOwner = r.isTrackOwner;
    shakeDelay = r.shakeDelay;
    attacSpeedCurve = RowCurve(row, r.attacSpeedCurve);
    useOverlapsInterval = r.useOverlapsInterval;
    hitToHpPercent = r.hitToHpPercent;
    hitToHpInterval = r.hitToHpInterval;
    lerpSpeedCurve = RowCurve(row, r.lerpSpeedCurve);
    attachToAroundRoot = r.attachToAroundRoot;
    AreaFactorCurve = RowCurve(row, r.AreaFactorCurve);
    areaFactorWeight = r.areaFactorWeight;
    areaCenterWeight = r.areaCenterWeight;
    areaFactorApplyToScale = r.areaFactorApplyToScale;
    areaFactorApplyToCollider = r.areaFactorApplyToCollider;
    bounceSpeedCurve = RowCurve(row, r.bounceSpeedCurve);
    isDestroyAtStopMoving = r.isDestroyAtStopMoving;
    isDestroyAtTargetDie = r.isDestroyAtTargetDie;
    useDurationToAreaFactor = r.useDurationToAreaFactor;
    isIgnoreScale = r.isIgnoreScale;
    spawnOffset = r.spawnOffset;
    hitShape = r.hitShape;
    // Only a warning: both values stay in the record as the row gave them.
    if (hitShape == HitShape::Cone && bulletDamageMode == BulletDamageMode::Auto) {
        // Casts have no cone: such a kind damages only through its area, never along its path.
        engine::Debug::LogWarning("BulletData " + std::to_string(Id) +
                                  ": hitShape Cone with bulletDamageMode Auto hits nothing while it moves");
    }
    hitSize = r.hitSize;
    hitCenter = r.hitCenter;
    isLookMoveDir = r.isLookMoveDir;
    isDestroyable = r.isDestroyable;
    durabilityPerHP = r.durabilityPerHP;
    trackDuration = r.trackDuration;
    trackInterval = r.trackInterval;
    trackAmount = r.trackAmount;
    isXZPlane = r.isXZPlane;
    isSyncParticeLife = r.isSyncParticeLife;
    isIgnoreDamage = r.isIgnoreDamage;
    rotationAngles = r.rotationAngles;
    helicalTightness = r.helicalTightness;
    // The spelling differs on the two sides: the record has isHitToDestory, the row
    // isHitToDestroy.
    isHitToDestory = r.isHitToDestroy;
    buffIds = std::shared_ptr<const std::vector<int>>(row, &r.BuffIds);

    // Layer names take precedence: if the row lists any, the mask is built from them and its
    // numeric cullingLayer is ignored.
    cullingLayer = r.cullingLayerNames.empty() ? r.cullingLayer : GameHelper::LayerMaskOf(r.cullingLayerNames);
}

// Applies a row on top of references that are already set. Unlike ResolveChildren, it decides by
// whether the row gives a name, not by whether the child was found. The two line lists follow the
// same rule: an empty name list leaves the current one in place.
void BulletEntityData::ResolveNamedChildren(const ::BulletData& r) {
    engine::Transform* root = transform.Get();
    // Only a named child replaces a reference; a name that matches nothing clears it.
    auto resolve = [&](auto& field, const std::string& name, auto* found) {
        if (!name.empty()) field = found;
    };
    resolve(trail, r.trail, ComponentOf<engine::ParticleSystem>(Child(root, r.trail)));
    resolve(lineRenderer, r.lineRenderer, ComponentOf<engine::LineRenderer>(Child(root, r.lineRenderer)));
    if (!r.OnlyScaleLineRenderers.empty()) ResolveLines(root, r.OnlyScaleLineRenderers, OnlyScaleLineRenderers);
    if (!r.HitLines.empty()) ResolveLines(root, r.HitLines, HitLines);
    resolve(LightLineHitAnchor, r.LightLineHitAnchor, Child(root, r.LightLineHitAnchor));
    resolve(animPlayer, r.animPlayer, ComponentOf<engine::Animation>(Child(root, r.animPlayer)));
    resolve(animator, r.animator, ComponentOf<engine::Animator>(Child(root, r.animator)));
    resolve(rotationTarget, r.rotationTarget, Child(root, r.rotationTarget));
    AddRowColliders(r);
}

// Puts the colliders on the bullet's own object, not on a child. Get-or-add means a repeated run
// updates the existing box or sphere instead of stacking another. An unusable size or radius
// leaves the matching field untouched, whatever keepMissing was in the caller.
void BulletEntityData::AddRowColliders(const ::BulletData& r) {
    if (engine::GameObject* object = gameObject.Get()) {
        if (IsUsableSize(r.damageColliderSize)) {
            auto* box = object->GetOrAddComponent<engine::BoxCollider>();
            box->SetSize(r.damageColliderSize);
            box->SetCenter(r.damageColliderCenter);
            damageCollider = box;
        }
        if (IsUsableRadius(r.radiusColliderRadius)) {
            auto* sphere = object->GetOrAddComponent<engine::SphereCollider>();
            sphere->SetRadius(r.radiusColliderRadius);
            sphere->SetCenter(r.radiusColliderCenter);
            radiusCollider = sphere;
        }
    }
}

void BulletEntityData::ResolveChildren(const ::BulletData& r, bool keepMissing) {
    engine::Transform* root = transform.Get();
    auto resolve = [&](auto& field, auto* found) {
        // With keepMissing, a failed lookup leaves the old reference; without it, the field
        // becomes null. A successful lookup replaces the field in both modes.
        if (found || !keepMissing) field = found;
    };
    resolve(trail, ComponentOf<engine::ParticleSystem>(Child(root, r.trail)));
    resolve(lineRenderer, ComponentOf<engine::LineRenderer>(Child(root, r.lineRenderer)));
    // The line lists ignore keepMissing and are rebuilt whole. If only the second of two names is
    // found, the result is an empty entry followed by that renderer.
    ResolveLines(root, r.OnlyScaleLineRenderers, OnlyScaleLineRenderers);
    ResolveLines(root, r.HitLines, HitLines);
    resolve(LightLineHitAnchor, Child(root, r.LightLineHitAnchor));
    resolve(animPlayer, ComponentOf<engine::Animation>(Child(root, r.animPlayer)));
    resolve(animator, ComponentOf<engine::Animator>(Child(root, r.animator)));
    AddRowColliders(r);
    resolve(rotationTarget, Child(root, r.rotationTarget));
}

void BulletEntityData::OnReset() {
    if (engine::Transform* root = transform.Get()) {
        // A group on the root wins outright: its references are taken as they are, empty ones
        // included, and the early return skips the row's names and collider sizes.
        if (auto* group = root->gameObject()->GetComponent<BulletAssetGroup>()) {
            trail = group->trail;
            lineRenderer = group->lineRenderer;
            OnlyScaleLineRenderers = group->OnlyScaleLineRenderers;
            HitLines = group->HitLines;
            LightLineHitAnchor = group->LightLineHitAnchor;
            animPlayer = group->animPlayer;
            animator = group->animator;
            damageCollider = group->damageCollider;
            radiusCollider = group->radiusCollider;
            rotationTarget = group->rotationTarget;
            return;
        }
    }
    if (!BulletData) return;
    // True here, so references set earlier survive when the row does not name them or the child is
    // absent.
    ResolveChildren(*BulletData, true);
}

BulletEntityData& BulletEntityData::CopyTo(BulletEntityData& target) const {
    // Without this check a self-copy would recycle and clear the very triggers it is about to
    // clone, leaving the record with none.
    if (&target == this) return target;
    // The cast limits the assignment to the base part. Curves and lists end up shared between both
    // records, which works because they are const.
    static_cast<BulletEntityDataFields&>(target) = static_cast<const BulletEntityDataFields&>(*this);
    // The old triggers are moved out to their own recycler, leaving spent pointers behind, so the
    // clear must follow before clones are added.
    for (auto& old : target.eventTriggers) Game::Weapon::BulletEventTrigger::Recycle(std::move(old));
    target.eventTriggers.clear();
    for (const auto& trigger : eventTriggers) target.eventTriggers.push_back(trigger->Clone());
    return target;
}

std::shared_ptr<BulletEntityData> BulletEntityData::Clone() const {
    // Dequeues only when something is queued. A reused record still holds its former values until
    // CopyTo overwrites them.
    std::shared_ptr<BulletEntityData> copy = cacheQueues.empty() ? std::make_shared<BulletEntityData>() : cacheQueues.Dequeue();
    CopyTo(*copy);
    return copy;
}

// The caller must give the record up for good: a later Clone may hand it out and overwrite it.
// Passing the same record twice would queue it twice, and two clones could then share one object.
// Null is ignored.
void BulletEntityData::Recycle(std::shared_ptr<BulletEntityData> record) {
    if (!record) return;
    for (auto& trigger : record->eventTriggers) Game::Weapon::BulletEventTrigger::Recycle(std::move(trigger));
    // Cleared, not released: the next copy into this record reuses the storage.
    record->eventTriggers.clear();
    cacheQueues.Enqueue(std::move(record));
}
