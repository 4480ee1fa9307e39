#pragma once
// One bullet event trigger row, as the bullet, equipment-trigger and defense-trigger tables hold it.
// The row's fire position and rotation are not read: the runtime record takes its own from the fire
// point found under the holder.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/actor/BuffTriggerEvent.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletEventType.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/battle/bullets/DataBulletBuffData.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/data/JsonRecord.h"
#include "game/data/TroopType.h"

struct DataBulletEventTrigger {
    int Id = 0;
    std::string IconPath;
    std::vector<int> WeaponIds;
    std::vector<int> BulletIds;
    std::string Desc;
    BulletEventType eventType = BulletEventType::None;
    // Seconds after the owner's start before the trigger may fire.
    float delayTime = 0;
    // Template path; only its file name is used, with SpawnBulletDataId.
    std::string SpawnBullet;
    int SpawnBulletDataId = 0;
    // A full template path, used instead of the name built from SpawnBullet.
    std::string SpawnBulletPath;
    int SpawnAmount = 0;
    // Passings before the trigger is exhausted; 0 or less: never.
    int triggerAmount = 1;
    BulletEventPlace triggerPlace = BulletEventPlace::Update;
    BulletEventPlace resetPlace = BulletEventPlace::None;
    BulletEventPlace waitPlace = BulletEventPlace::None;
    BulletEventPlace buffPlace = BulletEventPlace::None;
    BuffTriggerEvent buffTrigger = BuffTriggerEvent::None;
    std::vector<int> buffIds;
    // Least seconds between two passings.
    float triggerInterval = 0;
    // Name of the fire point under the holder.
    std::string FirePoint;
    // Effect template path.
    std::string FireMuzzle;
    EffectAnchor FireMuzzleAnchor = EffectAnchor::None;
    float FireMuzzleLife = 2;
    float BulletMaxDist = 15;
    BulletPathType PathType = BulletPathType::Forward;
    std::optional<std::vector<std::string>> Tags;
    std::optional<DataBulletBuffData> buffData;
    float SpawnBulletLife = 0;
    float SpawnBulletAngleStep = 0;
    bool IsSpawnAtEnenmy = false;
    bool IsSpawnAtGround = false;
    std::string FirePointName;
    float Radius = 0;
    int triggerFrame = -1;
    float triggerDistance = 0;
    float Force = 0;
    float Power = 0;
    float DamageToHP = 0;
    // Grade names; none or empty: every grade.
    std::optional<std::vector<std::string>> triggerGrades;
    bool IsTakeEquipTrigger = false;
    float DamageDelay = 0;
    bool IsBulletTrigger = false;
    bool triggerFriend = false;
    std::vector<int> triggerClassIds;
    ::TroopType triggerTroopType = ::TroopType::None;
    bool ignoreBullet = false;
    std::vector<int> SpawnActorIds;
    std::vector<int> SpawnPropIds;
    float BaseSpeed = 0;
    float BaseTurnSpeed = 0;
    float Duration = 0;
    float Speed = 0;
    std::string GlobalCDKey;
    bool ReadyFirst = false;
    bool IsAroundTarget = false;
    bool IsAvatarShow = false;
    bool IsFlying = false;
    bool IsCacheBullet = false;
    bool BuffRequireTriggered = false;
    bool ResetBuff = false;
    float TriggerProb = 0;
    std::optional<std::vector<int>> AttachTriggerIds;
    std::vector<int> Values;
    BulletEventPlace removeBuffPlace = BulletEventPlace::None;
    bool IsBuffToSelf = false;
    bool IsClearOnTriggered = false;
};
SC_JSON_RECORD(DataBulletEventTrigger, Id, IconPath, WeaponIds, BulletIds, Desc, eventType, delayTime, SpawnBullet,
               SpawnBulletDataId, SpawnBulletPath, SpawnAmount, triggerAmount, triggerPlace, resetPlace, waitPlace,
               buffPlace, buffTrigger, buffIds, triggerInterval, FirePoint, FireMuzzle, FireMuzzleAnchor,
               FireMuzzleLife, BulletMaxDist, PathType, Tags, buffData, SpawnBulletLife, SpawnBulletAngleStep,
               IsSpawnAtEnenmy, IsSpawnAtGround, FirePointName, Radius, triggerFrame, triggerDistance, Force, Power,
               DamageToHP, triggerGrades, IsTakeEquipTrigger, DamageDelay, IsBulletTrigger, triggerFriend,
               triggerClassIds, triggerTroopType, ignoreBullet, SpawnActorIds, SpawnPropIds, BaseSpeed, BaseTurnSpeed,
               Duration, Speed, GlobalCDKey, ReadyFirst, IsAroundTarget, IsAvatarShow, IsFlying, IsCacheBullet,
               BuffRequireTriggered, ResetBuff, TriggerProb, AttachTriggerIds, Values, removeBuffPlace, IsBuffToSelf,
               IsClearOnTriggered)
