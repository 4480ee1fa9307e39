// Enemy supply: the top-up around the hero, the elites, the spawn queue and its drainer, the field's
// force-clearing, and the accounting of deaths with the row's drop rewards.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/actor/IDamageable.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/data/GameDataManager.h"
#include "game/data/PropInfo.h"
#include "game/data/SkillGroup.h"
#include "game/data/StaticDatas.h"
#include "game/data/TroopInfo.h"

namespace {

bool Playing() { return MenuContext::GetState() == GameState::Playing; }

// An actor's front, where the fields a force-clear reads and writes sit. The clear waits mostly on
// the lines it misses, so the next actor's are fetched while the current one goes.
constexpr std::size_t kClearedActorBytes = 704;

void FetchForClear(const Agent* agent) {
    // The 704 bytes are fetched in 11 steps of 64, with intent to write; a prefetch is only a hint
    // and changes no result.
    const char* at = reinterpret_cast<const char*>(agent);
    for (std::size_t offset = 0; offset < kClearedActorBytes; offset += 64) __builtin_prefetch(at + offset, 1);
}

}  // namespace

// Gives a point on the circle of radius dist around the hero's feet, at their height; without a
// hero the circle lies round the origin. The direction is flattened first and normalized after,
// otherwise a steep draw would land closer than dist.
engine::Vector3 SurvivalSpawner::RingPosition(float dist) const {
    const Agent* player = Hero();
    const engine::Vector3 feet = player ? player->FeetPosition() : engine::Vector3::zero;
    engine::Vector3 dir = engine::Random::onUnitSphere();
    dir.y = 0;
    // A draw straight up or down has no ground direction: any direction will do.
    if (dir.sqrMagnitude() < 1e-8f) dir = engine::Vector3(1, 0, 0);
    return feet + dir.normalized() * dist;
}

// On false the position is left untouched and the caller falls back to the ring. On true the
// height comes from StaticDatas, not from the zone.
bool SurvivalSpawner::HopelessPosition(engine::Vector3& position) const {
    const GameWorld* world = GameWorld::Instance();
    if (!world || !world->MapGenerator) return false;
    const BoxZone zone = world->MapGenerator->GetPlayerZone();
    // Without a zone under the hero the ring stands in.
    if (!zone.IsValid()) return false;
    // Across the width but its outer 5 % on each side, in the band along the far edge.
    position = zone.GetRandomPoint(-0.45f, 0.45f, 0.4f, 0.5f);
    position.y = StaticDatas::HopelessGroundOffsetY;
    return true;
}

// Tops the field up to enemyCount with randomly drawn ids and queues each elite once. Nothing is
// placed here: the requests go through AddEnemyToWorldQueue, and PlaceQueued takes them later.
void SurvivalSpawner::SpawnKeepEnemyAmount(int enemyCount, const std::vector<int>& enemyIds, std::vector<int>& eliteIds,
                                           float dist, const BigMapInfo* mapInfo,
                                           const std::vector<int>& eliteSpawnPointIds) {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    const bool hopeless = mapInfo && mapInfo->Category == MapCategory::Hopeless;
    const auto place = [&](engine::Vector3& position) {
        if (!hopeless || !HopelessPosition(position)) position = RingPosition(dist);
    };
    const int live = static_cast<int>(world->currentAgentEnemies.size());
    if (!enemyIds.empty() && live < enemyCount) {
        // Waiting requests count as present, otherwise repeated calls would ask again for actors
        // not placed yet. With 30 wanted, 20 live and 6 queued, 4 are added; with 15 queued n is
        // -5 and the loop does not run.
        const int n = enemyCount - (live + static_cast<int>(waitoSpawnQueue.Count()));
        for (int i = 0; i < n; ++i) {
            const int id = enemyIds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemyIds.size())))];
            engine::Vector3 position;
            place(position);
            AddEnemyToWorldQueue(id, position, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                 EnemyGrade::Normal, engine::Vector3::zero, TroopMoveType::None, 0, 1, false, 0, {},
                                 false, false);
        }
    }
    for (std::size_t i = 0; i < eliteIds.size(); ++i) {
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::identity;
        bool anchored = false;
        // Elite i belongs to spawn point i. With three elites and two points the third is placed
        // like a normal enemy, as is one whose anchor is missing; hopeless maps ignore the points.
        if (!hopeless && i < eliteSpawnPointIds.size()) {
            const auto anchor = world->AnchorPointDicById.find(eliteSpawnPointIds[i]);
            if (anchor != world->AnchorPointDicById.end() && anchor->second) {
                position = anchor->second->position();
                rotation = anchor->second->rotation();
                anchored = true;
            }
        }
        if (!anchored) place(position);
        AddEnemyToWorldQueue(eliteIds[i], position, rotation, AgentUtils::GroupEnemyId, EnemyGrade::Elite,
                             engine::Vector3::zero, TroopMoveType::None, 0, 1, false, 0, {}, false, false);
    }
    // The caller's own list is emptied, so a second call does not queue the same elites again.
    eliteIds.clear();
}

// Only records the request. False means the queue was full and the actor will not come, so a
// caller that waits for its actors has to test the result.
bool SurvivalSpawner::AddEnemyToWorldQueue(int actorId, engine::Vector3 position, engine::Quaternion rotation,
                                           int groupId, EnemyGrade grade, engine::Vector3 target,
                                           TroopMoveType moveType, float life, float speedMul, bool isExtra,
                                           int uniqueId, AgentCustomData customData, bool isViewTips,
                                           bool isObserveActors, IDamageable* firstTarget) {
    if (waitoSpawnQueue.Count() >= SpawnLimits::kMaxQueued) {
        SpawnLimits::OnQueueFull();
        return false;
    }
    EnemySpawnQueueInfo info;
    info.ActorName = actorId;
    info.Position = position;
    info.Rotation = rotation;
    info.EnemyGrade = grade;
    info.TroopMoveType = moveType;
    info.Target = target;
    info.SpeedMul = speedMul;
    info.Life = life;
    info.IsExtra = isExtra;
    info.GroupId = groupId;
    info.UniqueId = uniqueId;
    info.IsViewTips = isViewTips;
    info.CustomData = customData;
    // The target is kept as a component and cast back in PlaceRequest, which checks whether it
    // still lives; a null target stays null.
    info.FirstTarget = dynamic_cast<engine::Component*>(firstTarget);
    info.IsObserveActors = isObserveActors;
    waitoSpawnQueue.Enqueue(std::move(info));
    return true;
}

// Spreads the placing over frames. The state is tested again after the wait because the battle may
// have left Playing meanwhile; the routine then ends and has to be started anew.
engine::Routine SurvivalSpawner::SpawnPlaceEnemies() {
    while (Playing()) {
        co_await engine::WaitForEndOfFrame();
        if (!Playing()) break;
        PlaceQueued(StaticDatas::SpawnEnemyPerWaiter);
    }
}

// A limit of 0 or less drains the whole queue. The result counts the requests taken, including
// those that failed: with 8 waiting and a limit of 5, two calls return 5 and then 3.
int SurvivalSpawner::PlaceQueued(int limit) {
    int placed = 0;
    while (!waitoSpawnQueue.Empty() && (limit <= 0 || placed < limit)) {
        const EnemySpawnQueueInfo request = waitoSpawnQueue.Dequeue();
        ++placed;
        // The request has already left the queue, so one that throws is logged and dropped, not
        // retried, and the loop goes on with the next.
        try {
            PlaceRequest(request);
        } catch (const std::exception& error) {
            engine::Debug::LogError("Spawn error:" + std::to_string(request.ActorName));
            engine::Debug::LogException(error);
        } catch (...) {
            engine::Debug::LogError("Spawn error:" + std::to_string(request.ActorName));
            engine::Debug::LogException("unknown exception");
        }
    }
    return placed;
}

Agent* SurvivalSpawner::PlaceRequest(const EnemySpawnQueueInfo& request) {
    EnemyGrade grade = request.EnemyGrade;
    // Only a defense map fills in a missing grade, from the troop's row. IsBoss is asked first, so
    // a troop marked both ways becomes a Boss. Elsewhere None goes through as it is.
    if (grade == EnemyGrade::None && currentMapInfo && currentMapInfo->IsDefenseMode && GameDataManager::TroopInfoDic) {
        const auto troop = GameDataManager::TroopInfoDic->find(request.ActorName);
        if (troop != GameDataManager::TroopInfoDic->end() && troop->second) {
            grade = troop->second->IsBoss ? EnemyGrade::Boss : troop->second->IsElite ? EnemyGrade::Elite : EnemyGrade::Normal;
        }
    }
    Agent* agent = GameWorld::AddAgentToWorld(request.ActorName, request.Position, request.Rotation, request.GroupId,
                                              grade, request.IsExtra, -1, request.UniqueId, request.CustomData);
    if (!agent) return nullptr;
    agent->SpeedMul = request.SpeedMul;
    agent->IsObserveActors = request.IsObserveActors;
    agent->_troopMoveType = request.TroopMoveType;
    IDamageable* first = dynamic_cast<IDamageable*>(request.FirstTarget.Get());
    // The first target may have died while the request waited, so it is judged now; failing that,
    // the actor is given the requested point.
    if (first && first->IsAliving()) {
        agent->SetFirstTarget(first);
    } else {
        agent->SetTarget(request.Target, 0);
    }
    agent->Life = request.Life;
    if (request.IsViewTips && GameWorld::links.ShowPropTip) GameWorld::links.ShowPropTip(agent);
    return agent;
}

void SurvivalSpawner::CleanEnemies() {
    const auto all = BatchPool<Agent>::All();
    for (auto at = all.begin(); at != all.end(); ++at) {
        Agent* agent = *at;
        // Only a look: the walk goes on from the list as this actor's clearing leaves it.
        if (auto next = at; ++next != all.end()) FetchForClear(*next);
        if (agent->IsAliving() && agent->IsEnemy()) agent->ForceDestroy();
    }
    // Cleared after the walk, so that requests still waiting do not bring actors onto the emptied
    // field; queued friends are dropped as well.
    waitoSpawnQueue.Clear();
}

// An ordinary death takes only the MoveAgent out of the crowd; the actor itself is removed in
// OnActorDestroy. A forced one removes both at once and returns before the kill count and the
// rewards.
void SurvivalSpawner::OnActorDied(Agent* actor, bool forceDestroy) {
    if (!engine::IsAlive(actor)) return;
    AgentManager* crowd = AgentManager::Instance();
    if (crowd) crowd->RemoveMoveAgent(actor->MoveAgent.get());
    if (forceDestroy) {
        if (crowd) crowd->RemoveAgent(actor);
        return;
    }
    if (!actor->IsPlayer() && !actor->IsFriend()) {
        ++PlayerKillCount;
        const EnemyGrade grade = actor->EnemyGrade;
        CountKill(grade);
        if (auto potential = PotentialEnemyCountByGrade.find(grade); potential != PotentialEnemyCountByGrade.end()) {
            potential->second -= 1;
        } else {
            PotentialEnemyCountByGrade[grade] = 0;
        }
        if (actor->IsBoss()) lastBossDeadPosition = actor->FeetPosition();
    }

    // The current row's rewards, whichever row spawned the actor; friends and the hero give theirs too.
    if (!currentAgentSpawnInfo || !actor->Info()) return;
    const auto rewards = currentAgentSpawnInfo->DropRewards.find(actor->Info()->Id);
    if (rewards == currentAgentSpawnInfo->DropRewards.end()) return;
    for (const SurvivalRewardInfo& reward : rewards->second) {
        const PropInfo* prop = nullptr;
        if (reward.Type == SurvivalRewardType::Prop && GameDataManager::PropInfoDict) {
            const auto found = GameDataManager::PropInfoDict->find(reward.Id);
            if (found != GameDataManager::PropInfoDict->end()) prop = found->second.get();
        }
        // A Prop reward whose id has no row goes the same way as the other reward types, through
        // DoGameReward if that is installed. A prop lands one BodyRadius ahead of the actor,
        // scattered by up to 0.5 along x and z.
        if (prop) {
            const engine::Vector3 at = actor->FeetPosition() + actor->Forward() * actor->BodyRadius +
                                       engine::Vector3(engine::Random::Range(-0.5f, 0.5f), 0,
                                                       engine::Random::Range(-0.5f, 0.5f));
            GameWorld::DoDropProp(at, *prop, prop->IsTipProp, nullptr);
        } else if (GameWorld::DoGameReward) {
            GameWorld::DoGameReward(reward, SkillGroup::Player);
        }
    }
}

void SurvivalSpawner::CountKill(EnemyGrade grade) {
    bool added = false;
    int& kills = spareKillCounts.Entry(PlayerKillCountByGrade, grade, &added);
    // A newly added entry is set to 1 outright, whatever value it came with; one already there
    // goes up by one.
    kills = added ? 1 : kills + 1;
}

void SurvivalSpawner::ResetKillCounts() {
    spareKillCounts.Keep(PlayerKillCountByGrade);
    // One for each grade a kill is counted under.
    constexpr std::size_t kGrades = 5;
    // Tops the spares up to five: 3 kept ones lead to 2 more. The test also keeps the unsigned
    // subtraction from wrapping when there are more than five.
    if (spareKillCounts.size() < kGrades) spareKillCounts.Make(kGrades - spareKillCounts.size());
}

void SurvivalSpawner::OnActorDestroy(Agent* actor) {
    AgentManager* crowd = AgentManager::Instance();
    if (crowd && engine::IsAlive(actor)) crowd->RemoveAgent(actor);
}

// Puts a revived actor back into the crowd, since its death took its MoveAgent out.
void SurvivalSpawner::OnActorRelive(Agent* actor) {
    AgentManager* crowd = AgentManager::Instance();
    if (crowd && engine::IsAlive(actor)) crowd->AddAgent(actor);
}
