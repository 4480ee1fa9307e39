#pragma once
// One buff definition. Table records are shared and never change; a running buff works on a private
// copy (Clone) taken from a process-wide pool, because stacking changes its values.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/actor/BuffTriggerEvent.h"
#include "game/battle/actor/BuffType.h"
#include "game/data/Condition.h"
#include "game/data/JsonRecord.h"

class BuffData : public std::enable_shared_from_this<BuffData> {
public:
    int Id = 0;
    std::string Name;
    std::optional<std::vector<BuffTriggerEvent>> TriggerEvents;
    // An attached buff rolls its additional buffs on every n-th matching event; below 1: every event.
    int TriggerParam = 0;
    std::optional<std::vector<std::shared_ptr<Condition>>> TriggerConditions;
    BuffType AffectType = BuffType::None;
    int AffectValue = 0;
    float AffectPercent = 1;
    // What AffectPercent is a fraction of.
    BuffType ReferenceType = BuffType::None;
    float Interval = 0;
    // Seconds; negative never expires.
    float Duration = 0;
    float Prob = 1;
    bool ShowEffectOnSameAddValue = false;
    bool ShowEffectOnDOTAddBuff = false;
    std::optional<std::vector<std::string>> EffectPaths;
    std::optional<std::vector<std::string>> ExitEffectPaths;
    int EPWeaponId = 0;
    std::optional<std::vector<int>> AdditionalBuffIds;
    std::optional<std::vector<BuffTriggerEvent>> ExitEvents;
    std::optional<std::vector<std::shared_ptr<Condition>>> ExitConditions;
    bool CyclePassiveBuff = false;
    std::optional<std::vector<int>> TriggerOnExitBuffIds;
    // An attached buff is detached at the n-th matching event; 0 or less: never.
    int ExitParam = 0;
    bool SameIdAddValue = false;
    // Most stacks, the first add included; below 1: no limit.
    int SameIdMaxAddTimes = 0;
    std::optional<std::vector<int>> AttachBuffIds;
    bool SummonAtHitPos = false;
    bool DestroySameSummons = false;

    bool IsClone() const { return isClone; }

    // A cleared record from the pool, or a new one.
    static std::shared_ptr<BuffData> Get();
    // A pooled copy with its own lists (the conditions themselves are shared).
    std::shared_ptr<BuffData> Clone() const;
    // Puts a copy back onto the pool; table records are ignored, and so is a copy already in the pool.
    void Release();
    static void Release(const std::shared_ptr<BuffData>& record);
    // Empties the pool when a battle stops.
    static void ReleaseAll();
    // Every field back to its default; lists are emptied and kept, isClone keeps its value.
    void Clear();

    // Records waiting in the pool.
    static std::size_t PooledCount();

private:
    bool isClone = false;
    // Guarded by the pool's lock: a record in the pool twice would be handed to two holders.
    bool inPool = false;
};
SC_JSON_RECORD(BuffData, Id, Name, TriggerEvents, TriggerParam, TriggerConditions, AffectType, AffectValue,
               AffectPercent, ReferenceType, Interval, Duration, Prob, ShowEffectOnSameAddValue, ShowEffectOnDOTAddBuff,
               EffectPaths, ExitEffectPaths, EPWeaponId, AdditionalBuffIds, ExitEvents, ExitConditions,
               CyclePassiveBuff, TriggerOnExitBuffIds, ExitParam, SameIdAddValue, SameIdMaxAddTimes, AttachBuffIds,
               SummonAtHitPos, DestroySameSummons)
