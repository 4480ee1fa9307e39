// The resource effects of bullet triggers: copying a resource block to its holder, summoning from
// wood, and the produced items they make.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shake.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/flow/BlocksHandler.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/BatchPool.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/defense/DefenseSystem.h"

namespace {

// Null stands for an unloaded table as well as an absent id, so callers need one test. The shared
// pointer keeps the row alive while they use it.
std::shared_ptr<PropInfo> PropRow(int id) {
    if (!GameDataManager::PropInfoDict) return nullptr;
    const auto found = GameDataManager::PropInfoDict->find(id);
    return found == GameDataManager::PropInfoDict->end() ? nullptr : found->second;
}

// The text is cut at 95 characters plus the terminator, so very large coordinates shorten the
// message instead of overrunning the buffer.
std::string Describe(engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

}  // namespace

// A dead building yields nothing, and neither does a reward type other than Coin or Prop. A dead
// hero doesn't stop the drop itself, only the pick that would follow it at once.
void SpawnEventSystem::SpawnResource(Agent* building, const SurvivalRewardInfo& reward, bool sendPickTriggers) {
    if (!engine::IsAlive(building)) return;
    Agent* hero = GameWorld::CurrentPlayer.Get();
    if (reward.Type == SurvivalRewardType::Coin) {
        const std::shared_ptr<PropInfo> bag = PropRow(CoinBagPropId);
        if (!bag) return;
        // The row is shared by every user of the prop table, so the coin amount goes into a copy.
        // Written to the row itself, it would change later bags too.
        PropInfo worth = bag->Clone();
        // A row without parameters gets a single slot, because the amount is written to index 0
        // next.
        if (!worth.Params || worth.Params->empty()) worth.Params.emplace(1, 0);
        (*worth.Params)[0] = reward.Count;
        SurvivalPropBase* dropped = GameWorld::DoDropProp(building->BodyPosition(), worth, false, nullptr);
        if (dropped && engine::IsAlive(hero)) dropped->DoPick(hero, CoinPickTarget());
        return;
    }
    if (reward.Type != SurvivalRewardType::Prop) return;
    const std::shared_ptr<PropInfo> row = PropRow(reward.Id);
    if (!row) return;
    const engine::Vector3 jitter(engine::Random::Range(-0.5f, 0.5f), 0, engine::Random::Range(-0.5f, 0.5f));
    // The drop lands at the building's front edge, shifted by up to half a unit on x and z. With
    // radius 2 at the origin, facing +z, z falls between 1.5 and 2.5 and x between -0.5 and 0.5.
    const engine::Vector3 at = building->BodyPosition() + building->Forward() * building->BodyRadius + jitter;
    SurvivalPropBase* dropped = GameWorld::DoDropProp(at, *row, false, nullptr);
    // Piles of the resource machines come with the defense buildings; until then the hero takes it.
    if (dropped && row->Action == PropAction::Blocks && engine::IsAlive(hero)) {
        dropped->DoPickResource(hero, nullptr, sendPickTriggers);
    }
}

// A null target and a target that is no prop fail the same cast and leave by the same test. The
// holder is passed on unchecked because SpawnResource tests it first, and the false it gets is
// handed to DoPickResource as sendPickTriggers.
void SpawnEventSystem::DoPickCount(Agent* holder, const std::vector<int>* values, IDamageable* target) {
    const auto* prop = dynamic_cast<SurvivalPropBase*>(target);
    if (!prop || !prop->Info || !values || values->empty() || (*values)[0] <= 0) return;
    if (prop->Info->Action != PropAction::Blocks) return;
    SurvivalRewardInfo reward;
    reward.Type = SurvivalRewardType::Prop;
    reward.Id = prop->Info->Id;
    reward.Count = (*values)[0];
    SpawnResource(holder, reward, false);
}

// The three values are the actor id, the most to summon in one call and the cap on cachedAgents.
// With {id, 3, 5} and four agents cached, n is min(3, 5 - 4) = 1. The cap counts entries,
// including those whose agent is gone, since nothing is pruned here.
void SpawnEventSystem::DoSummonFromResource(Agent* holder, const std::vector<int>* values,
                                            std::vector<engine::Ref<Agent>>& cachedAgents) {
    if (!engine::IsAlive(holder) || !values || values->size() < 3) return;
    const int actorId = (*values)[0];
    const int n = std::min((*values)[1], (*values)[2] - static_cast<int>(cachedAgents.size()));
    if (n < 1) return;
    // Blocks are used up first and trees only fill what is left: with n = 3 and two wood blocks,
    // one tree is taken. Both walks stop as soon as n is reached.
    std::vector<BlocksHandler*> blocks;
    for (BlocksHandler* block : BatchPool<BlocksHandler>::All()) {
        if (static_cast<int>(blocks.size()) >= n) break;
        if (block->IsAliving() && block->Info && block->Info->Id == DefenseSystem::DefenseWoodPropId) blocks.push_back(block);
    }
    std::vector<Unit*> trees;
    for (Unit* unit : BatchPool<Unit>::All()) {
        if (static_cast<int>(blocks.size() + trees.size()) >= n) break;
        if (unit->IsAliving() && unit->ClassId() == DefenseSystem::TreeUnitId) trees.push_back(unit);
    }
    const int total = std::min(n, static_cast<int>(blocks.size() + trees.size()));
    if (total < 1) {
        engine::Debug::LogWarning("No wood resources available for summoning");
        return;
    }
    const int group = holder->GroupId;
    // Only an agent that was really made is listed, so a failed spawn takes up no room under the
    // cap.
    auto summon = [&](engine::Vector3 at) {
        if (Agent* made = SpawnEnemyAtPosition(actorId, at, engine::Quaternion::identity, group)) {
            cachedAgents.emplace_back(made);
        }
    };
    const int fromBlocks = std::min(total, static_cast<int>(blocks.size()));
    // Positions first: removing a block or tree changes the pools walked above.
    std::vector<engine::Vector3> blockPlaces, treePlaces;
    for (int i = 0; i < fromBlocks; ++i) blockPlaces.push_back(blocks[static_cast<std::size_t>(i)]->transform()->position());
    for (int i = 0; i < total - fromBlocks; ++i) treePlaces.push_back(trees[static_cast<std::size_t>(i)]->transform()->position());
    // The removals work from the collected pointers and copied positions, not from the pools. Each
    // pointer is used for the last time here, before the summon at its old place.
    for (int i = 0; i < fromBlocks; ++i) {
        blocks[static_cast<std::size_t>(i)]->ForceDestroy();
        summon(blockPlaces[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < total - fromBlocks; ++i) {
        trees[static_cast<std::size_t>(i)]->ForceDespawn();
        summon(treePlaces[static_cast<std::size_t>(i)]);
    }
}

// Returns null both when the world makes no actor and when something throws. Exceptions are caught
// and logged here, so one failed summon doesn't break off the loop in DoSummonFromResource.
Agent* SpawnEventSystem::SpawnEnemyAtPosition(int actorId, engine::Vector3 position, engine::Quaternion rotation,
                                              int groupId) {
    try {
        Agent* actor = GameWorld::AddAgentToWorld(actorId, position, rotation, groupId, EnemyGrade::Normal, false, -1,
                                                  AgentUtils::NextUniqueId(), AgentCustomData(1, 1));
        if (!actor) return nullptr;
        GameWorld::SpawnEffect(Texts::DefenseUnlockableEffectPath, position, engine::Quaternion::identity, 2);
        engine::Transform* body = actor->transform();
        // The actor starts two units below its place and rises to it in 0.8 seconds, then shakes
        // briefly.
        body->SetPosition(position + engine::Vector3::down * 2);
        const engine::Ref<engine::Transform> held(body);
        // The move runs in local space, so the target is converted through the parent; without a
        // parent, local and world positions are the same. The callback holds a Ref instead of the
        // bare pointer because the transform may be gone when it fires.
        engine::Sequence()
            .AppendLocalMove(body, body->parent() ? body->parent()->InverseTransformPoint(position) : position, 0.8f,
                             engine::Ease::OutQuad)
            .AppendCallback([held] {
                if (engine::Transform* t = held.Get()) engine::Shake::LocalPosition(t, {0.2f, 0.1f, 0.2f}, 0.3f, {}, 20, true);
            })
            .SetLink(actor->gameObject())
            .Play();
        engine::Debug::Log("Enemy spawned at position " + Describe(position));
        return actor;
    } catch (const std::exception& error) {
        engine::Debug::LogError("Failed to spawn enemy at position " + Describe(position) + ": " + error.what());
        return nullptr;
    }
}

void SpawnEventSystem::RefreshResourcePrices() {
    const GameWorld* world = GameWorld::Instance();
    // Without a world the discount goes back to 0, so a value from an earlier battle doesn't
    // linger after a refresh.
    BuildingMakeDiscount = world ? world->SkillProperty.BuildingDiscount : 0.0f;
    // The defense level's buyers read BuildingMakeDiscount when they price; none is placed yet.
}
