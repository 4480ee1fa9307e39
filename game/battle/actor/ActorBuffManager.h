#pragma once
// Each actor's buff runtime. Running buffs are timed effects on private copies of their
// definitions; attached buffs are passive carriers on the shared table records that start further
// buffs on trigger events, on a cycle or after a count of events. The value buffs are summed into a
// cache that the damage, heal, speed and weapon rules read; it is refreshed at the start of the
// owner's frame step, at most once a frame. Main thread only; the trigger step re-enters itself.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/actor/BuffTriggerEvent.h"
#include "game/battle/actor/BuffValueCache.h"
#include "game/battle/actor/DynamicBuffData.h"

class Agent;
class EffectHandler;

class ActorBuffManager {
public:
    using BuffList = std::vector<std::shared_ptr<DynamicBuffData>>;

    // Nested trigger steps beyond this depth come from a loop in the buff data and are dropped.
    static constexpr int MaxTriggerDepth = 32;

    void Init(Agent* actor);
    // Back to a new manager's state, keeping its storage: for a pooled actor's next life.
    void Clear();
    // The tunables' default buffs, then the troop record's, with the owner as sender.
    void AttachDefaultBuff();
    void AttachBuffToActor(int buffId, Agent* sender);
    void AddCanAddToOtherBuff(int id);
    void RemoveCanAddToOtherBuff(int id);
    // The live list of ids passed on to the actors this actor hits critically.
    std::vector<int>& GetAttachedBuffIds() { return canAddToOtherBuffIds; }

    // Once a frame, from the owner's update.
    void OnUpdate();
    // `buffIds` and `attacker` may be null. Without buffs of its own or ids to add, the event ends
    // nothing and adds nothing (a chain too deep still says so in the walk); inline, as every hit
    // asks this of both sides.
    void TriggerBuff(BuffTriggerEvent triggerEvent, const std::vector<int>* buffIds, Agent* attacker, float damage,
                     engine::Vector3 hitPos, bool mustTrigger) {
        if (IgnoresTrigger(buffIds)) return;
        TriggerBuffWalk(triggerEvent, buffIds, attacker, damage, hitPos, mustTrigger);
    }
    // TriggerBuff with these ids returns at once, whatever the event.
    bool IgnoresTrigger(const std::vector<int>* buffIds) const {
        return runningBuffs.empty() && buffDatasAttachedActor.empty() && (!buffIds || buffIds->empty()) &&
               triggerDepth < MaxTriggerDepth;
    }
    void RemoveRunningBuff(int buffId);
    void RemoveRunningBuffs(const std::vector<int>& buffIds);
    // No exit step and no effects; false when the instance was not attached.
    bool DeattachBuffFromActor(const std::shared_ptr<DynamicBuffData>& buff);
    // Attached buffs, passed-on ids and last-exit times stay; no exit buffs are raised.
    void RemoveAllRunningBuffs();

    // ---- Cached totals, as of the last refresh ----
    float GetDamageReduction() const { return cachedBuffValues.damageReduction; }
    float GetDamagePower() const { return cachedBuffValues.damagePower; }
    float GetReflectDamage() const { return cachedBuffValues.reflectDamage; }
    float GetBulletDamageReduction() const { return cachedBuffValues.bulletDamageReduction; }
    float GetResToAttackPower() const { return cachedBuffValues.resToAttackPower; }
    int GetRevivals() const { return cachedBuffValues.revivals; }
    float GetReloadPower() const { return cachedBuffValues.reloadPower; }
    float GetCoolDownFactor() const { return cachedBuffValues.coolDownFactor; }
    bool IsNoCoolDown() const { return cachedBuffValues.isNoCoolDown; }
    bool IsInvincible() const { return cachedBuffValues.isInvincible; }
    float GetBuffProbFactor() const { return cachedBuffValues.buffProbFactor; }
    float GetOneHitKillProb() const { return cachedBuffValues.oneHitKillProb; }
    float GetAdditionBuffDuration() const { return cachedBuffValues.additionBuffDuration; }
    float GetMoveSpeedFactor() const { return cachedBuffValues.moveSpeedFactor; }
    float GetRecoverHpFactor() const { return cachedBuffValues.recoverHpFactor; }
    float GetActorAttackFactor() const { return cachedBuffValues.actorAttackFactor; }
    float GetFactorySpeedFactor() const { return cachedBuffValues.factorySpeedFactor; }
    int GetFactoryOutput() const { return cachedBuffValues.factoryOutput; }

    // ---- Read-outs ----
    Agent* Owner() const { return owner.Get(); }
    const BuffList& RunningBuffs() const { return runningBuffs; }
    // OnUpdate has nothing to do until a buff runs or attaches, or the value cache goes stale (each of
    // which wakes the owner's frame update).
    bool IsIdle() const { return runningBuffs.empty() && buffDatasAttachedActor.empty() && !needUpdateCache; }
    const BuffList& AttachedBuffs() const { return buffDatasAttachedActor; }
    const std::vector<int>& CurrentAttachedBuffIds() const { return currentAttachedBuffIds; }
    // The running instance of the id, or null.
    DynamicBuffData* FindRunningBuff(int buffId) const;
    // The instance's effect value, computed afresh from its definition.
    float GetAffectData(const DynamicBuffData& buff) const;

private:
    void TriggerBuffWalk(BuffTriggerEvent triggerEvent, const std::vector<int>* buffIds, Agent* attacker, float damage,
                         engine::Vector3 hitPos, bool mustTrigger);
    // Attaching from a trigger step refreshes an attached instance of the id instead of adding one,
    // so repeated triggers do not pile up instances.
    void AttachBuff(int buffId, Agent* sender, bool reuseAttached);
    void AddBuff(const std::shared_ptr<BuffData>& data, Agent* attacker, float damage, engine::Vector3 hitPos);
    void EnterBuff(const std::shared_ptr<DynamicBuffData>& buff);
    void ExitBuff(DynamicBuffData& buff);
    // False when the instance was no longer running, so that it exits (and its copy is released) once.
    bool RemoveBuff(const std::shared_ptr<DynamicBuffData>& buff);
    void RemoveBuffByTriggerEvent(BuffTriggerEvent triggerEvent);
    void TriggerBuffOnExit(const DynamicBuffData& buff);
    // Re-trigger guard, event and trigger conditions of a definition.
    bool CanTrigger(const BuffData& data, BuffTriggerEvent triggerEvent) const;
    bool CheckConditions(const std::optional<std::vector<std::shared_ptr<Condition>>>& conditions) const;
    void UpdateBuffValueCache();
    // Hands the move-speed total to the owner that Speed reads it from.
    void PublishMoveSpeedFactor() const;
    // The owner's frame update has work again.
    void WakeOwner() const;
    // A buff entered or left: the cache and the owner's weapons refresh.
    void MarkCacheDirty();
    float RealDurationOf(const BuffData& data, Agent* sender) const;
    bool IsRunning(const DynamicBuffData* buff) const;

    void Summon(const DynamicBuffData& buff, Agent* sender);
    void AddMasterSummonsLife(const BuffData& data, Agent* sender);

    void SpawnEffects(DynamicBuffData& buff);
    // Forced: every kept handle, which is then dropped; otherwise those living until despawned.
    void DespawnEffects(DynamicBuffData& buff, bool force);
    void SpawnExitEffects(const DynamicBuffData& buff);
    // Effect handlers living until despawned go to `kept` (none for exit effects).
    void SpawnEffectObjects(const std::optional<std::vector<std::string>>& paths, const BuffData& data,
                            std::vector<engine::Ref<EffectHandler>>* kept);

    // Lists of the exit-event walks; nested walks each take their own.
    BuffList& AcquireScratch();
    void ReleaseScratch();

    // Read by every frame's update, together.
    BuffList runningBuffs;
    BuffList buffDatasAttachedActor;
    bool needUpdateCache = true;

    engine::Ref<Agent> owner;
    std::vector<int> canAddToOtherBuffIds;
    std::vector<int> currentAttachedBuffIds;
    BuffList removeAttachedBuffsTemp;
    BuffList removeBuffsTemp;
    std::unordered_map<int, float> buffLastExitTimeDic;
    BuffValueCache cachedBuffValues;

    int triggerDepth = 0;
    // A deque, so that a nested walk taking a new list leaves the outer ones in place.
    std::deque<BuffList> scratchLists;
    std::size_t scratchInUse = 0;
};
