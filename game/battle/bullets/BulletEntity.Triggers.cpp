// Firing of a bullet's event triggers: the firing test, the values a trigger lends the bullet while
// its action runs, and what follows the action (attached triggers, healing, flying).

#include <algorithm>

#include "engine/math/Random.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/bullets/Bullet.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventListeners.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"

namespace Game::Weapon {

namespace {

// Without an owner or stats the factor is 1, which leaves the area as it is.
float OwnerAreaOf(const Agent* owner) { return owner && owner->StatsInfo ? owner->StatsInfo->area : 1.0f; }

bool Contains(const SharedList<int>& ids, int id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// A target whose object has been destroyed counts as none.
IDamageable* Alive(IDamageable* target) {
    // A target that is not an engine component has no object to check and is passed through as it
    // is; null stays null.
    auto* component = dynamic_cast<engine::Component*>(target);
    if (component && !engine::IsAlive(component)) return nullptr;
    return target;
}

}  // namespace

void BulletEntity::DoEventTriggers(BulletEventPlace place, IDamageable* target, float damage) {
    // On Update no owner is looked up, since the overload below consults the owner only for the
    // other places.
    DoEventTriggers(place, target, damage, place != BulletEventPlace::Update ? hot_->Owner.Get() : nullptr);
}

void BulletEntity::DoEventTriggers(BulletEventPlace place, IDamageable* target, float damage, const Agent* owner) {
    if (!hot_->Data) return;
    // Every frame asks; most bullets have nothing to run then. Nor, at most hits, does their owner.
    // Past this test the owner is looked up again: an own action may end the bullet.
    const bool own = OwnTriggersAt(*this, place);
    const Agent* listener = place != BulletEventPlace::Update ? ListeningOwner(owner) : nullptr;
    if (!own && !listener) return;
    [&] {
        const float elapse = GameWorld::GameTime - hot_->startTime;
        // Worked out once, before any action runs, so the bullet's own triggers and the owner's
        // get the same area. A radius of 2, area_ of 1.5, lastAreaFactor of 1 and owner stat of
        // 1.2 give 3.6.
        const float area = hot_->Data->radius * hot_->area_ * hot_->lastAreaFactor * OwnerAreaOf(hot_->Owner.Get());
        if (own) {
            // By index, each trigger held while it runs: an action may end this bullet.
            for (std::size_t i = 0; hot_->Data && i < hot_->Data->eventTriggers.size(); ++i) {
                std::shared_ptr<BulletEventTrigger> trigger = hot_->Data->eventTriggers[i];
                if (component_) {
                    DoComponentEventTrigger(*this, place, target, elapse, area, *trigger);
                } else {
                    DoEventTrigger(*this, place, target, elapse, area, *trigger);
                }
            }
        }
        if (place != BulletEventPlace::Update) {
            if (Agent* current = hot_->Owner.Get()) current->DoBulletEventTriggers(*this, place, target, elapse, area, damage);
        }
    }();
}

// True only when the action ran. The tests come in two groups: those up to the global cooldown
// leave the trigger untouched, while those after the count and time are written use up the attempt
// even when they refuse it.
bool BulletEntity::DoEventTrigger(BulletEntity& bullet, BulletEventPlace place, IDamageable* target, float elapse,
                                  float area, BulletEventTrigger& trigger) {
    const float now = GameWorld::GameTime;
    if (trigger.isTriggered()) return false;
    if (trigger.delayTime > elapse) return false;
    if (!HasAny(place, trigger.triggerPlace)) return false;
    // A negative TriggeredTime means no attempt so far. With an interval of 0.5, an attempt at
    // 10.0 blocks the trigger until 10.5.
    if (trigger.TriggeredTime >= 0 && now - trigger.TriggeredTime < trigger.triggerInterval) return false;
    // An action that raises its own place on its own bullet would otherwise run itself without end.
    if (trigger.IsActing) return false;
    target = Alive(target);
    if (target) {
        // Grade None (units, props, the hero) shares no bit even with All: only the friend rule lets it pass.
        const bool gradeFits = (static_cast<int>(target->EnemyGrade) & static_cast<int>(trigger.triggerGrades)) != 0;
        if (!gradeFits) {
            const Agent* holder = bullet.Holder.Get();
            // A bullet without a holder counts as belonging to the friend group.
            const int holderGroup = holder ? holder->GroupId : AgentUtils::GroupFriendId;
            if (!trigger.triggerFriend || target->GroupId != holderGroup) return false;
        }
        // A troop type takes precedence: the class ids are consulted only when it is None. An
        // empty or missing id list accepts every class.
        if (trigger.triggerTroopType != ::TroopType::None) {
            if (target->TroopType() != trigger.triggerTroopType) return false;
        } else if (trigger.triggerClassIds && !trigger.triggerClassIds->empty()) {
            if (!Contains(trigger.triggerClassIds, target->ClassId())) return false;
        }
    }
    // Set further down by a trigger that has a waitPlace, which then cannot fire again until the
    // flag is cleared.
    if (trigger.IsWaitNext) return false;
    float coolDown = 0;
    GameWorld* world = nullptr;
    // This cooldown is kept in the world under its key, so triggers with the same key share it.
    // Without a world it neither blocks nor gets recorded.
    if (!trigger.GlobalCDKey.empty()) {
        coolDown = GameDataManager::GetGlobalCD(trigger.GlobalCDKey);
        world = GameWorld::Instance();
        if (coolDown > 0 && world && world->GetGlobalCDTriggerTime(trigger.GlobalCDKey) + coolDown > now) return false;
    }

    ++trigger.TriggeredCount;
    // Stamped before the roll, so a failed roll also has to wait out triggerInterval.
    trigger.TriggeredTime = now;
    // A probability of 0 or less skips the roll and always passes.
    if (trigger.TriggerProb > 0 && engine::Random::value() > trigger.TriggerProb) return false;
    // Lets one attempt in triggerFrame + 1 through: with 2, attempts 2, 5 and 8 pass; with 0, all
    // of them. Failed rolls are counted too, so a turn lost to the roll is not made up by the next
    // attempt.
    if (trigger.triggerFrame >= 0 && trigger.TriggeredCount % (trigger.triggerFrame + 1) != trigger.triggerFrame) {
        return false;
    }
    if (trigger.triggerDistance > 0 && trigger.IsLastPositionValid &&
        engine::Vector3::Distance(bullet.Position(), trigger.LastPosition) < trigger.triggerDistance) {
        return false;
    }

    // Written only when the trigger really fires, so triggerDistance is measured from the last
    // firing and not from the last attempt.
    trigger.LastPosition = bullet.Position();
    trigger.IsLastPositionValid = true;
    if (trigger.waitPlace != BulletEventPlace::None) trigger.IsWaitNext = true;
    // Cleared so that the healing below counts only damage added from here on.
    if (trigger.DamageToHP > 0) bullet.TotalDamage = 0;
    const float power = bullet.Power;
    const float knockback = bullet.Knockback;
    const int clampDamage = bullet.ClampDamage;
    // Power and Force replace the bullet's values only when positive. ClampDamage also does so at
    // 0, so a negative value is what leaves the bullet's own in place.
    if (trigger.Power > 0) bullet.Power = trigger.Power;
    if (trigger.Force > 0) bullet.Knockback = trigger.Force;
    if (trigger.ClampDamage >= 0) bullet.ClampDamage = trigger.ClampDamage;
    trigger.IsActing = true;
    if (trigger.Tags) DoTags(bullet, trigger, target);
    // Recorded after the roll, frame and distance tests, so a refused attempt doesn't spend the
    // shared cooldown, and before the action, so a trigger with the same key that the action sets
    // off is already blocked.
    if (coolDown > 0 && world) world->GlobalCDTriggerTime[trigger.GlobalCDKey] = now;
    DoAction(bullet, trigger, target, area);
    trigger.IsActing = false;
    // The lent values end here. Whatever the action itself wrote to these three fields is
    // overwritten as well.
    bullet.Power = power;
    bullet.Knockback = knockback;
    bullet.ClampDamage = clampDamage;

    // The action may have destroyed the target, so it is checked again before triggers are
    // attached to it.
    target = Alive(target);
    if (trigger.AttachTriggerIds && target) target->AddEventTriggers(*trigger.AttachTriggerIds);
    // With DamageToHP at 0.1 and a TotalDamage of 200 the owner is healed by 20. The owner is
    // fetched only now because the action may have changed it.
    if (trigger.DamageToHP > 0 && bullet.TotalDamage >= 1) {
        if (Agent* owner = bullet.Hot().Owner.Get()) owner->OnHeal(trigger.DamageToHP * static_cast<float>(bullet.TotalDamage), false);
        bullet.TotalDamage = 0;
    }
    if (trigger.IsFlying) {
        if (Agent* holder = bullet.Holder.Get()) {
            holder->IsTriggeredFlying = true;
            holder->UpdateMoveType(true);
        }
    }
    return true;
}

void BulletEntity::DoAgentEventTrigger(BulletEntity& bullet, IBullet* fromBullet, BulletEventPlace place,
                                       BulletEventTrigger& trigger) {
    // A trigger marked IsBulletTrigger needs a bullet behind the event.
    if (!fromBullet && trigger.IsBulletTrigger) return;
    // Null for no bullet and for other kinds of IBullet; the equip rule is then not applied.
    auto* from = dynamic_cast<BulletEntity*>(fromBullet);
    if (from && from->IsEquipTrigger && !trigger.IsTakeEquipTrigger) return;
    if (!HasAny(place, trigger.triggerPlace)) return;
    // Time runs from the trigger's own StartTime and the area comes from its own Radius, not from
    // the bullet's start time and radius as in DoEventTriggers.
    const float elapse = GameWorld::GameTime - trigger.StartTime;
    const float area = trigger.Radius * OwnerAreaOf(bullet.Hot().Owner.Get());
    if (bullet.component_) {
        DoComponentEventTrigger(bullet, place, nullptr, elapse, area, trigger);
    } else {
        // No target is handed on, so the grade, troop and class filters are skipped and no
        // triggers get attached.
        DoEventTrigger(bullet, place, nullptr, elapse, area, trigger);
    }
}

// Attacker and damage are not used. As in DoEventTriggers, each trigger is held by a shared
// pointer and Data is tested on every round, because an action may end the bullet.
void BulletEntity::OnHurtHandler(Agent*, float, IBullet* from) {
    if (!hot_->Data) return;
    for (std::size_t i = 0; hot_->Data && i < hot_->Data->eventTriggers.size(); ++i) {
        std::shared_ptr<BulletEventTrigger> trigger = hot_->Data->eventTriggers[i];
        DoAgentEventTrigger(*this, from, BulletEventPlace::Hurt, *trigger);
    }
}

// Works like OnHurtHandler, but raises the Hit place.
void BulletEntity::OnHitHandler(Agent*, float, IBullet* from) {
    if (!hot_->Data) return;
    for (std::size_t i = 0; hot_->Data && i < hot_->Data->eventTriggers.size(); ++i) {
        std::shared_ptr<BulletEventTrigger> trigger = hot_->Data->eventTriggers[i];
        DoAgentEventTrigger(*this, from, BulletEventPlace::Hit, *trigger);
    }
}

}  // namespace Game::Weapon
