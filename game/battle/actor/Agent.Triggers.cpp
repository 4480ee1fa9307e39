// Event triggers, bullet buffs, radius checks and forced death of an actor. So far triggers are
// attached by id, run for the events of the actor's bullets and cleared, and bullet buffs are taken
// and refreshed; the reset, wait and buff places, the update triggers and the radius checks come
// with the actor's trigger handling.

#include <algorithm>

#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"

void Agent::AddEventTrigger(int triggerId) {
    if (!GameDataManager::BulletEventTriggerDict) return;
    auto found = GameDataManager::BulletEventTriggerDict->find(triggerId);
    if (found == GameDataManager::BulletEventTriggerDict->end() || !found->second) return;
    auto trigger = Game::Weapon::BulletEntity::ToEventTrigger(transform(), *found->second);
    trigger->StartTime = GameWorld::GameTime;
    eventTriggers.push_back(std::move(trigger));
}

void Agent::AddEventTriggers(const std::vector<int>& triggerIds) {
    for (int id : triggerIds) AddEventTrigger(id);
}

void Agent::ClearEventTriggers() {
    // Resetting may end bullets whose events reach this list: walk a moved-out copy.
    auto triggers = std::move(eventTriggers);
    eventTriggers.clear();
    for (const auto& trigger : triggers) trigger->Reset(this);
}

void Agent::DoBulletEventTriggers(Game::Weapon::BulletEntity& bullet, BulletEventPlace place, IDamageable* target,
                                  float elapse, float area, float) {
    auto listens = [](const Game::Weapon::SharedList<int>& ids, int id) {
        return !ids || ids->empty() || std::find(ids->begin(), ids->end(), id) != ids->end();
    };
    // By index: an action may attach further triggers to this actor.
    for (std::size_t i = 0; i < eventTriggers.size(); ++i) {
        std::shared_ptr<Game::Weapon::BulletEventTrigger> trigger = eventTriggers[i];
        if (trigger->triggerPlace == BulletEventPlace::Update) continue;
        if (!listens(trigger->WeaponIds, bullet.WeaponId) || !listens(trigger->BulletIds, bullet.BulletId())) continue;
        Game::Weapon::BulletEntity::DoEventTrigger(bullet, place, target, elapse, area, *trigger);
    }
    std::erase_if(eventTriggers, [](const auto& trigger) { return trigger->IsClearOnTriggered && trigger->isTriggered(); });
}

void Agent::OnBuff(const std::shared_ptr<BulletBuffData>& buff, Agent*, IBullet*) {
    if (!buff || !IsAliving()) return;
    if (buff->BuffType == BulletBuffType::Freeze && IsBoss()) return;
    std::vector<BulletBuffData>& running = buffDict[buff->BuffType];
    for (BulletBuffData& held : running) {
        if (held.IsSameOf(*buff)) {
            held.BuffElaspe = 0;
            held.BuffDuration = std::max(held.BuffDuration, buff->BuffDuration);
            return;
        }
    }
    running.push_back(*buff->Clone());
}

void Agent::DoUpdateEventTriggers() {}

void Agent::DoUpdateBuff() {}

// The bullet buffs' effects and the event triggers come with the trigger runtime; the buff manager's
// running buffs go now, so a pooled actor starts its next life without them.
void Agent::CleanBuffs() {
    buffDict.clear();
    ClearEventTriggers();
    ResetRadiusChecks();
    if (ActorBuffManager) ActorBuffManager->RemoveAllRunningBuffs();
}

void Agent::ResetRadiusChecks() {}
