// What the hero's props do to the enemies around it, and the contact damage of enemies that touch it.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

namespace {

// Contact closer than this hurts the hero.
constexpr float kTouchGap = 0.2f;

bool IsLivingEnemy(const Agent* agent) { return engine::IsAlive(agent) && agent->IsAliving() && agent->IsEnemy(); }

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void GameWorld::CollectAreaTargets(float radius) {
    _areaTargets.clear();
    if (radius > 0) {
        Agent* hero = CurrentPlayer.Get();
        if (!engine::IsAlive(hero)) return;
        // The shared query list lives only until the next query, and a hurt enemy may run one: the
        // targets are taken out of it first.
        const std::vector<Agent*>* found =
            AgentUtils::FindTargetsWithinSphere(hero->FeetPosition(), radius, GameHelper::ActorLayerMask, -1, 0);
        if (!found) return;
        for (Agent* agent : *found) {
            if (IsLivingEnemy(agent)) _areaTargets.emplace_back(agent);
        }
        return;
    }
    for (Agent* agent : BatchPool<Agent>::All()) {
        if (IsLivingEnemy(agent)) _areaTargets.emplace_back(agent);
    }
}

void GameWorld::DoPlayerDamage(float radius, float damage, bool isDrop) {
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) hero = nullptr;
    CollectAreaTargets(radius);
    for (const engine::Ref<Agent>& target : _areaTargets) {
        Agent* enemy = target.Get();
        // An earlier hit of the same blast may have ended it.
        if (!IsLivingEnemy(enemy)) continue;
        enemy->OnHurt(hero, damage, enemy->BodyPosition(), -enemy->Forward(), isDrop, true);
    }
    _areaTargets.clear();
}

void GameWorld::DoPlayerFreeze(float radius, float duration) {
    if (duration <= 0 || !GameDataManager::BuffDatasDict) return;
    const auto found = GameDataManager::BuffDatasDict->find(BulletBuffType::Freeze);
    if (found == GameDataManager::BuffDatasDict->end() || !found->second) return;
    // The record gives the freeze its effect and figures, the prop its length; the actors' own buff
    // update holds them and lets them go.
    const std::shared_ptr<BulletBuffData> freeze = found->second->Clone();
    freeze->BuffDuration = duration;
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) hero = nullptr;
    CollectAreaTargets(radius);
    for (const engine::Ref<Agent>& target : _areaTargets) {
        Agent* enemy = target.Get();
        if (IsLivingEnemy(enemy)) enemy->OnBuff(freeze, hero, nullptr);
    }
    _areaTargets.clear();
}

void GameWorld::DoUpdateAgentsDamageToPlayer(const AgentRegistry& attackers, float recycleRadius) {
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) return;
    const bool hopeless = MenuContext::IsPresent() && MenuContext::Category() == MapCategory::Hopeless;
    engine::BoxCollider* line = hopeless ? DefensiveLineCollider.Get() : nullptr;
    // A hopeless map without its line has nothing to be touched or passed.
    if (hopeless && (!line || !DefensiveLine)) return;

    _recycled.clear();
    for (const auto& [id, ref] : attackers) {
        Agent* attacker = ref.Get();
        if (!engine::IsAlive(attacker) || attacker->IsMoveRestricted() || attacker->IsSpawning() ||
            !attacker->IsAliving()) {
            continue;
        }
        const engine::Vector3 feet = attacker->FeetPosition();
        engine::Vector3 v;
        bool touches = false;
        bool recycle = false;
        if (hopeless) {
            v = Flat(line->ClosestPoint(feet) - feet);
            const float d = v.magnitude();
            touches = d - attacker->BodyRadius < kTouchGap;
            if (!touches && !attacker->IsBoss()) {
                const engine::Vector3 fromLine = feet - DefensiveLine->position();
                recycle = d >= recycleRadius && !attacker->IsElite() &&
                          engine::Vector3::Dot(fromLine, DefensiveLine->forward()) < 0;
            }
        } else {
            v = Flat(hero->FeetPosition() - feet);
            const float d = v.magnitude();
            touches = d - attacker->BodyRadius - hero->BodyRadius < kTouchGap;
            recycle = !touches && d >= recycleRadius && !attacker->IsBoss() && !attacker->IsElite();
        }
        if (touches) {
            const float power = attacker->StatsInfo ? attacker->StatsInfo->power : 1.0f;
            const int taken = hero->OnHurt(attacker, attacker->Attack() * power, hero->BodyPosition(), v.normalized(),
                                           false, true);
            if (taken > 0) hero->SetDangerDuration(0.2f);
        } else if (recycle) {
            _recycled.emplace_back(attacker);
        }
    }
    // Destroying changes the registries the attackers may come from: after the visit.
    for (const engine::Ref<Agent>& attacker : _recycled) {
        if (attacker) attacker->ForceDestroy();
    }
    _recycled.clear();
}
