/*
 * Gathers the settings of one bullet kind in a flat record and registers them with the JSON layer.
 * The record has no methods and enforces nothing between fields, so flags that contradict each
 * other are stored as they come. Many of the strings share their name with a ready reference in
 * BulletAssetGroup, which offers the object itself where this record gives only text. Triggers are
 * nested in the row as table rows of their own, while buffs appear only as ids that must be looked
 * up elsewhere.
 */
#pragma once
// One bullet kind as the tables give it: numbers, flags, curves, layer masks and the resource paths of
// its template, effects and sounds and the names of child objects. Rows are owned by game data for
// the whole process and never changed; a bullet works on its kind's BulletEntityData.
//
// Layer masks are 32-bit sets of layers, -1 for every layer. Times are seconds. A curve is written
// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, a 3-vector {"x", "y", "z"}.

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/battle/bullets/BulletDamageMode.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/bullets/HitShape.h"
#include "game/battle/bullets/ShieldChargeOriginOffset.h"
#include "game/data/JsonRecord.h"

// Unlike the weapon row, lists here are plain vectors, so a list that was left out and an empty
// one look the same and loops over them need no test first.
struct BulletData {
    int Id = 0;
    std::string Desc;
    std::string Prefab;
    int RenderGroupId = 0;
    // The path a bullet starts with. A ChangePathType trigger writes the bullet's working data, so
    // this value stays as the table gave it.
    BulletPathType bulletPathType = BulletPathType::Forward;
    // A ChangeHitBounce trigger sets the working field of this name to true, and none of the
    // trigger actions sets it back.
    bool isHitBounce = false;
    bool isHitEdge = false;
    float radius = 1;
    bool IsSpawnAtUI = false;
    BulletDamageMode bulletDamageMode = BulletDamageMode::Auto;
    std::string hitEffect;
    std::string hitGroundEffect;
    // Where the working data has this set, trigger damage puts its hit point at the target's feet,
    // otherwise at its body.
    bool isHitAtFeet = false;
    std::string hitSound;
    // One bit per layer: layers 0 and 3 together are 1 + 8 = 9. The default has every bit set, so
    // it filters out nothing.
    int cullingLayer = -1;
    std::vector<std::string> cullingLayerNames;
    bool ignoreShield = true;
    bool inheritRotation = false;
    float destroyDistance = 50;
    std::string trail;
    bool trailCustomSimulationSpace = false;
    float damageInterval = 0.5f;
    float RadiusDamageInterval = 0;
    bool isShield = false;
    bool isChargedShieldManager = false;
    std::string shieldChargeOriginPrefab;
    float chargedShieldAngle = 180;
    std::string chargedShieldEffect;
    bool isChargeShieldBounceBullet = false;
    std::string BounceBulletPrefab;
    int BounceBulletDataId = 0;
    std::vector<ShieldChargeOriginOffset> ShieldChargeOriginOffsets;
    // Names a child object, as do the entries of OnlyScaleLineRenderers and HitLines.
    // BulletAssetGroup holds references under the same three names and remaps them when a bullet
    // is copied.
    std::string lineRenderer;
    std::vector<std::string> OnlyScaleLineRenderers;
    bool hitLineAttackOneTarget = false;
    std::vector<std::string> HitLines;
    engine::Vector3 HitLinesEndOffset;
    std::vector<engine::Vector3> HitLinesPos;
    float spawnPropDelay = 0;
    std::string spawnProp;
    int spawnPropBulletDataId = 0;
    float turnDistance = 0;
    float turnYAngle = 0;
    float brakeDistance = 0;
    std::string animator;
    bool playAnimatorExit = false;
    bool alwaysMove = false;
    engine::AnimationCurve speedCurve;
    float destroyTime = 0;
    float turnSpeed = 10;
    bool fadeInOut = false;
    float fadeInDuration = 0;
    bool isRotationIdentity = false;
    bool isForever = false;
    bool ForceRadiusDamage = false;
    engine::Vector3 damageColliderSize;
    engine::Vector3 damageColliderCenter;
    float destroyDelayTime = 0;
    bool isNoDamage = false;
    bool isBulletSpawner = false;
    // Where the working data has this set, a trigger's muzzle effect is anchored on the bullet's
    // origin and not on its holder.
    bool isBulletSpawnAtOrigin = false;
    bool isBulletSpawnAtFeet = false;
    bool isBulletSpawnAtGround = false;
    bool isBulletSpawnAtUI = false;
    bool isDestroyAtSpawned = false;
    bool isBulletSpawnRandomEnemyFeet = false;
    bool isBulletSpawnSyncRadius = false;
    bool spawnBulletOnHitObstacle = false;
    bool spawnBulletOnHitEnemy = false;
    bool spawnBulletOnDestroy = false;
    bool containsTimerSpawnBullet = false;
    bool isTrackOwner = false;
    // These are the table form of the triggers. The actions work on BulletEventTrigger, which also
    // carries run-time state such as cached bullets and effects, and that state has no place in a
    // shared row.
    std::vector<DataBulletEventTrigger> eventTriggers;
    // The spelling is repeated in the record list below, so the two have to change together.
    engine::AnimationCurve attacSpeedCurve;
    bool useOverlapsInterval = false;
    float hitToHpPercent = 0;
    float hitToHpInterval = 3;
    engine::AnimationCurve lerpSpeedCurve;
    bool attachToAroundRoot = false;
    engine::AnimationCurve AreaFactorCurve;
    // Starts at one on every axis, whereas areaCenterWeight beside it keeps the default of
    // Vector3.
    engine::Vector3 areaFactorWeight = engine::Vector3::one;
    engine::Vector3 areaCenterWeight;
    // By default the area factor is marked for the scale and not for the collider. The two flags
    // are independent, so a row may set both or neither.
    bool areaFactorApplyToScale = true;
    bool areaFactorApplyToCollider = false;
    engine::AnimationCurve bounceSpeedCurve;
    bool isDestroyAtStopMoving = false;
    bool isDestroyAtTargetDie = false;
    bool useDurationToAreaFactor = false;
    bool delayRotate = false;
    std::string hitProp;
    std::string destroySound;
    std::string spawnSound;
    std::string animPlayer;
    float radiusColliderRadius = 0;
    engine::Vector3 radiusColliderCenter;
    bool spawnBulletOnHitGround = false;
    // A mask like cullingLayer, not a layer number: layer 5 alone is written 32.
    int groundLayer = -1;
    std::string LightLineHitAnchor;
    bool isBulletSpawnAtEnenmy = false;
    float shakeDelay = 0;
    bool isIgnoreScale = false;
    engine::Vector3 spawnOffset;
    bool isHitToDestroy = false;
    HitShape hitShape = HitShape::None;
    engine::Vector3 hitSize;
    engine::Vector3 hitCenter;
    bool isLookMoveDir = false;
    bool isDestroyable = false;
    float durabilityPerHP = 0.05f;
    float trackDuration = 0;
    float trackInterval = 0;
    int trackAmount = 0;
    bool isXZPlane = true;
    engine::Vector3 rotationAngles;
    std::string rotationTarget;
    float helicalTightness = 1;
    bool isSyncParticeLife = false;
    bool isIgnoreDamage = false;
    // Ids only, so an entry may name a buff that does not exist; whoever looks it up has to handle
    // that.
    std::vector<int> BuffIds;
};
// Lists each field in the order of declaration. Keep it in step with the struct: a field missing
// here is unknown to the record and would stay at its default whatever the table says.
SC_JSON_RECORD(BulletData, Id, Desc, Prefab, RenderGroupId, bulletPathType, isHitBounce, isHitEdge, radius,
               IsSpawnAtUI, bulletDamageMode, hitEffect, hitGroundEffect, isHitAtFeet, hitSound, cullingLayer,
               cullingLayerNames, ignoreShield, inheritRotation, destroyDistance, trail,
               trailCustomSimulationSpace, damageInterval, RadiusDamageInterval, isShield,
               isChargedShieldManager, shieldChargeOriginPrefab, chargedShieldAngle, chargedShieldEffect,
               isChargeShieldBounceBullet, BounceBulletPrefab, BounceBulletDataId, ShieldChargeOriginOffsets,
               lineRenderer, OnlyScaleLineRenderers, hitLineAttackOneTarget, HitLines, HitLinesEndOffset,
               HitLinesPos, spawnPropDelay, spawnProp, spawnPropBulletDataId, turnDistance, turnYAngle,
               brakeDistance, animator, playAnimatorExit, alwaysMove, speedCurve, destroyTime, turnSpeed,
               fadeInOut, fadeInDuration, isRotationIdentity, isForever, ForceRadiusDamage, damageColliderSize,
               damageColliderCenter, destroyDelayTime, isNoDamage, isBulletSpawner, isBulletSpawnAtOrigin,
               isBulletSpawnAtFeet, isBulletSpawnAtGround, isBulletSpawnAtUI, isDestroyAtSpawned,
               isBulletSpawnRandomEnemyFeet, isBulletSpawnSyncRadius, spawnBulletOnHitObstacle,
               spawnBulletOnHitEnemy, spawnBulletOnDestroy, containsTimerSpawnBullet, isTrackOwner,
               eventTriggers, attacSpeedCurve, useOverlapsInterval, hitToHpPercent, hitToHpInterval,
               lerpSpeedCurve, attachToAroundRoot, AreaFactorCurve, areaFactorWeight, areaCenterWeight,
               areaFactorApplyToScale, areaFactorApplyToCollider, bounceSpeedCurve, isDestroyAtStopMoving,
               isDestroyAtTargetDie, useDurationToAreaFactor, delayRotate, hitProp, destroySound, spawnSound,
               animPlayer, radiusColliderRadius, radiusColliderCenter, spawnBulletOnHitGround, groundLayer,
               LightLineHitAnchor, isBulletSpawnAtEnenmy, shakeDelay, isIgnoreScale, spawnOffset,
               isHitToDestroy, hitShape, hitSize, hitCenter, isLookMoveDir, isDestroyable, durabilityPerHP,
               trackDuration, trackInterval, trackAmount, isXZPlane, rotationAngles, rotationTarget,
               helicalTightness, isSyncParticeLife, isIgnoreDamage, BuffIds)
