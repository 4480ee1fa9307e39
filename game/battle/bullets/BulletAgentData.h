/*
 * Carries one weapon's settings as plain data and registers them with the JSON layer, so that a
 * table row can become a value of this type. It has no methods and checks no ranges, so code that
 * reads a row has to cope with whatever figures it holds. Lists and the clip map are optional and
 * must be tested before use. The other fields start from a default, so a reader cannot tell a
 * setting that was left out from one written with the default value. Effects, sounds and templates
 * are held as strings, which leaves loading to the code that uses the row.
 */
#pragma once
// One weapon configuration row. Rows overwrite a template's own values only while a data switch is
// on; otherwise they serve the target-fire flag and the spawn anchors.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/battle/bullets/weapon/WeaponEnums.h"
#include "game/data/JsonRecord.h"

// Strings, lists and the map are held by value, so copying a row copies them in full; hand it on
// by reference where a copy is not needed.
struct BulletAgentData {
    int Id = 0;
    std::string Desc;
    std::string Prefab;
    // No value and an empty list are two different states here. Test for a value first and then
    // for entries, since reading an optional that holds none is undefined.
    std::optional<std::vector<float>> bulletYAngles;
    engine::Vector3 bulletRandomOffset;
    engine::Vector3 bulletLocalOffset;
    float bulletYAngleRandom = 0;
    float bulletYAngleStep = 0;
    bool isBulletYAngleAround = false;
    bool isBulletYAngleAccumulation = false;
    std::optional<std::vector<std::string>> bulletTargetAreas;
    float bulletTargetAreaOffset = 0;
    float bulletTargetAreaRadius = 3;
    float bulletTargetAreaSpeed = 30;
    bool isBulletOneTarget = false;
    bool isBulletAround = false;
    bool isBulletDestroyWait = false;
    std::string bulletAnchorName;
    bool isBulletAtFeet = false;
    bool isIgnoreScale = false;
    std::optional<std::vector<float>> bulletMirrorAngles;
    bool isLerpToTargetRotation = false;
    engine::Vector3 lerpRandomAngles;
    // The single name has a default while the list beside it has none, so a row that sets neither
    // still names a point.
    std::string firePoint = "FirePoint";
    std::optional<std::vector<std::string>> firePoints;
    std::string weaponRegenPoint = "FirePoint";
    bool isBulletAtUI = false;
    bool attachToAroundRoot = false;
    bool spawnByAroundRoot = false;
    TargetType targetType = TargetType::None;
    bool isOriginAtTarget = false;
    bool isAroundOwner = false;
    float minTargetRadius = 0;
    // Bullet template names for bulletDataIds (a name whose id is below 1 is a resource path).
    std::optional<std::vector<std::string>> bulletPrefabs;
    // Read side by side with bulletPrefabs. With ids 7 and 0, the first name is a bullet template
    // and the second a resource path, because 0 is below 1.
    std::optional<std::vector<int>> bulletDataIds;
    bool isIgnoreAmount = false;
    bool isShield = false;
    bool isShieldFreeze = false;
    std::string shieldFreezeEffect;
    bool UseSubAmount = false;
    int SubAmount = 0;
    float startupDelay = 0;
    std::string fireSound;
    // The bullet template name and data id fired when no bulletDataIds are given.
    std::string bulletPrefab;
    int bulletDataId = 0;
    WeaponType weaponType = WeaponType::None;
    WeaponHolderType weaponHolderType = WeaponHolderType::Body;
    WeaponBodyType weaponBodyType = WeaponBodyType::None;
    std::string handIK = "Hand";
    std::string bulletDummy;
    std::string launcher;
    float aimDistance = 50;
    bool isTargetFire = false;
    std::string fireMuzzle;
    std::string reloadSound;
    // The two anchors start out different: the muzzle effect at the fire point, the bullet at
    // None.
    EffectAnchor fireMuzzleAnchor = EffectAnchor::FirePoint;
    EffectAnchor fireBulletAnchor = EffectAnchor::None;
    std::string weaponRegenEffect;
    std::string weaponRegenTargetEffect;
    bool aroundRootFollowMoveDir = false;
    bool isDroneHover = false;
    float hoverSpeed = 1;
    float hoverPrimaryRadius = 2;
    float hoverSecondaryRadius = 1;
    float trajectoryBaseAngle = 30;
    float firePreviewDuration = 0;
    std::string firePreview;
    int firePreviewAmount = -1;
    std::string summonFX;
    std::string summonSpwanFX;
    std::string hitGroundPrefab;
    int hitDataId = 0;
    engine::Vector3 bulletLocalOffsetStep;
    bool isTriggerOnDied = false;
    std::optional<std::vector<std::string>> fireMuzzles;
    bool lookFireTarget = false;
    std::optional<std::vector<int>> meleeIdxs;
    bool isActionPerFire = false;
    int bulletYAngleAroundMode = 0;
    engine::Vector3 localOffset;
    bool isFireEventTrigger = false;
    bool isPreviewAtOrigin = false;
    bool isFireAtMove = false;
    bool isBlockFire = false;
    bool isStandAttack = false;
    // A map holds one clip per key and is walked in key order, not in the order in which the row
    // lists its entries.
    std::optional<std::map<std::string, std::string>> weaponAnimClips;
    std::optional<std::vector<std::string>> firePointNames;
    std::string weaponName;
    std::optional<std::vector<engine::Vector3>> spawnAnchors;
    bool isFireAtCarry = false;
};
// Names each field of the struct, in the order of declaration. A field added to the struct has to
// be added here too or the record does not know it, and a rename must be made in both places, odd
// spellings such as summonSpwanFX included.
SC_JSON_RECORD(BulletAgentData, Id, Desc, Prefab, bulletYAngles, bulletRandomOffset, bulletLocalOffset,
               bulletYAngleRandom, bulletYAngleStep, isBulletYAngleAround, isBulletYAngleAccumulation,
               bulletTargetAreas, bulletTargetAreaOffset, bulletTargetAreaRadius, bulletTargetAreaSpeed,
               isBulletOneTarget, isBulletAround, isBulletDestroyWait, bulletAnchorName, isBulletAtFeet,
               isIgnoreScale, bulletMirrorAngles, isLerpToTargetRotation, lerpRandomAngles, firePoint, firePoints,
               weaponRegenPoint, isBulletAtUI, attachToAroundRoot, spawnByAroundRoot, targetType, isOriginAtTarget,
               isAroundOwner, minTargetRadius, bulletPrefabs, bulletDataIds, isIgnoreAmount, isShield,
               isShieldFreeze, shieldFreezeEffect, UseSubAmount, SubAmount, startupDelay, fireSound, bulletPrefab,
               bulletDataId, weaponType, weaponHolderType, weaponBodyType, handIK, bulletDummy, launcher,
               aimDistance, isTargetFire, fireMuzzle, reloadSound, fireMuzzleAnchor, fireBulletAnchor,
               weaponRegenEffect, weaponRegenTargetEffect, aroundRootFollowMoveDir, isDroneHover, hoverSpeed,
               hoverPrimaryRadius, hoverSecondaryRadius, trajectoryBaseAngle, firePreviewDuration, firePreview,
               firePreviewAmount, summonFX, summonSpwanFX, hitGroundPrefab, hitDataId, bulletLocalOffsetStep,
               isTriggerOnDied, fireMuzzles, lookFireTarget, meleeIdxs, isActionPerFire, bulletYAngleAroundMode,
               localOffset, isFireEventTrigger, isPreviewAtOrigin, isFireAtMove, isBlockFire, isStandAttack,
               weaponAnimClips, firePointNames, weaponName, spawnAnchors, isFireAtCarry)
