/*
 * Runs the buffs of one actor in two lists. Attached buffs are passive records that share the
 * table's data and raise their additional buffs on events or on a cycle; running buffs act on the
 * actor and own a cloned copy of the data, which stacking may change. Events enter through
 * TriggerBuffWalk, which ends buffs, then rolls for new ones and hands them to AddBuff; OnUpdate
 * gives the over-time ticks and ends what has expired. Actions and exits can trigger further buffs
 * or remove the one being handled, so loops work on held pointers or snapshots and removal reports
 * whether it found anything. Changes only mark the summed values dirty, and OnUpdate rebuilds
 * them.
 */
#include "game/battle/actor/ActorBuffManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/EffectHandler.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"

namespace {

// Stands in for the exit time of a buff that has not ended yet. At time 5 the elapsed time comes
// to 10005, so an Interval of 3 does not hold back the first trigger.
constexpr float NeverExited = -10000;
// Puts the last trigger far in the past, so that an over-time buff is due at the next update: at
// time 5 the elapsed time is 1005.
constexpr float NotTriggered = -1000;

float Now() { return engine::Time::time(); }

// Hands out the table's own entry, shared by everyone who looks it up, so it must be cloned before
// any change. An unknown id or a table that is not loaded gives nullptr, and callers skip the
// buff.
std::shared_ptr<BuffData> FindBuffData(int id) {
    const auto& table = GameDataManager::BuffDataDic;
    if (!table) return nullptr;
    const auto found = table->find(id);
    return found == table->end() ? nullptr : found->second;
}

// A missing event list matches no event.
bool Contains(const std::optional<std::vector<BuffTriggerEvent>>& events, BuffTriggerEvent triggerEvent) {
    return events && std::find(events->begin(), events->end(), triggerEvent) != events->end();
}

// These types act again at each Interval from OnUpdate; other types act once, when they are added.
bool IsOverTime(BuffType type) { return type == BuffType::DOT || type == BuffType::HOT; }

bool HasIds(const std::optional<std::vector<int>>& ids) { return ids && !ids->empty(); }

// Takes the data as given: AddBuff passes a clone, AttachBuff the shared table entry. SameIdTotal
// starts at 1 because the first application counts towards the stacking limit.
std::shared_ptr<DynamicBuffData> NewBuff(std::shared_ptr<BuffData> data, float now, float realDuration) {
    auto buff = std::make_shared<DynamicBuffData>();
    buff->StaticData = std::move(data);
    buff->AddTime = now;
    buff->LastTriggerTime = NotTriggered;
    buff->SameIdTotal = 1;
    buff->RealDuration = realDuration;
    return buff;
}

void ResetLocal(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::zero);
    transform->SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace

// The owner has to be set before the speed factor is published, since publishing reaches the actor
// through it. This replaces a factor left from earlier buffs with the default.
void ActorBuffManager::Init(Agent* actor) {
    owner = actor;
    cachedBuffValues = BuffValueCache();
    PublishMoveSpeedFactor();
    if (actor) actor->WakeFrame();
}

void ActorBuffManager::WakeOwner() const {
    if (Agent* actor = owner.Get()) actor->WakeFrame();
}

// Drops everything without going through ExitBuff, so no exit effects or exit buffs come of it.
// Exit times are forgotten too, which lets each buff trigger again without waiting for its
// Interval.
void ActorBuffManager::Clear() {
    cachedBuffValues = BuffValueCache();
    PublishMoveSpeedFactor();
    // Reset only after the default speed factor was published, which still needs the actor.
    owner.Reset();
    canAddToOtherBuffIds.clear();
    currentAttachedBuffIds.clear();
    buffDatasAttachedActor.clear();
    removeAttachedBuffsTemp.clear();
    runningBuffs.clear();
    removeBuffsTemp.clear();
    buffLastExitTimeDic.clear();
    needUpdateCache = true;
    triggerDepth = 0;
    for (BuffList& list : scratchLists) list.clear();
    scratchInUse = 0;
}

// Sets a flag instead of summing at once, so several buff changes between two updates cost one
// rebuild. The actor is woken so that the rebuild comes.
void ActorBuffManager::MarkCacheDirty() {
    needUpdateCache = true;
    if (Agent* actor = owner.Get()) {
        actor->WakeFrame();
        actor->DoChangeWeaponInfo();
    }
}

// The actor counts as its own sender, so its own duration bonus applies to these buffs. The ids go
// through AttachBuffToActor, which adds a new record each time: calling this twice attaches
// everything twice.
void ActorBuffManager::AttachDefaultBuff() {
    Agent* self = owner.Get();
    if (!self) return;
    for (std::size_t i = 0; i < StaticDatas::DefaultBuffAttachedIds.size(); ++i) {
        AttachBuffToActor(StaticDatas::DefaultBuffAttachedIds[i], self);
    }
    if (const auto& info = self->Info()) {
        for (std::size_t i = 0; i < info->AttachBuffIds.size(); ++i) AttachBuffToActor(info->AttachBuffIds[i], self);
    }
}

void ActorBuffManager::AttachBuffToActor(int buffId, Agent* sender) { AttachBuff(buffId, sender, false); }

// With reuseAttached, a record of the same id has its time restarted and keeps its trigger counts;
// without it a second record is added beside the first. A dead or missing owner and an unknown id
// are ignored.
void ActorBuffManager::AttachBuff(int buffId, Agent* sender, bool reuseAttached) {
    Agent* self = owner.Get();
    if (!self || !self->IsAliving()) return;
    const std::shared_ptr<BuffData> data = FindBuffData(buffId);
    if (!data) return;
    const float now = Now();

    std::shared_ptr<DynamicBuffData> buff;
    if (reuseAttached) {
        const auto found = std::find_if(buffDatasAttachedActor.begin(), buffDatasAttachedActor.end(),
                                        [&](const auto& attached) { return attached->StaticData->Id == buffId; });
        if (found != buffDatasAttachedActor.end()) buff = *found;
    }
    if (buff) {
        buff->AddTime = now;
        buff->RealDuration = RealDurationOf(*data, sender);
    } else {
        buff = NewBuff(data, now, RealDurationOf(*data, sender));
        buffDatasAttachedActor.push_back(buff);
        WakeOwner();
    }
    // Holds an id once, even when several records carry it.
    if (std::find(currentAttachedBuffIds.begin(), currentAttachedBuffIds.end(), buffId) ==
        currentAttachedBuffIds.end()) {
        currentAttachedBuffIds.push_back(buffId);
    }
    if (HasIds(data->AdditionalBuffIds)) {
        // Starts the cycle from this moment, as the additional buffs are raised right below.
        // Otherwise a cyclic buff would raise them again in the next OnUpdate; with an Interval of
        // 5 that now happens 5 seconds later.
        buff->LastTriggerTime = now;
        // The owner is passed as the attacker, not the sender, so the owner's probability factor
        // and duration bonus apply to what follows.
        TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &*data->AdditionalBuffIds, self, 0, self->BodyPosition(),
                    false);
    }
    MarkCacheDirty();
}

// Keeps the list free of duplicates, so one removal is enough to take an id out.
void ActorBuffManager::AddCanAddToOtherBuff(int id) {
    Agent* self = owner.Get();
    if (!self || !self->IsAliving()) return;
    if (std::find(canAddToOtherBuffIds.begin(), canAddToOtherBuffIds.end(), id) != canAddToOtherBuffIds.end()) return;
    canAddToOtherBuffIds.push_back(id);
}

// Works for a dead actor as well, unlike adding.
void ActorBuffManager::RemoveCanAddToOtherBuff(int id) {
    const auto found = std::find(canAddToOtherBuffIds.begin(), canAddToOtherBuffIds.end(), id);
    if (found != canAddToOtherBuffIds.end()) canAddToOtherBuffIds.erase(found);
}

// The bonus belongs to the sender, not to the actor carrying the buff: a Duration of 5 with a
// sender's bonus of 2 gives 7. Zero and negative durations are left alone, because OnUpdate reads
// a negative one as "does not expire" and a bonus could turn -1 into a real time limit.
float ActorBuffManager::RealDurationOf(const BuffData& data, Agent* sender) const {
    float duration = data.Duration;
    if (data.Duration > 0 && sender && sender->BuffManager()) duration += sender->BuffManager()->GetAdditionBuffDuration();
    return duration;
}

// The percentage applies to the reference and the flat value is added on top: MaxHP with a maximum
// health of 200, AffectPercent 0.1 and AffectValue 5 gives 25. Without one of these references the
// two numbers are simply added. Health is read at the time of the call, while damage is what was
// cached when the buff was added.
float ActorBuffManager::GetAffectData(const DynamicBuffData& buff) const {
    const BuffData& data = *buff.StaticData;
    const Agent* self = owner.Get();
    float value = data.AffectPercent;
    switch (data.ReferenceType) {
        case BuffType::MaxHP: value = (self ? self->MaxHealth() : 0) * data.AffectPercent; break;
        case BuffType::CurrentHp: value = (self ? self->Health : 0) * data.AffectPercent; break;
        case BuffType::Damage: value = buff.CachedDamage * data.AffectPercent; break;
        default: break;
    }
    return value + static_cast<float>(data.AffectValue);
}

// All conditions must hold. An empty list, a null entry, a type not handled here and a missing
// owner count as satisfied.
bool ActorBuffManager::CheckConditions(const std::optional<std::vector<std::shared_ptr<Condition>>>& conditions) const {
    if (!conditions || conditions->empty()) return true;
    const Agent* self = owner.Get();
    bool holds = true;
    for (const std::shared_ptr<Condition>& condition : *conditions) {
        if (!condition || !self) continue;
        switch (condition->ConditionType) {
            case ConditionType::IsMoving: holds = self->IsMoving() && holds; break;
            case ConditionType::HpPercent:
                // The condition is given a ratio, not a number out of a hundred: 50 health of 200
                // is passed as 0.25.
                holds = condition->IsConditionSatisfied(self->Health / self->MaxHealth()) && holds;
                break;
            default: break;
        }
    }
    return holds;
}

// The Interval counts from the buff's last exit on this actor, not from its start. With an
// Interval of 3 and an exit at time 10, a trigger at 12 is refused and one at 13 passes. Only
// ExitBuff records exits, so a buff that is still running is not held back by its current run.
bool ActorBuffManager::CanTrigger(const BuffData& data, BuffTriggerEvent triggerEvent) const {
    const auto exited = buffLastExitTimeDic.find(data.Id);
    const float lastExit = exited == buffLastExitTimeDic.end() ? NeverExited : exited->second;
    if (Now() - lastExit < data.Interval) return false;
    return Contains(data.TriggerEvents, triggerEvent) && CheckConditions(data.TriggerConditions);
}

// Handles one event in a fixed order: end the buffs that exit on it, roll for the ids the caller
// passed, then roll for the additional ids of the attached buffs. buffIds may be null, which
// leaves the first and last steps. A dead actor reacts to OnDead only.
void ActorBuffManager::TriggerBuffWalk(BuffTriggerEvent triggerEvent, const std::vector<int>* buffIds, Agent* attacker,
                                       float damage, engine::Vector3 hitPos, bool mustTrigger) {
    Agent* self = owner.Get();
    if (!self) return;
    if (triggerEvent != BuffTriggerEvent::OnDead && !self->IsAliving()) return;
    // Buffs can raise each other in a circle; the limit cuts such a chain with a warning before it
    // exhausts the stack.
    if (triggerDepth >= MaxTriggerDepth) {
        engine::Debug::LogWarning("Buff trigger chain deeper than " + std::to_string(MaxTriggerDepth) +
                                  " on actor " + std::to_string(self->UniqueId) + "; event " +
                                  std::to_string(static_cast<int>(triggerEvent)) + " dropped");
        return;
    }
    ++triggerDepth;
    // Lowers the depth on any way out of the function, so a count left too high cannot block later
    // events.
    struct DepthExit {
        int& depth;
        ~DepthExit() { --depth; }
    } depthExit{triggerDepth};

    // Comes before anything is added, so a buff started by this event is not ended by the same
    // pass.
    RemoveBuffByTriggerEvent(triggerEvent);

    // Luck belongs to the attacker: a factor of 1.5 turns a Prob of 0.3 into 0.45. Without an
    // attacker the table's chance stands.
    const float probFactor = attacker && attacker->BuffManager() ? attacker->BuffManager()->GetBuffProbFactor() : 1.0f;

    // By position: the caller's list may be one that nested steps change.
    for (std::size_t i = 0; buffIds && i < buffIds->size(); ++i) {
        const std::shared_ptr<BuffData> data = FindBuffData((*buffIds)[i]);
        if (!data || !CanTrigger(*data, triggerEvent)) continue;
        if (mustTrigger || engine::Random::value() <= probFactor * data->Prob) AddBuff(data, attacker, damage, hitPos);
        // These are attached once CanTrigger has passed, whatever the roll above gave. Reuse is
        // on, so repeated triggers restart the record instead of piling up copies.
        if (data->AttachBuffIds) {
            for (std::size_t k = 0; k < data->AttachBuffIds->size(); ++k) {
                AttachBuff((*data->AttachBuffIds)[k], attacker, true);
            }
        }
    }

    for (std::size_t i = 0; i < buffDatasAttachedActor.size(); ++i) {
        // The copied pointer keeps the record and its data alive if a nested step detaches it or
        // makes the list reallocate.
        const std::shared_ptr<DynamicBuffData> attached = buffDatasAttachedActor[i];
        const BuffData& attachedData = *attached->StaticData;
        if (!attachedData.AdditionalBuffIds) continue;
        const std::vector<int>& additionalIds = *attachedData.AdditionalBuffIds;
        bool detached = false;
        for (std::size_t k = 0; k < additionalIds.size(); ++k) {
            const std::shared_ptr<BuffData> data = FindBuffData(additionalIds[k]);
            if (!data || !CanTrigger(*data, triggerEvent)) continue;
            // A forced trigger skips both the roll and the counters, so it brings neither the next
            // trigger nor the exit closer.
            if (mustTrigger) {
                AddBuff(data, attacker, damage, hitPos);
                continue;
            }
            // Fires on each Nth match: with a TriggerParam of 3, matches 1 and 2 only count, and
            // match 3 resets the counter and rolls. Below 1, each match rolls. The counter belongs
            // to the attached record, so two of its ids matching the same event advance it by two.
            ++attached->AdditionalTriggerParam;
            if (attachedData.TriggerParam < 1 || attachedData.TriggerParam == attached->AdditionalTriggerParam) {
                attached->AdditionalTriggerParam = 0;
                if (engine::Random::value() <= probFactor * data->Prob) AddBuff(data, attacker, damage, hitPos);
            }
            // Counts matches, not successful rolls: with an ExitParam of 5 the record is detached
            // at the fifth match even if no buff came of it.
            ++attached->TotalTriggerParam;
            if (attachedData.ExitParam > 0 && attachedData.ExitParam == attached->TotalTriggerParam) {
                attached->TotalTriggerParam = 0;
                // Its exit buffs are raised once, however many of its ids reach the count.
                if (!detached && DeattachBuffFromActor(attached)) {
                    detached = true;
                    TriggerBuffOnExit(*attached);
                }
            }
        }
    }
}

// Refreshes the running buff of the same id, or starts a new one when there is none. A refresh
// renews time, sender and cached hit but does not call EnterBuff, so a one-time action such as a
// summon is not repeated.
void ActorBuffManager::AddBuff(const std::shared_ptr<BuffData>& data, Agent* attacker, float damage,
                               engine::Vector3 hitPos) {
    // The damage that came with the event is replaced by the attacker's attack at this moment. It
    // is cached below, so later ticks keep it even if the attack changes or the attacker is gone.
    if (data->ReferenceType == BuffType::DOT && attacker) {
        GameWorld* world = GameWorld::Instance();
        damage = attacker->IsPlayer() && world ? static_cast<float>(world->CurrentPanelAttack) : attacker->Attack();
    }
    const float now = Now();
    bool refreshed = false;
    for (std::size_t i = 0; i < runningBuffs.size(); ++i) {
        const std::shared_ptr<DynamicBuffData> buff = runningBuffs[i];
        if (buff->StaticData->Id != data->Id) continue;
        refreshed = true;
        buff->CachedDamage = damage;
        buff->CachedHitPos = hitPos;
        buff->AddTime = now;
        // Makes an over-time buff tick again at the next update instead of waiting out its
        // Interval.
        buff->LastTriggerTime = NotTriggered;
        BuffData& own = *buff->StaticData;
        // SameIdTotal starts at 1, so a SameIdMaxAddTimes of 3 allows two additions: an
        // AffectValue of 10 grows to 20, then 30, and then only the time is refreshed. A limit
        // below 1 means no limit.
        if (own.SameIdAddValue && (own.SameIdMaxAddTimes < 1 || buff->SameIdTotal < own.SameIdMaxAddTimes)) {
            // The sums below are written into StaticData, so it must be this buff's own copy;
            // writing to the table entry would strengthen the buff for every actor.
            if (!own.IsClone()) buff->StaticData = own.Clone();
            ++buff->SameIdTotal;
            buff->StaticData->AffectValue += data->AffectValue;
            buff->StaticData->AffectPercent += data->AffectPercent;
        }
        buff->Sender = attacker;
        buff->RealDuration = RealDurationOf(*data, attacker);
        // Read again through the pointer, which may have been switched to a clone just above.
        const BuffData& current = *buff->StaticData;
        if (IsOverTime(current.AffectType)) {
            if (current.ShowEffectOnDOTAddBuff) {
                // SpawnEffects does nothing while handles are kept, so the old effects have to be
                // forced out for the new ones to show.
                DespawnEffects(*buff, true);
                SpawnEffects(*buff);
            }
        } else if (current.ShowEffectOnSameAddValue) {
            SpawnEffects(*buff);
        }
        MarkCacheDirty();
    }
    if (refreshed) return;

    // The clone lets stacking change the values without touching the table; ExitBuff releases it.
    const std::shared_ptr<DynamicBuffData> buff = NewBuff(data->Clone(), now, RealDurationOf(*data, attacker));
    buff->Sender = attacker;
    buff->CachedDamage = damage;
    buff->CachedHitPos = hitPos;
    // Must be in the list before EnterBuff, which checks IsRunning after the action and would
    // otherwise show no effects.
    runningBuffs.push_back(buff);
    WakeOwner();
    // An over-time buff gets its first tick from OnUpdate, where NotTriggered makes it due.
    if (!IsOverTime(data->AffectType)) EnterBuff(buff);
    MarkCacheDirty();
}

// Carries out the buff's action: once for most types, at each tick for the over-time ones. Types
// without a case act only through the sums in UpdateBuffValueCache.
void ActorBuffManager::EnterBuff(const std::shared_ptr<DynamicBuffData>& buff) {
    Agent* self = owner.Get();
    if (!self) return;
    // Stamped before the action, so the next tick is counted from the start of this one.
    buff->LastTriggerTime = Now();
    const float value = GetAffectData(*buff);
    const BuffData& data = *buff->StaticData;
    // What is needed after the switch is copied now, because the action may end the buff and
    // release its data.
    const BuffType type = data.AffectType;
    const bool effectsOnAddOnly = IsOverTime(type) && data.ShowEffectOnDOTAddBuff;
    Agent* sender = buff->Sender.Get();
    switch (type) {
        case BuffType::DOT:
            self->OnHurt(sender, value, self->BodyPosition(), -self->Forward(), true, true);
            break;
        case BuffType::HOT:
            // Nothing to heal: this returns before the effects as well.
            if (value <= 0) return;
            self->OnHeal(value, true);
            break;
        case BuffType::Summon: Summon(*buff, sender); break;
        case BuffType::AddMasterSummonsLife: AddMasterSummonsLife(data, sender); break;
        // Here and in the two cases below AffectValue is passed on raw, without the percentage
        // that GetAffectData would mix in.
        case BuffType::EventTrigger: self->AddEventTrigger(data.AffectValue); break;
        case BuffType::ChangeAgent: self->EnterChangeAgent(data.AffectValue); break;
        case BuffType::CelestialAvatar: self->EnterCelestialAvatar(data.AffectValue); break;
        // Weapon figures and prop pulls join with the actor operations and battle services that
        // carry them out.
        default: break;
    }
    // The action may have ended the buff (a damage tick that kills): its copy is back in the pool.
    if (!IsRunning(buff.get())) return;
    if (!effectsOnAddOnly) SpawnEffects(*buff);
}

// For this type AffectValue names the agent to create and AffectPercent is its life. The owner is
// not checked, since EnterBuff has already returned when there is none.
void ActorBuffManager::Summon(const DynamicBuffData& buff, Agent* sender) {
    Agent* self = owner.Get();
    // A buff started without an attacker (a weapon being equipped) summons for its owner.
    if (!sender) sender = self;
    const BuffData& data = *buff.StaticData;
    // Done before the new agent exists, so that it is not destroyed along with the old ones.
    if (data.DestroySameSummons) self->DestroySummonsById(data.AffectValue);
    const engine::Vector3 feet = sender->FeetPosition();
    engine::Vector3 position;
    if (data.SummonAtHitPos) {
        // Takes the hit's place on the ground plane but the sender's foot height, so a hit high on
        // a body does not leave the summon in the air.
        position = engine::Vector3(buff.CachedHitPos.x, feet.y, buff.CachedHitPos.z);
    } else {
        // Dropping y flattens a random direction: with a BodyRadius of 0.5 the summon appears at
        // most 1 unit away, and nearer when the direction points steeply up or down.
        const engine::Vector3 offset = engine::Random::onUnitSphere() * (sender->BodyRadius + 0.5f);
        position = feet + engine::Vector3(offset.x, 0, offset.z);
    }
    // Values are copied and the sender is held by a Ref across AddAgentToWorld, because adding an
    // agent can run steps that end this buff or remove the sender. The pointer is read again
    // afterwards.
    const int affectValue = data.AffectValue;
    const float life = data.AffectPercent;
    const int groupId = sender->GroupId;
    const engine::Ref<Agent> senderRef = sender;
    Agent* summon = GameWorld::AddAgentToWorld(affectValue, position, engine::Quaternion::identity, groupId,
                                               EnemyGrade::None, false, -1, -1, AgentCustomData{});
    sender = senderRef.Get();
    if (!summon || !sender) return;
    // Zero or less leaves the life the agent was created with.
    if (life > 0) summon->Life = life;
    summon->MasterAgent = sender;
    sender->AddSummons(summon);
}

// The sender, or the owner without one, is taken as a summon itself: the life is given through its
// master, and nothing happens when it has none.
void ActorBuffManager::AddMasterSummonsLife(const BuffData& data, Agent* sender) {
    if (!sender) sender = owner.Get();
    Agent* master = sender ? sender->MasterAgent.Get() : nullptr;
    if (!master) return;
    master->AddSummonsLife(data.AffectValue, data.AffectPercent);
}

// Undoes the type's action, then ends the effects and notes the time for CanTrigger. Releasing the
// data must stay last, since each step before it reads StaticData.
void ActorBuffManager::ExitBuff(DynamicBuffData& buff) {
    if (Agent* self = owner.Get()) {
        const BuffType type = buff.StaticData->AffectType;
        if (type == BuffType::EventTrigger) self->RemoveEventTriggers(buff.StaticData->AffectValue);
        if (type == BuffType::ChangeAgent) self->ExitChangeAgent();
        if (type == BuffType::CelestialAvatar) self->ExitCelestialAvatar();
    }
    // The other type actions on exit (weapon figures, revival clamp) join with the actor operations
    // that carry them out.
    DespawnEffects(buff, false);
    SpawnExitEffects(buff);
    buffLastExitTimeDic[buff.StaticData->Id] = Now();
    BuffData::Release(buff.StaticData);
}

// Returns false when the buff is no longer running, which lets callers walk a snapshot and raise
// exit buffs only for what they ended themselves. The buff leaves the list before ExitBuff, so
// steps called from there do not find it running.
bool ActorBuffManager::RemoveBuff(const std::shared_ptr<DynamicBuffData>& buff) {
    const auto found = std::find(runningBuffs.begin(), runningBuffs.end(), buff);
    if (found == runningBuffs.end()) return false;
    runningBuffs.erase(found);
    ExitBuff(*buff);
    MarkCacheDirty();
    return true;
}

// Does not go through ExitBuff: an attached record shows no effects of its own, starts no Interval
// wait, and its data belongs to the table, so it must not be released.
bool ActorBuffManager::DeattachBuffFromActor(const std::shared_ptr<DynamicBuffData>& buff) {
    const auto found = std::find(buffDatasAttachedActor.begin(), buffDatasAttachedActor.end(), buff);
    if (found == buffDatasAttachedActor.end()) return false;
    buffDatasAttachedActor.erase(found);
    const auto id = std::find(currentAttachedBuffIds.begin(), currentAttachedBuffIds.end(), buff->StaticData->Id);
    if (id != currentAttachedBuffIds.end()) currentAttachedBuffIds.erase(id);
    MarkCacheDirty();
    return true;
}

void ActorBuffManager::RemoveRunningBuff(int buffId) {
    const auto found = std::find_if(runningBuffs.begin(), runningBuffs.end(),
                                    [&](const auto& buff) { return buff->StaticData->Id == buffId; });
    // Passes a copy of the pointer, because RemoveBuff erases the list element and a reference to
    // that element would not survive the erase.
    if (found != runningBuffs.end()) RemoveBuff(std::shared_ptr<DynamicBuffData>(*found));
}

// Matches are collected first, since RemoveBuff changes the list being searched. Buffs ended here
// do not raise their exit buffs, unlike those ended by an event or by time.
void ActorBuffManager::RemoveRunningBuffs(const std::vector<int>& buffIds) {
    BuffList& removed = AcquireScratch();
    for (const auto& buff : runningBuffs) {
        if (std::find(buffIds.begin(), buffIds.end(), buff->StaticData->Id) != buffIds.end()) removed.push_back(buff);
    }
    for (std::size_t i = 0; i < removed.size(); ++i) RemoveBuff(removed[i]);
    ReleaseScratch();
}

void ActorBuffManager::RemoveAllRunningBuffs() {
    if (runningBuffs.empty()) return;
    BuffList& removed = AcquireScratch();
    // Only the buffs running now are ended; one added during the removals stays.
    removed.assign(runningBuffs.begin(), runningBuffs.end());
    for (std::size_t i = 0; i < removed.size(); ++i) RemoveBuff(removed[i]);
    ReleaseScratch();
}

// Picks all buffs to end before ending the first, so their conditions are judged on the state
// before any exit step runs. Attached buffs are judged only after the running ones have ended and
// raised their exit buffs.
void ActorBuffManager::RemoveBuffByTriggerEvent(BuffTriggerEvent triggerEvent) {
    // Most actors hold no buff: nothing to end, and no scratch list to take.
    if (runningBuffs.empty() && buffDatasAttachedActor.empty()) return;
    BuffList& ending = AcquireScratch();
    for (const auto& buff : runningBuffs) {
        const BuffData& data = *buff->StaticData;
        if (Contains(data.ExitEvents, triggerEvent) && CheckConditions(data.ExitConditions)) ending.push_back(buff);
    }
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (RemoveBuff(ending[i])) TriggerBuffOnExit(*ending[i]);
    }
    ending.clear();
    for (const auto& buff : buffDatasAttachedActor) {
        const BuffData& data = *buff->StaticData;
        if (Contains(data.ExitEvents, triggerEvent) && CheckConditions(data.ExitConditions)) ending.push_back(buff);
    }
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (DeattachBuffFromActor(ending[i])) TriggerBuffOnExit(*ending[i]);
    }
    ReleaseScratch();
}

// The owner acts as attacker with no damage, and the raised buffs still have to pass their own
// events, conditions and probability.
void ActorBuffManager::TriggerBuffOnExit(const DynamicBuffData& buff) {
    Agent* self = owner.Get();
    if (!self || !HasIds(buff.StaticData->TriggerOnExitBuffIds)) return;
    // A running buff's copy is already back in the pool, and the nested step may hand it out again.
    const std::vector<int> exitIds = *buff.StaticData->TriggerOnExitBuffIds;
    TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &exitIds, self, 0, self->BodyPosition(), false);
}

// Order matters: sums first, then ticks and expiry of running buffs, then the cycles and expiry of
// attached ones. While the actor is dead nothing ticks or expires.
void ActorBuffManager::OnUpdate() {
    if (runningBuffs.empty() && buffDatasAttachedActor.empty() && !needUpdateCache) return;
    Agent* self = owner.Get();
    if (!self || !self->IsAliving()) return;
    if (needUpdateCache) UpdateBuffValueCache();
    const float now = Now();

    removeBuffsTemp.clear();
    for (std::size_t i = 0; i < runningBuffs.size(); ++i) {
        // Held by a copy, as a tick may remove the buff from the list.
        const std::shared_ptr<DynamicBuffData> buff = runningBuffs[i];
        const BuffData& data = *buff->StaticData;
        // The tick comes before the expiry check, so a tick due in the buff's last frame still
        // lands.
        if (IsOverTime(data.AffectType) && now - buff->LastTriggerTime >= data.Interval) EnterBuff(buff);
        // Uses only the record's own fields, because the tick may already have released the data.
        // A negative RealDuration runs until something else removes the buff.
        if (buff->RealDuration >= 0 && now - buff->AddTime >= buff->RealDuration) removeBuffsTemp.push_back(buff);
    }
    for (std::size_t i = 0; i < removeBuffsTemp.size(); ++i) {
        // The result is tested because an earlier exit in this loop may already have removed this
        // buff and raised its exit buffs.
        if (RemoveBuff(removeBuffsTemp[i])) TriggerBuffOnExit(*removeBuffsTemp[i]);
    }
    removeBuffsTemp.clear();

    removeAttachedBuffsTemp.clear();
    for (std::size_t i = 0; i < buffDatasAttachedActor.size(); ++i) {
        const std::shared_ptr<DynamicBuffData> buff = buffDatasAttachedActor[i];
        const BuffData& data = *buff->StaticData;
        if (data.CyclePassiveBuff && now - buff->LastTriggerTime >= data.Interval && HasIds(data.AdditionalBuffIds)) {
            // Stamped before triggering, so the next cycle is counted from here.
            buff->LastTriggerTime = now;
            // The owner is looked up again each time, since buffs triggered earlier in this update
            // may have removed it.
            if ((self = owner.Get())) {
                TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &*data.AdditionalBuffIds, self, 0,
                            self->BodyPosition(), false);
            }
        }
        if (buff->RealDuration >= 0 && now - buff->AddTime >= buff->RealDuration) {
            removeAttachedBuffsTemp.push_back(buff);
        }
    }
    for (std::size_t i = 0; i < removeAttachedBuffsTemp.size(); ++i) {
        if (DeattachBuffFromActor(removeAttachedBuffsTemp[i])) TriggerBuffOnExit(*removeAttachedBuffsTemp[i]);
    }
    removeAttachedBuffsTemp.clear();
}

// Starts from a cleared cache and adds up every running buff, so an ended buff needs no
// subtraction. Values that refer to health are fixed at this moment and stay so until the next
// rebuild.
void ActorBuffManager::UpdateBuffValueCache() {
    BuffValueCache& cache = cachedBuffValues;
    cache.Clear();
    for (const auto& buff : runningBuffs) {
        const float value = GetAffectData(*buff);
        switch (buff->StaticData->AffectType) {
            case BuffType::AttackFactor: cache.actorAttackFactor += value; break;
            case BuffType::MoveSpeedFactor: cache.moveSpeedFactor += value; break;
            case BuffType::DamageReduction: cache.damageReduction += value; break;
            case BuffType::BulletDamageReduction: cache.bulletDamageReduction += value; break;
            case BuffType::RecoverHpFactor: cache.recoverHpFactor += value; break;
            // The floor applies after each buff, so order counts: from 0.2, a buff of -0.5 gives 0
            // and a following +0.4 gives 0.4, not 0.1.
            case BuffType::OtherBuffProbFactor: cache.buffProbFactor = std::max(0.0f, cache.buffProbFactor + value); break;
            case BuffType::OneHitKillProb: cache.oneHitKillProb = std::max(0.0f, cache.oneHitKillProb + value); break;
            case BuffType::AdditionalBuffDuration: cache.additionBuffDuration += value; break;
            case BuffType::Invincible: cache.isInvincible = true; break;
            case BuffType::CoolDown: cache.coolDownFactor += value; break;
            case BuffType::NoCoolDown: cache.isNoCoolDown = true; break;
            case BuffType::ReloadPower: cache.reloadPower += value; break;
            // The fraction is cut off for each buff before adding: two buffs of 1.5 give 2, not 3.
            case BuffType::Revivals: cache.revivals += static_cast<int>(value); break;
            case BuffType::FactorySpeed: cache.factorySpeedFactor += value; break;
            case BuffType::FactoryOutput: cache.factoryOutput += static_cast<int>(value); break;
            case BuffType::ReflectDamage: cache.reflectDamage += value; break;
            case BuffType::DamagePower: cache.damagePower += value; break;
            case BuffType::ResToAttackPower: cache.resToAttackPower += value; break;
            default: break;
        }
    }
    cache.buffProbFactor = std::max(0.0f, cache.buffProbFactor);
    cache.oneHitKillProb = std::max(0.0f, cache.oneHitKillProb);
    needUpdateCache = false;
    PublishMoveSpeedFactor();
}

void ActorBuffManager::PublishMoveSpeedFactor() const {
    // A last life's runtime that is still reached speaks no more for its actor.
    Agent* actor = owner.Get();
    if (actor && actor->BuffManager() == this) actor->SetBuffMoveSpeedFactor(cachedBuffValues.moveSpeedFactor);
}

// The pointer is borrowed and holds only while the buff stays in the list. An unknown id gives
// nullptr.
DynamicBuffData* ActorBuffManager::FindRunningBuff(int buffId) const {
    for (const auto& buff : runningBuffs) {
        if (buff->StaticData->Id == buffId) return buff.get();
    }
    return nullptr;
}

// Compares the record's address, not its id, so a new buff of the same id does not pass for the
// old one.
bool ActorBuffManager::IsRunning(const DynamicBuffData* buff) const {
    return std::any_of(runningBuffs.begin(), runningBuffs.end(), [&](const auto& running) { return running.get() == buff; });
}

// Does nothing while the buff still holds effects, so ticks do not pile up lasting ones. Effects
// with a life of their own are not kept and can therefore appear again at each tick.
void ActorBuffManager::SpawnEffects(DynamicBuffData& buff) {
    if (!buff.Effects.empty()) return;
    SpawnEffectObjects(buff.StaticData->EffectPaths, *buff.StaticData, &buff.Effects);
}

void ActorBuffManager::DespawnEffects(DynamicBuffData& buff, bool force) {
    for (const engine::Ref<EffectHandler>& effect : buff.Effects) {
        // Without force, an effect that has its own life is left to run out.
        if (EffectHandler* live = effect.Get(); live && (force || live->Life <= 0)) live->DespawnNow();
    }
    // Despawned objects go back to the pool and serve other effects; a kept handle would later
    // despawn one of those, and would keep the buff from showing its effects again.
    if (force) buff.Effects.clear();
}

void ActorBuffManager::SpawnExitEffects(const DynamicBuffData& buff) {
    // A buff that still keeps handles to its effects shows no exit effects.
    if (!buff.Effects.empty()) return;
    SpawnEffectObjects(buff.StaticData->ExitEffectPaths, *buff.StaticData, nullptr);
}

// A null kept marks exit effects, which the buff does not hold on to.
void ActorBuffManager::SpawnEffectObjects(const std::optional<std::vector<std::string>>& paths, const BuffData& data,
                                          std::vector<engine::Ref<EffectHandler>>* kept) {
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    Agent* self = owner.Get();
    if (!manager || !self || !paths) return;
    for (const std::string& path : *paths) {
        engine::GameObject* effect = manager->GameFxSpawner(path, engine::Vector3::zero, engine::Quaternion::identity);
        if (!effect) continue;
        engine::Transform* anchor = nullptr;
        if (EffectHandler* handler = effect->GetComponent<EffectHandler>()) {
            self->GetAnchor(handler->EP, anchor);
            // Exit effects are not tied to the buff's duration.
            handler->Init(anchor, kept ? data.Duration : 0);
            // An effect with a life is given back by timer; one without is kept, so that the end
            // of the buff can despawn it.
            if (handler->Life > 0) {
                manager->GameFxDespawner(effect, handler->Life);
            } else if (kept) {
                kept->emplace_back(handler);
            }
            continue;
        }
        // An effect without a handler is placed on the actor here; if the actor has no such
        // anchor, it stays where it was spawned.
        if (self->GetAnchor("ef_01", anchor) && anchor) {
            effect->transform()->SetParent(anchor, false);
            ResetLocal(effect->transform());
        }
        if (data.Duration > 0) manager->GameFxDespawner(effect, data.Duration);
    }
}

// Lends out lists in stack order, because removals can trigger further removals that need a list
// of their own. A caller keeps its reference while nested steps acquire more, so scratchLists must
// be a container whose elements stay in place when it grows at the end.
ActorBuffManager::BuffList& ActorBuffManager::AcquireScratch() {
    if (scratchInUse == scratchLists.size()) scratchLists.emplace_back();
    BuffList& list = scratchLists[scratchInUse++];
    list.clear();
    return list;
}

// Gives back the list acquired last, so each AcquireScratch needs exactly one release, inner ones
// first. Clearing also lets go of the buffs it held.
void ActorBuffManager::ReleaseScratch() { scratchLists[--scratchInUse].clear(); }
