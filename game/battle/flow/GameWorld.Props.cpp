// What the hero's props do to the enemies around it.

#include <algorithm>
#include <vector>

#include "engine/object/Time.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/server/GameHelper.h"

namespace {

// The living enemies of the hero whose bodies lie within the radius of its feet. A copy: hurting
// them may run other queries over the shared list.
std::vector<engine::Ref<Agent>> EnemiesAroundHero(float radius) {
    std::vector<engine::Ref<Agent>> enemies;
    Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!hero) return enemies;
    const std::vector<Agent*>* found = AgentUtils::FindTargetsWithinSphere(
        hero->FeetPosition(), radius, 1 << GameHelper::ActorLayer, hero->GroupId, 0);
    if (!found) return enemies;
    for (Agent* agent : *found) {
        if (agent->IsAliving() && AgentUtils::IsEnemyOf(*hero, agent)) enemies.emplace_back(agent);
    }
    return enemies;
}

}  // namespace

void GameWorld::DoPlayerDamage(float radius, float damage, bool isDrop) {
    Agent* hero = CurrentPlayer.Get();
    for (const engine::Ref<Agent>& enemy : EnemiesAroundHero(radius)) {
        if (!enemy || !enemy->IsAliving()) continue;
        enemy->OnHurt(hero, damage, enemy->BodyPosition(), engine::Vector3::zero, isDrop, true);
    }
}

void GameWorld::DoPlayerFreeze(float radius, float duration) {
    if (duration <= 0) return;
    std::vector<engine::Ref<Agent>> frozen = EnemiesAroundHero(radius);
    const float until = engine::Time::time() + duration;
    for (const engine::Ref<Agent>& enemy : frozen) {
        float& release = _freezeUntil[enemy.id()];
        release = std::max(release, until);
        enemy->freezeDuration = release - engine::Time::time();
        enemy->ToFreeze(true);
    }
    if (!frozen.empty()) StartRoutine(ReleaseFreeze(std::move(frozen), duration));
}

engine::Routine GameWorld::ReleaseFreeze(std::vector<engine::Ref<Agent>> frozen, float duration) {
    co_await engine::WaitForSeconds(duration);
    const float now = engine::Time::time();
    for (const engine::Ref<Agent>& enemy : frozen) {
        const auto found = _freezeUntil.find(enemy.id());
        // A later, longer freeze releases it itself.
        if (found == _freezeUntil.end() || found->second > now + 1e-4f) continue;
        _freezeUntil.erase(found);
        if (!enemy || enemy->freezeDuration <= 0) continue;
        enemy->freezeDuration = 0;
        if (enemy->IsAliving()) enemy->ToNavigation(false);
    }
}
