// Event triggers, bullet buffs, radius checks and forced death of an actor: the two trigger lists
// and the standing bullets that carry their actions, the dispatch at each place with the reset,
// wait and buff rules, and the bullet buffs a hit leaves on the actor with their per-frame update.

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentRadiusChecker.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

using Game::Weapon::BulletEntity;
using Game::Weapon::BulletEventTrigger;
using Game::Weapon::BulletRef;
using Game::Weapon::SharedList;

namespace {

// A missing list contains nothing.
bool Listed(const SharedList<int>& ids, int id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

bool Present(const SharedList<int>& ids) { return ids && !ids->empty(); }

// A trigger that names weapons or bullets listens only to theirs; a row's empty list names none.
bool ListensTo(const BulletEventTrigger& trigger, const BulletEntity& bullet) {
    // The weapon filter needs the bullet's weapon info. With WeaponIds {5}, a bullet of weapon 7
    // is refused, while one without Info goes on to the bullet filter.
    if (bullet.Info && Present(trigger.WeaponIds) && !Listed(trigger.WeaponIds, bullet.Info->ID)) return false;
    const int bulletId = bullet.BulletId();
    // An id of 0 or less skips the bullet filter. When a trigger names both weapons and bullets,
    // both filters must pass.
    return !(bulletId > 0 && Present(trigger.BulletIds) && !Listed(trigger.BulletIds, bulletId));
}

// Factor 1 leaves a trigger's radius unscaled for an actor without stats.
float AreaStat(const Agent& agent) { return agent.StatsInfo ? agent.StatsInfo->area : 1.0f; }

// Null covers three cases: no table loaded, an unknown id, or an empty entry. The pointer belongs
// to the table, so it is for use within the call and not for keeping.
const DataBulletEventTrigger* ConfiguredRow(int triggerId) {
    if (!GameDataManager::BulletEventTriggerDict) return nullptr;
    const auto found = GameDataManager::BulletEventTriggerDict->find(triggerId);
    if (found == GameDataManager::BulletEventTriggerDict->end() || !found->second) return nullptr;
    return found->second.get();
}

// The standing bullet is despawned only when it is still the life that was stored.
void DespawnStanding(const BulletRef& ref) {
    if (BulletEntity* bullet = ref.Get()) bullet->ForceDespawn();
}

// Which manager a trigger's buffs go to: the target's, unless the trigger buffs its own actor.
ActorBuffManager* ReceivingManager(Agent& self, const BulletEventTrigger& trigger, IDamageable* target) {
    // The actor's own manager is also the fallback when the target is null, is no Agent, or has no
    // manager. An update event, which has no target, therefore buffs the actor itself.
    if (!trigger.IsBuffToSelf) {
        if (auto* other = dynamic_cast<Agent*>(target)) {
            if (ActorBuffManager* buffs = other->BuffManager()) return buffs;
        }
    }
    return self.BuffManager();
}

// Compares the trigger object, not its id: two triggers made from the same row do not count as
// each other's source.
bool FromTrigger(const BulletEntity* bullet, const BulletEventTrigger& trigger) {
    return bullet && bullet->SourceTrigger.get() == &trigger;
}

// The reset rule; true when the trigger was reset.
bool DoResetEventTrigger(Agent& self, const BulletEntity* bullet, bool bulletGiven, BulletEventPlace place,
                         BulletEventTrigger& trigger) {
    // An event without a bullet counts as the trigger's own. If a bullet was given but is no
    // BulletEntity, `bullet` is null and `bulletGiven` true, and the event does not count.
    const bool ownBullet = !bulletGiven || FromTrigger(bullet, trigger);
    // Waiting and resetting are separate rules, and one event can satisfy both.
    if (HasAny(place, trigger.waitPlace) && ownBullet) trigger.IsWaitNext = false;
    if (HasAny(place, trigger.resetPlace) && ownBullet) {
        trigger.Reset(&self);
        return true;
    }
    return false;
}

// The buff and buff-removal rules; `bulletForm` adds the source condition of bullet events.
void DoBuffRules(Agent& self, BulletEventTrigger& trigger, BulletEventPlace place, IDamageable* target, float damage,
                 bool fired, bool bulletForm, const BulletEntity* bullet) {
    // None switches off the removal rule further down as well, not just the adding of buffs.
    if (trigger.buffTrigger == BuffTriggerEvent::None) return;
    // In bullet form the event must come from a bullet this trigger is the source of, unless the
    // trigger ignores that condition.
    if (bulletForm && !FromTrigger(bullet, trigger) && !trigger.ignoreBullet) return;
    ActorBuffManager* buffs = ReceivingManager(self, trigger, target);
    if (!buffs) return;
    if (trigger.buffPlace != BulletEventPlace::None && HasAny(place, trigger.buffPlace) &&
        (!trigger.BuffRequireTriggered || fired)) {
        buffs->TriggerBuff(trigger.buffTrigger, trigger.buffIds.get(), &self, damage, self.BodyPosition(), false);
    }
    // Runs after the adding, so when one place is named for both, the removal has the last word.
    // Unlike the adding, it does not ask whether the trigger fired.
    if (trigger.removeBuffPlace != BulletEventPlace::None && HasAny(place, trigger.removeBuffPlace) && trigger.buffIds) {
        buffs->RemoveRunningBuffs(*trigger.buffIds);
    }
}

// Runs a trigger through its carrying bullet, marked as an equipment trigger's for the call.
bool Fire(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse, float area,
          BulletEventTrigger& trigger) {
    // The old mark is put back because calls can nest: the action may raise another event with
    // this same bullet. While the mark is set, triggers without IsTakeEquipTrigger pass over such
    // an event, which keeps one equipment trigger from setting off the next.
    const bool wasEquip = bullet.IsEquipTrigger;
    bullet.IsEquipTrigger = true;
    const bool fired = BulletEntity::DoEventTrigger(bullet, place, target, elapse, area, trigger);
    bullet.IsEquipTrigger = wasEquip;
    return fired;
}

// Removes the entry at `i` when it still holds `trigger` (an action may have edited the list).
bool EraseAt(Agent::TriggerList& list, std::size_t i, const BulletEventTrigger* trigger) {
    // The callers step past an entry only when this returns false. After an erase the next trigger
    // sits at `i`, so they continue without counting up.
    if (i >= list.size() || list[i].get() != trigger) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

// One list shared by all actors, so its storage is reused from frame to frame. Its content is
// valid for one DoUpdateBuff call, which must not be entered again while it walks the list.
std::vector<BulletBuffType>& TempBuffList() {
    static std::vector<BulletBuffType> types;
    return types;
}

void ReleaseEffect(BulletBuffData& buff) {
    if (engine::Transform* effect = buff.BuffEffectInst.Get()) GamePoolManager::instance.Despawn(effect, 0, true);
    // Emptying the reference makes a second release harmless, as when CleanBuffs follows
    // ResetBuffs; otherwise a pooled effect already in use elsewhere could be despawned.
    buff.BuffEffectInst.Reset();
}

}  // namespace

// ---- Adding, removing and replacing ----

void Agent::AddEventTrigger(int triggerId) {
    const DataBulletEventTrigger* row = ConfiguredRow(triggerId);
    if (!row) {
        engine::Debug::LogWarning("AddEventTrigger: trigger " + std::to_string(triggerId) +
                                  " is not configured; actor " + std::to_string(UniqueId) + " ignores it");
        return;
    }
    // An actor that is merely on show takes just the rows marked for it.
    if (IsAvatarShow && !row->IsAvatarShow) return;
    frameWake_.Wake();
    // Each call makes a new trigger and the lists are not searched for the id, so adding an id
    // twice leaves two entries.
    std::shared_ptr<BulletEventTrigger> trigger = BulletEntity::ToEventTrigger(transform(), *row);
    // The dispatch passes the time since this moment to the trigger's action as its elapsed time.
    trigger->StartTime = GameWorld::GameTime;
    (trigger->triggerPlace == BulletEventPlace::Update ? updateEventTriggers : bulletEventTriggers).push_back(trigger);

    // A trigger that names weapons or bullets is run by those bullets when they report their
    // events. One that names none gets a standing bullet: permanent, without damage, and filed by
    // trigger id so that DoUpdateEventTriggers and DoAgentEventTrigger can find something to run
    // its actions.
    if (!Present(trigger->WeaponIds) && !Present(trigger->BulletIds)) {
        engine::Transform* own = transform();
        if (BulletEntity* bullet =
                SpawnBullet(this, own->position(), own->rotation(), nullptr, own->rotation(), trigger, nullptr, 15)) {
            bullet->SetIsForever(true);
            bullet->SetIsNotDamage(true);
            if (bullet->Hot().Data) {
                bullet->Hot().Data->destroyDistance = -1;
                bullet->RulesChanged();
            }
            // try_emplace leaves an existing entry untouched, so `entry` still refers to the
            // earlier bullet when the id was there before.
            auto [entry, added] = dictBullets.try_emplace(trigger->Id, bullet);
            if (!added) {
                // The same id added again: its earlier bullet would be left carrying nothing.
                if (entry->second.Get() != bullet) DespawnStanding(entry->second);
                entry->second = BulletRef(bullet);
            }
        }
    }

    auto is = [&](BulletEventPlace place) {
        return trigger->triggerPlace == place || trigger->resetPlace == place || trigger->buffPlace == place ||
               trigger->waitPlace == place;
    };
    const bool inside = is(BulletEventPlace::Inside);
    const bool outside = is(BulletEventPlace::Outside);
    if (inside || outside) {
        const float radius = std::max(0.0f, trigger->Radius);
        const float delay = std::max(0.0f, trigger->delayTime);
        // Created on first need: while it is unset, the per-frame update and the clearing can skip
        // actors without radius checks. Removing the last checker leaves an empty list, not an
        // unset one.
        if (!agentInOutChecks) agentInOutChecks.emplace();
        // One checker per trigger id. Adding the id again keeps the first checker, together with
        // the trigger object and radius it was made with.
        const bool exists = std::any_of(agentInOutChecks->begin(), agentInOutChecks->end(),
                                        [&](const auto& checker) { return checker->TriggerId() == trigger->Id; });
        if (!exists) {
            agentInOutChecks->push_back(std::make_shared<AgentRadiusChecker>(
                this, inside, outside, trigger->triggerClassIds.get(), radius, trigger->triggerTroopType, trigger,
                delay));
        }
    }
    if (trigger->triggerPlace == BulletEventPlace::Attack) IsSendAttackEvent = true;
}

void Agent::AddEventTriggers(const std::vector<int>& triggerIds) {
    // A copy: an id's trigger may be the one whose list the caller passed.
    const std::vector<int> ids = triggerIds;
    // The ids are added in the given order, which is also the order their triggers run in.
    for (int id : ids) AddEventTrigger(id);
}

void Agent::RemoveEventTriggers(int triggerId) {
    const DataBulletEventTrigger* row = ConfiguredRow(triggerId);
    if (!row) return;
    // Converted afresh to learn which of the two lists the id belongs to. This copy is also reset
    // at the end, so a reset runs even when the list held no such trigger.
    std::shared_ptr<BulletEventTrigger> fresh = BulletEntity::ToEventTrigger(transform(), *row);
    TriggerList& list = fresh->triggerPlace == BulletEventPlace::Update ? updateEventTriggers : bulletEventTriggers;
    TriggerList removed;
    // Takes out every entry with the id, since it may have been added more than once.
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->Id == triggerId) {
            removed.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // Reset once they are off the list: a reset may end bullets whose events reach it.
    for (const auto& trigger : removed) trigger->Reset(this);
    if (const auto standing = dictBullets.find(triggerId); standing != dictBullets.end()) {
        // The reference is copied and its entry erased before the despawn, so an event raised by
        // the ending bullet no longer finds it in dictBullets.
        const BulletRef bullet = standing->second;
        dictBullets.erase(standing);
        DespawnStanding(bullet);
    }
    fresh->Reset(this);
    RemoveRadiusCheck(triggerId);
}

// Changes the running triggers to the wanted set and leaves shared ones untouched, with their
// start time and state. Running {1, 2} and wanted {2, 3}: 2 is struck off the wanted list, 1 is
// noted as leaving, then 1 is removed and 3 added.
void Agent::UpdateEventTriggers(const std::vector<int>& triggerIds) {
    // The caller's list may be a record's: the walk edits a copy of it.
    std::vector<int> wanted = triggerIds;
    std::vector<int> leaving;
    auto sort = [&](const TriggerList& list) {
        for (const auto& trigger : list) {
            const auto kept = std::find(wanted.begin(), wanted.end(), trigger->Id);
            if (kept != wanted.end()) {
                wanted.erase(kept);
            } else {
                // Noted now and removed later, because RemoveEventTriggers erases from the very
                // lists walked here.
                leaving.push_back(trigger->Id);
            }
        }
    };
    sort(updateEventTriggers);
    sort(bulletEventTriggers);
    // Leaving triggers go before new ones come, so the bullets and radius checks of both do not
    // exist side by side.
    for (int id : leaving) RemoveEventTriggers(id);
    for (int id : wanted) AddEventTrigger(id);
}

void Agent::ClearEventTriggers() {
    // Most actors go with nothing to clear; moving the lists out would only free their storage.
    if (updateEventTriggers.empty() && bulletEventTriggers.empty() && dictBullets.empty() && !agentInOutChecks) return;
    // Out of line, so that the early return above sets up no frame for the lists below.
    [this]() __attribute__((noinline)) {
        // Resetting may end bullets whose events reach these lists: walk moved-out copies.
        TriggerList updates = std::move(updateEventTriggers);
        TriggerList events = std::move(bulletEventTriggers);
        updateEventTriggers.clear();
        bulletEventTriggers.clear();
        for (const auto& trigger : updates) trigger->Reset(this);
        for (const auto& trigger : events) trigger->Reset(this);
        std::map<int, BulletRef> standing;
        // Swapped out for the same reason as the lists: a despawn event that looks into
        // dictBullets finds it empty and cannot disturb this walk.
        standing.swap(dictBullets);
        for (const auto& [id, bullet] : standing) DespawnStanding(bullet);
        // This unsets the list itself, which is why the loop over the checkers in
        // DoUpdateEventTriggers tests it again on each turn.
        agentInOutChecks.reset();
    }();
}

void Agent::ResetEventTriggers() {
    // Copies, since a reset may change the lists. They share the trigger objects, so the real
    // triggers are reset and, unlike in ClearEventTriggers, stay in place.
    const TriggerList updates = updateEventTriggers;
    const TriggerList events = bulletEventTriggers;
    for (const auto& trigger : updates) trigger->Reset(this);
    for (const auto& trigger : events) trigger->Reset(this);
}

void Agent::InitUIEventTriggers() {
    if (!GameWorld::IsRunning()) return;
    const std::size_t count = bulletEventTriggers.size();
    // Two limits, because a listener may edit the list: `count` keeps triggers added meanwhile
    // from being announced, and the current size guards against removed ones.
    for (std::size_t i = 0; i < count && i < bulletEventTriggers.size(); ++i) {
        BulletEventTrigger* trigger = bulletEventTriggers[i].get();
        if (HasAny(trigger->triggerPlace, BulletEventPlace::FireEvent)) {
            GameEventManager::TriggerEvent(GameEvents::UpdateFireCDProgress, trigger, 1.0f);
        }
        // Not an else: a trigger with both places raises both events.
        if (HasAny(trigger->triggerPlace, BulletEventPlace::SkinSkillEvent)) {
            GameEventManager::TriggerEvent(GameEvents::UpdateSkinSkillCDProgress, trigger, 1.0f);
        }
    }
}

BulletEntity* Agent::SpawnBullet(engine::Component* origin, engine::Vector3 position, engine::Quaternion rotation,
                                 engine::Transform* anchor, engine::Quaternion targetRotation,
                                 const std::shared_ptr<BulletEventTrigger>& trigger, engine::Component* enemy,
                                 float maxDistance) {
    // The trigger supplies duration, speeds and the around-target rule, so nothing is spawned
    // without one.
    if (!trigger) return nullptr;
    // A pooled entity without a scene object of its own: a standing bullet only carries the trigger's
    // actions, and the actor's update places it, so nothing is made per trigger once the pool is warm.
    BulletEntity* bullet = BulletEntity::Create();
    bullet->Awake(nullptr, position, rotation, nullptr);
    bullet->IsCreateByScript = true;
    bullet->Reset();
    bullet->Hot().Owner = this;
    bullet->Holder = this;
    bullet->Origin = engine::Ref<engine::Component>(origin);
    bullet->Anchor = engine::Ref<engine::Transform>(anchor);
    bullet->SetPosition(position);
    bullet->SetRotation(rotation);
    bullet->MinTargetRadius = BodyRadius;
    bullet->AroundRoot = AroundRoot;
    // `enemy` becomes the Target in any case, but is circled only if the trigger asks for it.
    // AddEventTrigger passes null, so its standing bullets have neither.
    if (trigger->IsAroundTarget) bullet->Hot().AroundTarget = engine::Ref<engine::Component>(enemy);
    bullet->SetArea(1);
    bullet->Amount = 1;
    bullet->SetPenetrating(0);
    bullet->SetDuration(trigger->Duration);
    bullet->SetSpeed(trigger->Speed);
    bullet->SetBaseSpeed(trigger->BaseSpeed);
    bullet->SetBaseTurnSpeed(trigger->BaseTurnSpeed);
    bullet->SetPathType(BulletPathType::Attach);
    bullet->Power = 1;
    bullet->IsClearArea = false;
    bullet->Hot().Target = engine::Ref<engine::Component>(enemy);
    // Starts without a source, so FromTrigger does not take this carrier for a bullet that the
    // trigger shot.
    bullet->SourceTrigger = nullptr;
    bullet->SetEnabled(true);
    // The parent is the circled target if there is one, else the actor's own AroundRoot. Without
    // the data's attach flag the bullet gets no parent here.
    if (bullet->Hot().AroundTarget && bullet->Hot().Data->attachToAroundRoot) {
        bullet->SetParent(bullet->Hot().AroundTarget->transform());
    } else if (AroundRoot && bullet->Hot().Data->attachToAroundRoot) {
        bullet->SetParent(AroundRoot.Get());
    }
    const float area = AreaStat(*this);
    // With an area stat of 1.5 the bullet is 1.5 times its size, unless its data ignores scale.
    bullet->SetLocalScale(bullet->Hot().Data->isIgnoreScale ? engine::Vector3::one : engine::Vector3::one * area);
    bullet->TargetRotation = targetRotation;
    // The offset is converted by the bullet's own transform, so rotation and parent have to be set
    // before this.
    bullet->SetPosition(bullet->Position() + bullet->TransformVectorUnscaled(bullet->Hot().Data->spawnOffset));
    bullet->Init();
    // Measured from the position after offset and Init, not from the `position` passed in.
    bullet->TargetPosition = bullet->Position() + (rotation * Forward()) * maxDistance;
    // The bullet joins the world last, when its fields are complete.
    GameWorld::AddBulletToECSWorld(bullet);
    return bullet;
}

// ---- Dispatch ----

void Agent::DoUpdateEventTriggers() {
    // Most actors carry no trigger: they skip the placement reads too.
    if (dictBullets.empty() && updateEventTriggers.empty() && !agentInOutChecks) return;
    engine::Transform* own = transform();
    const engine::Vector3 position = own->position();
    const engine::Quaternion rotation = own->rotation();
    // The standing bullets follow the actor before the triggers run, so actions start from this
    // frame's place. Entries whose bullet is gone are passed over.
    for (const auto& [id, ref] : dictBullets) {
        if (BulletEntity* bullet = ref.Get()) {
            bullet->SetPosition(position);
            bullet->SetRotation(rotation);
        }
    }

    for (std::size_t i = 0; i < updateEventTriggers.size();) {
        // Held: an action may remove it from the list.
        const std::shared_ptr<BulletEventTrigger> trigger = updateEventTriggers[i];
        // Stays null for a trigger without a standing bullet. Such a trigger cannot fire here, but
        // its reset and buff rules still apply.
        BulletEntity* bullet = nullptr;
        if (const auto standing = dictBullets.find(trigger->Id); standing != dictBullets.end()) {
            bullet = standing->second.Get();
        }
        bool fired = false;
        if (!trigger->IsBulletTrigger && bullet) {
            // For a trigger added at time 12, at 14.5 the elapsed time is 2.5; a radius of 3 with
            // an area stat of 1.2 reaches 3.6.
            fired = Fire(*bullet, BulletEventPlace::Update, nullptr, GameWorld::GameTime - trigger->StartTime,
                         trigger->Radius * AreaStat(*this), *trigger);
        }
        if (HasAny(trigger->resetPlace, BulletEventPlace::Update)) {
            DoResetEventTrigger(*this, bullet, bullet != nullptr, BulletEventPlace::Update, *trigger);
        }
        if (HasAny(trigger->buffPlace, BulletEventPlace::Update) ||
            HasAny(trigger->removeBuffPlace, BulletEventPlace::Update)) {
            // There is no target and no damage here, so the buffs go to the actor's own manager;
            // the source condition for bullets is switched off.
            DoBuffRules(*this, *trigger, BulletEventPlace::Update, nullptr, 0, fired, false, nullptr);
        }
        // The erase is tested last, so it happens just for a trigger that is done. It also comes
        // before the reset, whose events may reach this list.
        if (trigger->IsClearOnTriggered && trigger->isTriggered() && EraseAt(updateEventTriggers, i, trigger.get())) {
            trigger->Reset(this);
            RemoveRadiusCheck(trigger->Id);
            continue;
        }
        ++i;
    }

    if (agentInOutChecks) {
        for (std::size_t i = 0; agentInOutChecks && i < agentInOutChecks->size(); ++i) {
            // Held by a shared pointer because OnUpdate may lead to RemoveRadiusCheck or
            // ClearEventTriggers, which drop the list's own reference while the checker is still
            // running.
            const std::shared_ptr<AgentRadiusChecker> checker = (*agentInOutChecks)[i];
            checker->OnUpdate();
        }
    }
}

void Agent::DoAgentEventTriggers(IBullet* fromBullet, BulletEventPlace currentEventPlace, IDamageable* target,
                                 float damage) {
    for (std::size_t i = 0; i < bulletEventTriggers.size();) {
        const std::shared_ptr<BulletEventTrigger> trigger = bulletEventTriggers[i];
        // A true result asks for removal. If an action already took the trigger off the list,
        // EraseAt refuses and the walk moves on.
        if (DoAgentEventTrigger(*trigger, fromBullet, currentEventPlace, target, damage) &&
            EraseAt(bulletEventTriggers, i, trigger.get())) {
            continue;
        }
        ++i;
    }
}

bool Agent::DoAgentEventTrigger(BulletEventTrigger& trigger, IBullet* fromBullet, BulletEventPlace currentEventPlace,
                                IDamageable* target, float damage) {
    // Null for a missing bullet and also for another kind of IBullet; DoResetEventTrigger is
    // therefore told separately whether a bullet was given.
    auto* from = dynamic_cast<BulletEntity*>(fromBullet);
    bool fired = false;
    // Three reasons not to fire: a bullet trigger without a bullet, a bullet acting for an
    // equipment trigger that this one does not accept, or a place the trigger does not listen to.
    const bool skip = (trigger.IsBulletTrigger && !fromBullet) || (from && from->IsEquipTrigger && !trigger.IsTakeEquipTrigger) ||
                      !HasAny(currentEventPlace, trigger.triggerPlace);
    if (!skip) {
        BulletEntity* carrier = nullptr;
        // Attack and pick events run on the bullet that caused them, others on the standing
        // bullet. If that bullet is gone, nothing fires.
        if (from && (HasAny(currentEventPlace, BulletEventPlace::Attack) || HasAny(currentEventPlace, BulletEventPlace::Pick))) {
            carrier = from;
        } else if (const auto standing = dictBullets.find(trigger.Id); standing != dictBullets.end()) {
            carrier = standing->second.Get();
        }
        if (carrier) {
            fired = Fire(*carrier, currentEventPlace, target, GameWorld::GameTime - trigger.StartTime,
                         trigger.Radius * AreaStat(*this), trigger);
        }
    }
    // The reset and buff rules also run for a skipped event, because they have places of their
    // own.
    const bool reset = DoResetEventTrigger(*this, from, fromBullet != nullptr, currentEventPlace, trigger);
    DoBuffRules(*this, trigger, currentEventPlace, target, damage, fired, false, nullptr);
    if (trigger.IsClearOnTriggered && trigger.isTriggered()) {
        trigger.Reset(this);
        return true;
    }
    // Both outcomes, cleared or reset, make DoAgentEventTriggers take the trigger off its list.
    return reset;
}

void Agent::DoBulletEventTriggers(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse,
                                  float area, float damage) {
    for (std::size_t i = 0; i < bulletEventTriggers.size();) {
        const std::shared_ptr<BulletEventTrigger> trigger = bulletEventTriggers[i];
        // An event of a bullet the trigger does not listen to is passed over entirely, including
        // its reset and buff rules.
        if (!ListensTo(*trigger, bullet)) {
            ++i;
            continue;
        }
        bool fired = false;
        if ((trigger->IsTakeEquipTrigger || !bullet.IsEquipTrigger) && HasAny(place, trigger->triggerPlace)) {
            // Runs on the reporting bullet directly and not through Fire, so that bullet's
            // equipment mark stays as it is.
            fired = BulletEntity::DoEventTrigger(bullet, place, target, elapse, area, *trigger);
        }
        // A bullet is given here, so resetting or ending the wait takes one whose source is this
        // very trigger.
        DoResetEventTrigger(*this, &bullet, true, place, *trigger);
        DoBuffRules(*this, *trigger, place, target, damage, fired, true, &bullet);
        if (trigger->IsClearOnTriggered && trigger->isTriggered() && EraseAt(bulletEventTriggers, i, trigger.get())) {
            trigger->Reset(this);
            RemoveRadiusCheck(trigger->Id);
            continue;
        }
        ++i;
    }
    // The update triggers see the bullet's events only for their reset and buff places; like the
    // bullet list they listen only to the weapons and bullets they name.
    for (std::size_t i = 0; i < updateEventTriggers.size();) {
        const std::shared_ptr<BulletEventTrigger> trigger = updateEventTriggers[i];
        if (!ListensTo(*trigger, bullet)) {
            ++i;
            continue;
        }
        DoResetEventTrigger(*this, &bullet, true, place, *trigger);
        // `fired` is false, so a trigger whose buff requires firing adds none from this walk.
        DoBuffRules(*this, *trigger, place, target, damage, false, true, &bullet);
        if (trigger->IsClearOnTriggered && trigger->isTriggered() && EraseAt(updateEventTriggers, i, trigger.get())) {
            trigger->Reset(this);
            RemoveRadiusCheck(trigger->Id);
            continue;
        }
        ++i;
    }
}

// ---- Radius checks ----

void Agent::ResetRadiusChecks() {
    if (!agentInOutChecks) return;
    // Works on a copy, so a checker that edits the list during its reset neither breaks the walk
    // nor is destroyed in the middle of it.
    const std::vector<std::shared_ptr<AgentRadiusChecker>> checkers = *agentInOutChecks;
    for (const auto& checker : checkers) checker->ResetRadiusCheck();
}

void Agent::RemoveRadiusCheck(int triggerId) {
    if (!agentInOutChecks) return;
    // Drops the list's share of the checker; one that is running right now lives on through the
    // copy in DoUpdateEventTriggers.
    std::erase_if(*agentInOutChecks, [triggerId](const auto& checker) { return checker->TriggerId() == triggerId; });
}

// ---- Bullet buffs ----

int Agent::BuffAction(BulletBuffAction action, int value, int baseValue) {
    // Combines a buff's value with what is already there. With base 3 and value 5, Max gives 5,
    // Add gives 8, and other actions replace the base with 5.
    switch (action) {
        case BulletBuffAction::Max: return std::max(baseValue, value);
        case BulletBuffAction::Add: return value + baseValue;
        default: return value;
    }
}

float Agent::BuffAction(BulletBuffAction action, float value, float baseValue) {
    switch (action) {
        case BulletBuffAction::Max: return std::max(baseValue, value);
        case BulletBuffAction::Add: return value + baseValue;
        default: return value;
    }
}

void Agent::OnBuff(const std::shared_ptr<BulletBuffData>& buff, Agent* attacker, IBullet* bullet) {
    // An actor that is no longer alive takes no new buffs.
    if (!buff || !IsAliving()) return;
    // Bosses cannot be frozen, and in a world boss battle they cannot be slowed by Speed buffs
    // either.
    if (IsBoss()) {
        if (buff->BuffType == BulletBuffType::Freeze) return;
        const GameWorld* world = GameWorld::Instance();
        if (buff->BuffType == BulletBuffType::Speed && world && world->IsWorldBossBattle()) return;
    }
    float remaining = buff->BuffDuration;
    frameWake_.Wake();
    // Creates the type's list on first use. The list stays after its buffs run out, so an entry in
    // buffDict does not mean that a buff is running.
    std::vector<BulletBuffData>& running = buffDict[buff->BuffType];
    for (BulletBuffData& held : running) {
        // The same buff again restarts the held one instead of stacking. A held 4 s buff with 3 s
        // gone, hit by a 2 s one, runs its full 4 s again. The return also avoids a second effect.
        if (held.IsSameOf(*buff)) {
            held.BuffElaspe = 0;
            held.BuffDuration = std::max(held.BuffDuration, buff->BuffDuration);
            return;
        }
        // The longest time left among the buffs of this type: a new 2 s buff beside a 5 s one with
        // 1 s gone gives 4.
        remaining = std::max(remaining, held.BuffDuration - held.BuffElaspe);
    }
    // The running buff is a clone, so its elapsed time, damage and effect are not written into the
    // caller's shared record.
    running.push_back(*buff->Clone());
    // Refers into the list, so nothing may be added to `running` while `copy` is still in use.
    BulletBuffData& copy = running.back();
    const bool ignoresFreeze = _info && _info->IgnoreFreeze;

    // An actor that ignores freezing shows no freeze effect, though the buff is still listed and
    // runs its time.
    if (copy.BuffEffect && !(copy.BuffType == BulletBuffType::Freeze && ignoresFreeze)) {
        if (engine::Transform* effect =
                GamePoolManager::instance.Spawn(copy.BuffEffect.Get(), transform()->position(), engine::Quaternion::identity, false)) {
            copy.BuffEffectInst = effect;
            engine::Transform* anchor = nullptr;
            // Falls back to the actor itself when the named anchor is not found.
            effect->SetParent(GetAnchor(copy.EffectAnchor, anchor) && anchor ? anchor : transform());
            effect->SetLocalPosition(engine::Vector3::zero);
            effect->SetLocalScale(engine::Vector3::one);
            // Switched on last, after parent, position and scale are set, so it does not appear in
            // the wrong place.
            effect->gameObject()->SetActive(true);
        }
    }

    switch (copy.BuffType) {
        case BulletBuffType::Speed:
            // Kept between 0 and 1: a factor of 0.5 with an added 0.8 gives 1.3 and is cut to 1.
            debuffSpeedFactor = std::clamp(BuffAction(copy.BuffAction, copy.BuffPower, debuffSpeedFactor), 0.0f, 1.0f);
            break;
        case BulletBuffType::Freeze:
            if (!ignoresFreeze) {
                ToFreeze(true);
                // Takes the longest remaining time, so a short freeze does not cut a longer one
                // short.
                freezeDuration = remaining;
            }
            break;
        case BulletBuffType::Stealth: ToStealth(true); break;
        case BulletBuffType::DOT:
            // The tick damage is worked out once, at the hit, and stored in the running buff, so
            // later ticks no longer need the attacker.
            if (attacker) {
                bool isCrit = false;
                const int perTick =
                    bullet ? AgentUtils::GetDamageByAttacker(*attacker, this, *bullet, isCrit, -1, false, nullptr)
                           : AgentUtils::GetDamageByAttacker(*attacker, this, 0, 1, 0, 0, isCrit, -1, false, nullptr);
                // A result below 1 is dropped and the buff keeps its configured value.
                if (perTick >= 1) copy.BuffValue = perTick;
            }
            break;
        case BulletBuffType::CritPower:
            // Applied at once, so the bonus does not wait for the next DoUpdateBuff, which then
            // works it out from the running buffs.
            CirtPowerRiskFactor = BuffAction(copy.BuffAction, copy.BuffPower, CirtPowerRiskFactor);
            break;
        default: break;
    }
}

void Agent::DoUpdateBuff() {
    std::vector<BulletBuffType>& types = TempBuffList();
    types.clear();
    // The types are copied because a damage tick further down may change buffDict. Each one is
    // looked up again before use.
    for (const auto& [type, list] : buffDict) types.push_back(type);
    const float dt = GameHelper::deltaTime();
    for (BulletBuffType type : types) {
        const auto found = buffDict.find(type);
        if (found == buffDict.end()) continue;
        std::vector<BulletBuffData>& list = found->second;
        float remaining = 0;
        int intTotal = 0;
        float floatTotal = 0;
        // Walks backwards so that erasing entry `i` does not shift an entry still to be visited.
        for (std::size_t i = list.size(); i-- > 0;) {
            BulletBuffData& buff = list[i];
            buff.BuffElaspe += dt;
            // A duration of 0 or less does not run out with time; such a buff stays until it is
            // removed in another way.
            if (buff.BuffDuration > 0 && buff.BuffElaspe >= buff.BuffDuration) {
                // The effect has to be released while the buff still holds its reference, so this
                // comes before the erase.
                DestroyBuff(buff);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            remaining = buff.BuffDuration < 0 ? buff.BuffDuration : std::max(remaining, buff.BuffDuration - buff.BuffElaspe);
            // Both totals start from 0 each frame and take in just the buffs still running. Values
            // 3 and 4 give 7 with Add and 4 with Max.
            intTotal = BuffAction(buff.BuffAction, buff.BuffValue, intTotal);
            floatTotal = BuffAction(buff.BuffAction, buff.BuffPower, floatTotal);
        }
        switch (type) {
            case BulletBuffType::Speed:
                // The factor is cleared when no time is left; until then it stays as OnBuff set
                // it.
                if (remaining <= 0) debuffSpeedFactor = 0;
                break;
            case BulletBuffType::Freeze:
                if (!(_info && _info->IgnoreFreeze)) {
                    // Read before the new time overwrites it, since the release below depends on
                    // the change from frozen to free.
                    const bool wasFrozen = freezeDuration > 0;
                    freezeDuration = remaining;
                    // An actor without info counts as None and may therefore resume walking.
                    const ::TroopType troop = _info ? _info->TroopType : ::TroopType::None;
                    // Released once, as the freeze runs out: the emptied list stays, and resuming every
                    // later frame would cancel knockbacks and restart the walk.
                    if (wasFrozen && remaining <= 0 && (troop == ::TroopType::None || troop == ::TroopType::Normal) &&
                        Speed() > 0 && TroopMoveType() != ::TroopMoveType::Fly) {
                        ToNavigation(false);
                    }
                }
                break;
            case BulletBuffType::Stealth: {
                // As with the freeze, the old state must be read before stealthDuration is
                // replaced.
                const bool wasStealth = stealthDuration > 0;
                stealthDuration = remaining;
                maxStealthDuration = std::max(maxStealthDuration, remaining);
                // Likewise left once, not swapping the materials back every frame.
                if (wasStealth && stealthDuration <= 0) ExitStealth();
                break;
            }
            case BulletBuffType::DOT:
                // An emptied list stays: without a running buff there is nothing to tick, and a hit
                // of 0 every 0.3 s would still raise the actor's hit triggers and buffs.
                if (!list.empty() && GameWorld::GameTime - lastDotTime >= 0.3f) {
                    // The timer belongs to the actor, not to the single buff, so all running DOT
                    // buffs tick together. It is set before the hit, so an update reached from
                    // within OnHurt would not tick again.
                    lastDotTime = GameWorld::GameTime;
                    // One hit with the combined total and no attacker: with Add, buffs of 2, 2 and
                    // 3 make a single hit of 7. `list` must not be used after this call, because
                    // the hit may clean buffDict.
                    OnHurt(nullptr, static_cast<float>(intTotal), BodyPosition(), -Forward(), true, true);
                }
                break;
            // Recalculated each frame, so a buff that ended stops counting at once; with no time
            // left the bonus is 0.
            case BulletBuffType::CritPower: CirtPowerRiskFactor = remaining > 0 ? floatTotal : 0; break;
            default: break;
        }
        // A damage tick may have ended the actor's life and cleaned its buffs.
        if (buffDict.empty()) break;
    }
}

// Releases the effect alone; removing the entry from its list is up to the caller.
void Agent::DestroyBuff(BulletBuffData& buff) { ReleaseEffect(buff); }

// The buffs stay listed and keep running, without their effects. Triggers are reset but not
// removed; CleanBuffs is the call that empties both.
void Agent::ResetBuffs() {
    for (auto& [type, list] : buffDict) {
        for (BulletBuffData& buff : list) ReleaseEffect(buff);
    }
    ResetEventTriggers();
}

void Agent::CleanBuffs() {
    if (!buffDict.empty()) {
        for (auto& [type, list] : buffDict) {
            // Must come before the clear, since the buffs hold the references through which the
            // effects are returned to the pool.
            for (BulletBuffData& buff : list) ReleaseEffect(buff);
        }
        buffDict.clear();
    }
    ClearEventTriggers();
    ResetRadiusChecks();
    // Comes last, so that buffs started by the trigger resets above are removed as well.
    if (ActorBuffManager) ActorBuffManager->RemoveAllRunningBuffs();
}
