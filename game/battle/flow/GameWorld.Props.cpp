// What the hero's props do to the enemies around it.

#include <algorithm>
#include <vector>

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
    // A freeze bullet buff: the actors' own buff update holds them and lets them go. Until the battle
    // props bring the freeze buff record, the prop's duration makes the buff.
    auto freeze = std::make_shared<BulletBuffData>();
    freeze->BuffType = BulletBuffType::Freeze;
    freeze->BuffDuration = duration;
    Agent* hero = CurrentPlayer.Get();
    for (const engine::Ref<Agent>& enemy : EnemiesAroundHero(radius)) {
        if (enemy) enemy->OnBuff(freeze, hero, nullptr);
    }
}
