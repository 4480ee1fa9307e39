#pragma once
// The run-time form of a trigger row. A bullet kind's prototype holds one made from each of its
// rows; every bullet works on clones taken from a shared free list and gives them back when its
// record is recycled; an actor holds the ones made for it. The id, tag and value lists and the buff
// are shared by every copy and never changed; the firing state and the caches are each record's own.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/BuffTriggerEvent.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletEventType.h"
#include "game/battle/bullets/BulletPathType.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/core/RecycleQueue.h"
#include "game/data/TroopType.h"

class Agent;

namespace Game::Weapon {

class BulletEntity;

template <class T>
using SharedList = std::shared_ptr<const std::vector<T>>;

class BulletEventTrigger : public std::enable_shared_from_this<BulletEventTrigger> {
public:
    BulletEventTrigger() { Init(); }

    // ---- From the row ----
    int Id = 0;
    std::string IconPath;
    BulletEventType eventType = BulletEventType::None;
    float delayTime = 0;
    engine::Ref<engine::GameObject> SpawnBullet;
    // Kind of the bullets the spawning actions make; 0 or less: the spawner's own.
    int SpawnBulletDataId = 0;
    // 0 or less: from the owner's amount stats.
    int SpawnAmount = 0;
    float SpawnBulletLife = 0;
    float SpawnBulletAngleStep = 0;
    bool IsSpawnAtGround = false;
    bool IsSpawnAtEnenmy = false;
    int triggerAmount = 1;
    float triggerInterval = 0;
    BulletEventPlace triggerPlace = BulletEventPlace::Update;
    BulletEventPlace resetPlace = BulletEventPlace::None;
    BulletEventPlace waitPlace = BulletEventPlace::None;
    BulletEventPlace buffPlace = BulletEventPlace::None;
    BulletEventPlace removeBuffPlace = BulletEventPlace::None;
    BuffTriggerEvent buffTrigger = BuffTriggerEvent::None;
    SharedList<int> buffIds;
    engine::Ref<engine::Transform> FirePoint;
    // The fire point's placement relative to the holder, taken once at conversion.
    engine::Vector3 FirePosition;
    engine::Quaternion FireRotation = engine::Quaternion::identity;
    engine::Ref<engine::GameObject> FireMuzzle;
    EffectAnchor FireMuzzleAnchor = EffectAnchor::None;
    // Negative: kept until the trigger resets.
    float FireMuzzleLife = 2;
    float BulletMaxDist = 15;
    BulletPathType PathType = BulletPathType::Forward;
    SharedList<std::string> Tags;
    std::shared_ptr<BulletBuffData> buffData;
    std::string FirePointName;
    float Radius = 0;
    // N >= 0: acts only at passings whose count modulo N+1 is N; -1: at every passing.
    int triggerFrame = -1;
    float triggerDistance = 0;
    float Force = 0;
    float Power = 0;
    EnemyGrade triggerGrades = EnemyGrade::All;
    float DamageToHP = 0;
    bool IsTakeEquipTrigger = false;
    float DamageDelay = 0;
    bool IsBulletTrigger = false;
    // Lent to the bullet during the action; negative: left alone.
    int ClampDamage = 0;
    SharedList<int> WeaponIds;
    SharedList<int> BulletIds;
    bool triggerFriend = false;
    SharedList<int> triggerClassIds;
    ::TroopType triggerTroopType = ::TroopType::None;
    bool ignoreBullet = false;
    SharedList<int> SpawnActorIds;
    SharedList<int> SpawnPropIds;
    float BaseSpeed = 30;
    float BaseTurnSpeed = 0;
    float Duration = 0;
    float Speed = 1;
    std::string GlobalCDKey;
    bool ReadyFirst = false;
    bool IsAroundTarget = false;
    bool IsAvatarShow = false;
    bool IsFlying = false;
    bool IsCacheBullet = false;
    bool BuffRequireTriggered = false;
    bool ResetBuff = false;
    // Positive: the chance that a passing acts.
    float TriggerProb = 0;
    bool IsClearOnTriggered = false;
    SharedList<int> AttachTriggerIds;
    SharedList<int> Values;
    bool IsBuffToSelf = false;
    std::string Desc;

    // ---- Firing state ----
    int TriggeredCount = 0;
    // Battle time of the last passing; -1 before the first.
    float TriggeredTime = -1;
    // Battle time the owner started the trigger at.
    float StartTime = 0;
    engine::Vector3 LastPosition;
    bool IsLastPositionValid = false;
    bool IsWaitNext = false;
    // The action is running: events it raises on its own bullet do not run it again.
    bool IsActing = false;
    // Effects of negative life the actions showed.
    std::vector<engine::Ref<engine::GameObject>> cachedSpawnFXs;
    // A spawned bullet and the id of the life it was spawned for. Made on first use.
    struct CachedBullet {
        BulletEntity* bullet = nullptr;
        int uniqueId = 0;
    };
    std::unique_ptr<std::vector<CachedBullet>> cachedSpawnBullets;
    std::unique_ptr<std::vector<engine::Ref<Agent>>> cachedAgents;

    // Exhausted: a positive amount has been reached.
    bool isTriggered() const { return triggerAmount > 0 && TriggeredCount >= triggerAmount; }

    void Init();
    // Back to the starting state, ending what the trigger started; `holder` owns or holds the
    // trigger, or is none.
    void Reset(Agent* holder);
    // The row's configuration into `target`; the firing state and caches are left alone.
    BulletEventTrigger& CopyTo(BulletEventTrigger& target) const;
    // A copy in the starting state, from the free list when it holds one.
    std::shared_ptr<BulletEventTrigger> Clone() const;
    // Gives a clone back to the free list.
    static void Recycle(std::shared_ptr<BulletEventTrigger> trigger);
    // Ready at once: the interval counts as run out now.
    void SetReadyFirst(bool value);
    // 0..1: how much of the interval has run since the last passing; 0 before the delay has run
    // since the start or once exhausted. Without an interval a live trigger is always ready.
    float GetProgress() const;
    void AddToCache(BulletEntity* bullet);

    static std::size_t PooledCount() { return cacheQueues.size(); }

private:
    static inline RecycleQueue<std::shared_ptr<BulletEventTrigger>> cacheQueues{256};
};

}  // namespace Game::Weapon
