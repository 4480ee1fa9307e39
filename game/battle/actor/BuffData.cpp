/*
 * Keeps a process-wide stack of buff records for reuse. Clone draws a record through Get, which
 * pops and clears one or allocates a new one, then marks it as a clone and fills it; Release
 * pushes it back. One mutex guards both the stack and each record's inPool flag, so the two change
 * together.
 */
#include "game/battle/actor/BuffData.h"

#include <mutex>

#include "engine/base/Debug.h"

namespace {

struct Pool {
    std::mutex lock;
    std::vector<std::shared_ptr<BuffData>> stack;

    // Room for 128 records up front saves early regrowth; it is no upper limit, and the stack
    // grows past it.
    Pool() { stack.reserve(128); }
};

Pool& ThePool() {
    // Built on the first call; the language makes that initialisation thread-safe.
    static Pool pool;
    return pool;
}

template <class T>
void EmptyKept(std::optional<std::vector<T>>& list) {
    // clear() keeps the capacity and leaves the optional engaged. A reused record can therefore
    // hold an empty list where a new one holds none, and readers have to treat both as no entries.
    if (list) list->clear();
}

// Copies into the target's own list so that its storage is reused; an absent source leaves it empty.
template <class T>
void CopyInto(std::optional<std::vector<T>>& target, const std::optional<std::vector<T>>& source) {
    if (!source) {
        EmptyKept(target);
        return;
    }
    if (!target) target.emplace();
    target->assign(source->begin(), source->end());
}

}  // namespace

std::shared_ptr<BuffData> BuffData::Get() {
    std::shared_ptr<BuffData> record;
    {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        if (!pool.stack.empty()) {
            record = std::move(pool.stack.back());
            pool.stack.pop_back();
            // Cleared under the lock as the record leaves the stack; otherwise its next Release
            // would be taken for a second one and ignored.
            record->inPool = false;
        }
    }
    if (!record) return std::make_shared<BuffData>();
    // Clearing can run outside the lock because the record is already off the stack. It happens
    // here and not in Release, so a waiting record keeps its old values, including its shared
    // conditions, until it is reused.
    record->Clear();
    return record;
}

std::shared_ptr<BuffData> BuffData::Clone() const {
    std::shared_ptr<BuffData> copy = Get();
    // Only this mark lets Release accept the record. Clear leaves it alone, so a reused clone is
    // already marked.
    copy->isClone = true;
    copy->Id = Id;
    copy->Name = Name;
    CopyInto(copy->TriggerEvents, TriggerEvents);
    copy->TriggerParam = TriggerParam;
    CopyInto(copy->TriggerConditions, TriggerConditions);
    copy->AffectType = AffectType;
    copy->AffectValue = AffectValue;
    copy->AffectPercent = AffectPercent;
    copy->ReferenceType = ReferenceType;
    copy->Interval = Interval;
    copy->Duration = Duration;
    copy->Prob = Prob;
    copy->ShowEffectOnSameAddValue = ShowEffectOnSameAddValue;
    copy->ShowEffectOnDOTAddBuff = ShowEffectOnDOTAddBuff;
    CopyInto(copy->EffectPaths, EffectPaths);
    CopyInto(copy->ExitEffectPaths, ExitEffectPaths);
    copy->EPWeaponId = EPWeaponId;
    CopyInto(copy->AdditionalBuffIds, AdditionalBuffIds);
    CopyInto(copy->ExitEvents, ExitEvents);
    CopyInto(copy->ExitConditions, ExitConditions);
    copy->CyclePassiveBuff = CyclePassiveBuff;
    CopyInto(copy->TriggerOnExitBuffIds, TriggerOnExitBuffIds);
    copy->ExitParam = ExitParam;
    copy->SameIdAddValue = SameIdAddValue;
    copy->SameIdMaxAddTimes = SameIdMaxAddTimes;
    CopyInto(copy->AttachBuffIds, AttachBuffIds);
    copy->SummonAtHitPos = SummonAtHitPos;
    copy->DestroySameSummons = DestroySameSummons;
    return copy;
}

void BuffData::Release() {
    // A copy held by value has no owner to hand to the pool.
    if (auto self = weak_from_this().lock()) Release(self);
}

void BuffData::Release(const std::shared_ptr<BuffData>& record) {
    if (!record || !record->isClone) return;
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.lock);
        // Test and push happen under one lock, so of two threads releasing the same record only
        // one pushes it.
        if (!record->inPool) {
            record->inPool = true;
            pool.stack.push_back(record);
            return;
        }
    }
    engine::Debug::LogWarning("BuffData " + std::to_string(record->Id) +
                              " released twice; the second release is ignored");
}

void BuffData::ReleaseAll() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    // A holder may still have a pointer to a dropped record. With the flag reset, its later
    // Release pools the record again instead of logging a double release.
    for (auto& record : pool.stack) record->inPool = false;
    pool.stack.clear();
}

std::size_t BuffData::PooledCount() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.stack.size();
}

void BuffData::Clear() {
    Id = 0;
    Name.clear();
    EmptyKept(TriggerEvents);
    TriggerParam = 0;
    EmptyKept(TriggerConditions);
    AffectType = BuffType::None;
    AffectValue = 0;
    // AffectPercent and Prob go back to 1, not 0, matching the member initialisers in the header.
    AffectPercent = 1;
    ReferenceType = BuffType::None;
    Interval = 0;
    Duration = 0;
    Prob = 1;
    ShowEffectOnSameAddValue = false;
    ShowEffectOnDOTAddBuff = false;
    EmptyKept(EffectPaths);
    EmptyKept(ExitEffectPaths);
    EPWeaponId = 0;
    EmptyKept(AdditionalBuffIds);
    EmptyKept(ExitEvents);
    EmptyKept(ExitConditions);
    CyclePassiveBuff = false;
    EmptyKept(TriggerOnExitBuffIds);
    ExitParam = 0;
    SameIdAddValue = false;
    SameIdMaxAddTimes = 0;
    EmptyKept(AttachBuffIds);
    SummonAtHitPos = false;
    DestroySameSummons = false;
}
