#pragma once
// The working record of one bullet kind. Game data builds one per row, the prototype, the first time
// a bullet of that kind is spawned in a battle (OnRestoreData: the row's values, its template, sounds
// and effects, the named children of the template and the runtime triggers). Each live bullet works
// on its own copy (Clone), taken from a shared free list and given back when it ends (Recycle).
// Copies share with the prototype every referenced object and curve; only the triggers are their own.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/BulletDamageMode.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/battle/bullets/HitShape.h"
#include "game/battle/bullets/ShieldChargeOriginOffset.h"
#include "game/core/RecycleQueue.h"

// Every member of the record but its triggers, so that a copy is one assignment of these. Aligned to a
// cache line, so that the groups below fall on the lines they are grouped by.
struct alignas(64) BulletEntityDataFields {
    using Curve = std::shared_ptr<const engine::AnimationCurve>;
    using Template = engine::Ref<engine::GameObject>;
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Line = engine::Ref<engine::LineRenderer>;

    BulletEntityDataFields();

    // What a hit reads, in the record's first line: a flying bullet's frame reads no line of its
    // record (its rules are copied out), but each hit reads these.
    Clip hitSound;
    Template hitEffect;
    float hitToHpPercent = 0;
    float hitToHpInterval = 3;
    int groundLayer = -1;
    bool inheritRotation = false;
    bool isIgnoreDamage = false;
    bool isHitBounce = false;
    bool isHitToDestory = false;
    bool ignoreShield = true;
    bool alwaysMove = false;

    // What the frame's rules are taken from, and the steps that are not every frame's. Curves are
    // shared with the row and never null (an empty curve when the row has none).
    Curve speedCurve;
    Curve attacSpeedCurve;
    Curve AreaFactorCurve;
    Template spawnProp;
    engine::Ref<engine::BoxCollider> damageCollider;
    engine::Ref<engine::SphereCollider> radiusCollider;
    BulletPathType bulletPathType = BulletPathType::Forward;
    int RenderGroupId = 0;
    BulletDamageMode bulletDamageMode = BulletDamageMode::Auto;
    HitShape hitShape = HitShape::None;
    float radius = 1;
    int cullingLayer = -1;
    float destroyDistance = 50;
    float damageInterval = 0.5f;
    float RadiusDamageInterval = 0;
    // The rest of this line: the figures that a tracking or helical bullet reads every frame, and
    // flags that fill it.
    float turnSpeed = 10;
    float trackDuration = 0;
    float trackInterval = 0;
    int trackAmount = 0;
    float helicalTightness = 1;
    bool isXZPlane = true;
    bool isTrackOwner = false;
    bool isLookMoveDir = false;
    bool isDestroyAtTargetDie = false;
    float spawnPropDelay = 0;
    float turnDistance = 0;
    float brakeDistance = 0;
    float destroyTime = 0;
    engine::Vector3 hitCenter;
    engine::Vector3 rotationAngles;
    bool isHitEdge = false;
    bool IsSpawnAtUI = false;
    bool isHitAtFeet = false;
    bool isShield = false;
    bool isChargedShieldManager = false;
    bool isForever = false;
    bool ForceRadiusDamage = false;
    bool isNoDamage = false;
    bool isBulletSpawner = false;
    bool isDestroyAtSpawned = false;
    bool spawnBulletOnHitObstacle = false;
    bool spawnBulletOnHitEnemy = false;
    bool containsTimerSpawnBullet = false;
    bool useOverlapsInterval = false;
    bool isDestroyAtStopMoving = false;

    // The rest. These two curves are read only while the bullet turns to its target or after it
    // bounced.
    Curve lerpSpeedCurve;
    Curve bounceSpeedCurve;
    bool delayRotate = false;
    int Id = 0;
    Template hitGroundEffect;
    Template hitProp;
    Clip destroySound;
    Clip spawnSound;
    engine::Ref<engine::ParticleSystem> trail;
    bool trailCustomSimulationSpace = false;
    Template shieldChargeOriginPrefab;
    float chargedShieldAngle = 180;
    Template chargedShieldEffect;
    bool isChargeShieldBounceBullet = false;
    Template BounceBulletPrefab;
    int BounceBulletDataId = 0;
    // Shared with the row; never empty (an empty list when the row has none).
    std::shared_ptr<const std::vector<ShieldChargeOriginOffset>> ShieldChargeOriginOffsets;
    Line lineRenderer;
    std::vector<Line> OnlyScaleLineRenderers;
    bool hitLineAttackOneTarget = false;
    std::vector<Line> HitLines;
    engine::Vector3 HitLinesEndOffset;
    // A bullet may give its own copy new points (hit-line chains).
    std::vector<engine::Vector3> HitLinesPos;
    engine::Ref<engine::Transform> LightLineHitAnchor;
    int spawnPropBulletDataId = 0;
    float turnYAngle = 0;
    engine::Ref<engine::Animation> animPlayer;
    engine::Ref<engine::Animator> animator;
    bool playAnimatorExit = false;
    bool fadeInOut = false;
    float fadeInDuration = 0;
    bool isRotationIdentity = false;
    float destroyDelayTime = 0;
    bool isBulletSpawnAtOrigin = false;
    bool isBulletSpawnAtFeet = false;
    bool isBulletSpawnAtGround = false;
    bool isBulletSpawnAtUI = false;
    bool isBulletSpawnAtEnenmy = false;
    bool isBulletSpawnRandomEnemyFeet = false;
    bool isBulletSpawnSyncRadius = false;
    bool spawnBulletOnHitGround = false;
    bool spawnBulletOnDestroy = false;
    float shakeDelay = 0;
    bool attachToAroundRoot = false;
    engine::Vector3 areaFactorWeight = engine::Vector3::one;
    engine::Vector3 areaCenterWeight;
    bool areaFactorApplyToScale = true;
    bool areaFactorApplyToCollider = false;
    bool useDurationToAreaFactor = false;
    bool isIgnoreScale = false;
    engine::Vector3 spawnOffset;
    engine::Vector3 hitSize;
    engine::Ref<engine::Transform> rotationTarget;
    bool isDestroyable = false;
    float durabilityPerHP = 0.05f;
    bool isSyncParticeLife = false;

    // Shared with the row; never null.
    std::shared_ptr<const std::vector<int>> buffIds;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::GameObject> gameObject;
    // The row the prototype was built from; none for a record made with the defaults.
    std::shared_ptr<const ::BulletData> BulletData;
};

class BulletEntityData : public BulletEntityDataFields {
public:
    // Empty: none. A copy's triggers are its own clones of the prototype's.
    std::vector<std::shared_ptr<Game::Weapon::BulletEventTrigger>> eventTriggers;

    // Fills the prototype from the row; without a row the record keeps its defaults.
    void OnRestoreData(std::shared_ptr<const ::BulletData> row);
    // Re-resolves the child references against the record's current object.
    void OnReset();
    // The row's plain values, lists and curves, without templates, children or triggers.
    void RestoreValues(const std::shared_ptr<const ::BulletData>& row);
    // The children the row names, below the record's object: an unnamed one keeps its reference, a
    // named one that is missing clears it; then the row's colliders, got or added on the object.
    void ResolveNamedChildren(const ::BulletData& row);
    BulletEntityData& CopyTo(BulletEntityData& target) const;
    // A copy, in a record from the free list when it holds one.
    std::shared_ptr<BulletEntityData> Clone() const;
    // Gives a copy back to the free list; its triggers go back to theirs.
    static void Recycle(std::shared_ptr<BulletEntityData> record);

    static std::size_t PooledCount() { return cacheQueues.size(); }

private:
    // Steps shared by OnRestoreData and OnReset: named children, colliders, the spinning child.
    // `keepMissing` keeps a reference whose child is not found (a copy keeps the prototype's).
    void ResolveChildren(const ::BulletData& row, bool keepMissing);
    void AddRowColliders(const ::BulletData& row);

    static inline RecycleQueue<std::shared_ptr<BulletEntityData>> cacheQueues;
};
