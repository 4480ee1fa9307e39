/*
 * Takes a trigger record through its life: copied from a prototype, fired, reset and put back on
 * the free list. Clone lays the row's configuration over a record already in its starting state,
 * which construction or Recycle has left behind, so CopyTo needs no firing state. Reset also ends
 * what the actions left running: effects, actors and cached bullets. The two timing methods
 * compare GameWorld::GameTime with the stored times.
 */
#include "game/battle/bullets/BulletEventTrigger.h"

#include <algorithm>

#include "engine/object/Object.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GamePoolManager.h"
#include "game/data/TroopInfo.h"

namespace Game::Weapon {

// Also runs from the constructor, where IsCacheBullet still has its default of false, so a new
// record gets no bullet list here. The place and amount values set here are provisional: CopyTo
// overwrites them in a clone.
void BulletEventTrigger::Init() {
    waitPlace = BulletEventPlace::None;
    triggerAmount = 1;
    triggerPlace = BulletEventPlace::Update;
    resetPlace = BulletEventPlace::None;
    TriggeredTime = -1;
    StartTime = 0;
    IsLastPositionValid = false;
    IsWaitNext = false;
    if (IsCacheBullet && !cachedSpawnBullets) cachedSpawnBullets = std::make_unique<std::vector<CachedBullet>>();
}

// With a null holder the buffs and the flying state stay as they are; effects, actors and bullets
// are ended either way.
void BulletEventTrigger::Reset(Agent* holder) {
    if (ResetBuff && holder && buffIds) {
        if (::ActorBuffManager* buffs = holder->BuffManager()) buffs->RemoveRunningBuffs(*buffIds);
    }
    TriggeredCount = 0;
    IsLastPositionValid = false;
    IsWaitNext = false;
    TriggeredTime = -1;
    StartTime = 0;
    for (const auto& ref : cachedSpawnFXs) {
        engine::GameObject* effect = ref.Get();
        // An effect that is gone or inactive is only dropped from the list, neither despawned nor
        // destroyed.
        if (!effect || !effect->activeSelf()) continue;
        if (GamePoolManager::instance.IsSpawned(effect->transform())) {
            GamePoolManager::instance.Despawn(effect, 0, false);
        } else {
            engine::Object::Destroy(effect);
        }
    }
    cachedSpawnFXs.clear();
    if (cachedAgents) {
        for (const auto& ref : *cachedAgents) {
            if (Agent* actor = ref.Get()) actor->ForceDespawn();
        }
        cachedAgents->clear();
    }
    if (IsFlying && holder) {
        holder->IsTriggeredFlying = false;
        // The move type goes back to what the holder's info says; without info it counts as not
        // flying.
        holder->UpdateMoveType(holder->Info() && holder->Info()->IsFlying);
    }
    if (cachedSpawnBullets) {
        // A despawned bullet may be the one whose record holds this trigger: walk a moved-out list.
        std::vector<CachedBullet> bullets;
        // If a despawn leads back into Reset on this trigger, that inner call finds an empty list
        // and ends no bullet twice.
        bullets.swap(*cachedSpawnBullets);
        for (const CachedBullet& cached : bullets) {
            // Entities are reused: only the life that was cached is ended.
            if (cached.bullet && cached.bullet->UniqueId == cached.uniqueId && cached.bullet->enabled()) {
                cached.bullet->ForceDespawn();
            }
        }
        // Clearing keeps the vector's capacity, so the swap below hands the storage back for later
        // bullets.
        bullets.clear();
        if (cachedSpawnBullets) cachedSpawnBullets->swap(bullets);
    }
}

// A new row field must be added here too: otherwise a clone from the free list keeps the value of
// its previous use. Lists and buffData are copied as pointers, so both records see the same
// objects.
BulletEventTrigger& BulletEventTrigger::CopyTo(BulletEventTrigger& target) const {
    target.Id = Id;
    target.IconPath = IconPath;
    target.eventType = eventType;
    target.delayTime = delayTime;
    target.SpawnBullet = SpawnBullet;
    target.SpawnBulletDataId = SpawnBulletDataId;
    target.SpawnAmount = SpawnAmount;
    target.SpawnBulletLife = SpawnBulletLife;
    target.SpawnBulletAngleStep = SpawnBulletAngleStep;
    target.IsSpawnAtGround = IsSpawnAtGround;
    target.IsSpawnAtEnenmy = IsSpawnAtEnenmy;
    target.triggerAmount = triggerAmount;
    target.triggerInterval = triggerInterval;
    target.triggerPlace = triggerPlace;
    target.resetPlace = resetPlace;
    target.waitPlace = waitPlace;
    target.buffPlace = buffPlace;
    target.buffTrigger = buffTrigger;
    target.buffIds = buffIds;
    target.FirePoint = FirePoint;
    target.FirePosition = FirePosition;
    target.FireRotation = FireRotation;
    target.FireMuzzle = FireMuzzle;
    target.FireMuzzleAnchor = FireMuzzleAnchor;
    target.FireMuzzleLife = FireMuzzleLife;
    target.BulletMaxDist = BulletMaxDist;
    target.PathType = PathType;
    target.Tags = Tags;
    target.buffData = buffData;
    target.FirePointName = FirePointName;
    target.Radius = Radius;
    target.triggerFrame = triggerFrame;
    target.triggerDistance = triggerDistance;
    target.Force = Force;
    target.Power = Power;
    target.triggerGrades = triggerGrades;
    target.DamageToHP = DamageToHP;
    target.IsTakeEquipTrigger = IsTakeEquipTrigger;
    target.DamageDelay = DamageDelay;
    target.IsBulletTrigger = IsBulletTrigger;
    target.ClampDamage = ClampDamage;
    target.WeaponIds = WeaponIds;
    target.BulletIds = BulletIds;
    target.triggerFriend = triggerFriend;
    target.ignoreBullet = ignoreBullet;
    target.SpawnActorIds = SpawnActorIds;
    target.SpawnPropIds = SpawnPropIds;
    target.BaseSpeed = BaseSpeed;
    target.BaseTurnSpeed = BaseTurnSpeed;
    target.Duration = Duration;
    target.Speed = Speed;
    target.GlobalCDKey = GlobalCDKey;
    // Copies the flag alone. The back-dated TriggeredTime that goes with it comes from calling
    // SetReadyFirst on the clone.
    target.ReadyFirst = ReadyFirst;
    target.IsAroundTarget = IsAroundTarget;
    target.triggerClassIds = triggerClassIds;
    target.triggerTroopType = triggerTroopType;
    target.BuffRequireTriggered = BuffRequireTriggered;
    target.ResetBuff = ResetBuff;
    target.TriggerProb = TriggerProb;
    target.AttachTriggerIds = AttachTriggerIds;
    target.Values = Values;
    target.removeBuffPlace = removeBuffPlace;
    target.IsBuffToSelf = IsBuffToSelf;
    target.IsAvatarShow = IsAvatarShow;
    target.IsFlying = IsFlying;
    target.IsCacheBullet = IsCacheBullet;
    target.IsClearOnTriggered = IsClearOnTriggered;
    target.Desc = Desc;
    return target;
}

std::shared_ptr<BulletEventTrigger> BulletEventTrigger::Clone() const {
    std::shared_ptr<BulletEventTrigger> copy =
        cacheQueues.empty() ? std::make_shared<BulletEventTrigger>() : cacheQueues.Dequeue();
    CopyTo(*copy);
    return copy;
}

// The caller must be done with the record: a later Clone writes another trigger's configuration
// into the same object.
void BulletEventTrigger::Recycle(std::shared_ptr<BulletEventTrigger> trigger) {
    if (!trigger) return;
    trigger->Init();
    trigger->Reset(nullptr);
    cacheQueues.Enqueue(std::move(trigger));
}

void BulletEventTrigger::SetReadyFirst(bool value) {
    ReadyFirst = value;
    // At time 20 with an interval of 5 this stores 15, so GetProgress gives (20 - 15) / 5 = 1. It
    // reads triggerInterval, which must be set beforehand; delayTime still holds progress at 0.
    if (value) TriggeredTime = GameWorld::GameTime - triggerInterval;
}

float BulletEventTrigger::GetProgress() const {
    const float now = GameWorld::GameTime;
    const bool exhausted = triggerAmount > 0 && TriggeredCount >= triggerAmount;
    if (exhausted || now - StartTime < delayTime) return 0;
    // Without an interval nothing holds the trigger back: a division by it would give no number.
    if (triggerInterval <= 0) return 1;
    // With an interval of 4 and the last passing at 10, time 11 gives 0.25. Before any passing
    // TriggeredTime is -1, so time 1 gives 0.5.
    return std::clamp((now - TriggeredTime) / triggerInterval, 0.0f, 1.0f);
}

void BulletEventTrigger::AddToCache(BulletEntity* bullet) {
    if (!cachedSpawnBullets) cachedSpawnBullets = std::make_unique<std::vector<CachedBullet>>();
    // The pointer doesn't own the bullet; the id stored beside it lets Reset pass over an entity
    // that has since begun another life.
    if (bullet) cachedSpawnBullets->push_back({bullet, bullet->UniqueId});
}

}  // namespace Game::Weapon
