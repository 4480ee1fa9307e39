/*
 * Keeps the battle's table of actors up to date and ties each actor to the agent that moves it.
 * AddAgent and RemoveAgent only fill queues; Update drains them through TakeInAndRemove before any
 * movement, then runs the frame of the mode that Init chose. In avoidance mode that frame sits
 * between completing the previous crowd step and scheduling the next. Init has to run before
 * Update does anything, and Release raises the destroyed flag, which turns later removals and
 * obstacle calls into no-ops until Init or Awake lowers it.
 */
#include "game/battle/movement/AgentManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/server/GameHelper.h"

namespace {

// Settings of an avoidance agent.
constexpr float kTimeHorizon = 5.0f;
// Used for friendly actors other than the player: they react to others only 0.25 ahead instead of
// 5, so they swerve later and stay closer together.
constexpr float kFriendTimeHorizon = 0.25f;
constexpr float kTimeHorizonObst = 2.5f;
constexpr float kObstacleMargin = 0.5f;
constexpr float kObstacleEdgeLength = 10.0f;

// Filters the add queue: yields nullptr for an entry emptied by a cancelled add and for an actor
// destroyed while it waited.
Agent* Live(const engine::Ref<Agent>& ref) {
    Agent* agent = ref.Get();
    return agent && !agent->IsDestroyed ? agent : nullptr;
}

}  // namespace

AgentManager* AgentManager::Instance() { return _instance.Get(); }

void AgentManager::Awake() {
    _instance = this;
    destroyed = false;
}

void AgentManager::OnDestroy() {
    Release();
    // Another manager may have woken since and taken the slot; clearing it unconditionally would
    // unregister that one.
    if (_instance.Get() == this) _instance.Reset();
}

void AgentManager::Init(bool navAgent) {
    // Has to come before isNavAgent is overwritten: Release reads the old mode to decide whether
    // there is a crowd to free. It also raises destroyed, which the next line lowers again. Actors
    // queued before a first Init are kept, since there is no bundle to release then.
    if (bundle) Release();
    destroyed = false;
    isNavAgent = navAgent;
    isObstacleChanged = false;
    stepScheduled = false;
    if (isNavAgent) {
        if (Agent* hero = GameWorld::CurrentPlayer.Get(); hero && hero->MoveAgent) {
            auto* nav = hero->GetComponent<CustomNavMeshAgent>();
            if (!nav) nav = hero->gameObject()->AddComponent<CustomNavMeshAgent>();
            hero->MoveAgent->NavAgent = nav;
            hero->MoveAgent->MoveAgentType = MoveAgentType::NavMesh;
            hero->MovementType = MovementType::Agent;
        }
        // The callback captures nothing, so it does not depend on this manager staying alive, and
        // it looks up the current world at each call.
        CustomNavMeshAgent::Init([] { return AgentManager::IsSuspended(); });
        return;
    }
    velocities = engine::NativeArray<engine::Vector3>(MaxAgentCount, engine::Allocator::Persistent);
    positions = engine::NativeArray<engine::Vector3>(MaxAgentCount, engine::Allocator::Persistent);
    radius = engine::NativeArray<float>(MaxAgentCount, engine::Allocator::Persistent);
    raycastCommands = engine::NativeArray<engine::RaycastCommand>(MaxAgentCount, engine::Allocator::TempJob);
    raycastHits = engine::NativeArray<engine::RaycastHit>(MaxAgentCount, engine::Allocator::TempJob);
    movementAgents.reserve(MaxAgentCount);
    // A frame removes at most every actor; the positions are by key, below the table's threshold.
    removedORCAAgents.reserve(MaxAgentCount);
    removedORCAAt.reserve(PNet::IntDictionary<engine::Ref<Agent>>::reuseThreshold);
    bundle = std::make_unique<engine::OrcaCrowd>();
    bundle->Reserve(MaxAgentCount);
}

void AgentManager::Release() {
    if (destroyed) return;
    destroyed = true;
    // Every handle lets go of its agent before the simulation goes, and the table empties, so that
    // a manager started again begins with none of the last battle's actors.
    for (const engine::Ref<Agent>& ref : dictAgents) {
        // Takes the plain reference rather than Live, so that actors already marked destroyed but
        // still reachable also give up their handle and index.
        Agent* agent = ref.Get();
        if (!agent || !agent->MoveAgent) continue;
        agent->MoveAgent->ORCAAgent = {};
        agent->ArrayIndex = -1;
    }
    dictAgents.Clear();
    ClearQueues();
    movementAgents.clear();
    stepScheduled = false;
    // Navigation mode allocates no lists and no crowd, so nothing below applies to it.
    if (isNavAgent || !bundle) return;
    velocities.Dispose();
    positions.Dispose();
    radius.Dispose();
    raycastCommands.Dispose();
    raycastHits.Dispose();
    bundle->CompleteStep();
    // Ends the life of the pointers AddObstacle handed out. A caller that still passes one to
    // RemoveObstacle is turned away by the destroyed check before the pointer is used.
    for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it) {
        bundle->RemoveObstacle(*it);
        bundle->ReleaseObstacle(*it);
    }
    obstacles.clear();
    bundle->ClearObstacles();
    bundle->Dispose();
    bundle.reset();
}

void AgentManager::AddAgent(Agent* agent) {
    if (!agent) {
        engine::Debug::LogWarning("AgentManager.AddAgent: no actor given");
        return;
    }
    // Queued once: a second add in the same frame would give the actor two slots.
    const engine::Ref<Agent> ref(agent);
    if (QueuedEntry(agent, ref)) return;
    // The slot is the position the entry is about to get: with two entries queued, this actor gets
    // slot 2. pendingAdds is kept apart from the list's size because cancelled entries stay in the
    // list: three adds and one cancel leave size 3 and a count of 2.
    agent->crowdQueueSlot_ = static_cast<int>(addedAgents.size());
    addedAgents.push_back(ref);
    ++pendingAdds;
}

engine::Ref<Agent>* AgentManager::QueuedEntry(Agent* agent, const engine::Ref<Agent>& ref) {
    // The slot can be stale, since ClearQueues empties the list without touching the actors. Hence
    // both the range check and the comparison: an actor holding slot 0 from an earlier frame finds
    // someone else's entry there, or none, and counts as not queued.
    const int slot = agent->crowdQueueSlot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= addedAgents.size()) return nullptr;
    engine::Ref<Agent>& entry = addedAgents[static_cast<std::size_t>(slot)];
    return entry == ref ? &entry : nullptr;
}

namespace {

// Files a removal under its index, replacing an earlier one of the same index.
template <class Value>
void QueueRemoval(std::vector<std::pair<int, Value>>& queue, std::vector<int>& at, int index, Value value) {
    if (index < 0) {
        // Not in the table; such entries are skipped when the queue is applied.
        for (auto& entry : queue) {
            if (entry.first == index) {
                entry.second = value;
                return;
            }
        }
        queue.emplace_back(index, value);
        return;
    }
    // `at` maps an index to its place in the queue, which avoids a search. If index 5 is the first
    // removal, `at` grows to 6 entries and at[5] becomes 0; a second removal of 5 then overwrites
    // the value in queue[0] and adds nothing.
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= at.size()) at.resize(slot + 1, -1);
    if (at[slot] >= 0) {
        queue[static_cast<std::size_t>(at[slot])].second = value;
        return;
    }
    at[slot] = static_cast<int>(queue.size());
    queue.emplace_back(index, value);
}

}  // namespace

bool AgentManager::RemoveAgent(Agent* agent) {
    if (destroyed || !agent) return false;
    // Cancels an add that has not been applied yet. The entry is emptied, not erased: erasing
    // would shift the later entries and break the slots their actors remember.
    if (engine::Ref<Agent>* queued = QueuedEntry(agent, engine::Ref<Agent>(agent))) {
        *queued = {};
        --pendingAdds;
        agent->crowdQueueSlot_ = -1;
        return false;
    }
    const int index = agent->ArrayIndex;
    MoveAgent* handle = agent->MoveAgent.get();
    if (handle && handle->MoveAgentType == MoveAgentType::ORCA) {
        // The queue takes over the crowd agent and the actor's handle is emptied, so the actor no
        // longer refers to an agent that is about to go.
        QueueRemoval(removedORCAAgents, removedORCAAt, index, handle->ORCAAgent);
        handle->ORCAAgent = {};
    } else {
        // Also taken by actors with no handle or with type None, such as buildings. Their nav
        // reference is empty, but the entry is still needed to remove their row from the table.
        QueueRemoval(removedNavAgents, removedNavAt, index,
                     handle ? handle->NavAgent : engine::Ref<CustomNavMeshAgent>());
    }
    return true;
}

void AgentManager::ClearQueues() {
    addedAgents.clear();
    pendingAdds = 0;
    // Resets just the positions the queues name, so the cost follows the number of removals and
    // not the size of the tables. This must precede clearing the lists, which hold those indices.
    for (const auto& [index, nav] : removedNavAgents) {
        if (index >= 0) removedNavAt[static_cast<std::size_t>(index)] = -1;
    }
    for (const auto& [index, orca] : removedORCAAgents) {
        if (index >= 0) removedORCAAt[static_cast<std::size_t>(index)] = -1;
    }
    removedNavAgents.clear();
    removedORCAAgents.clear();
}

void AgentManager::RemoveMoveAgent(MoveAgent* moveAgent) {
    if (destroyed || !moveAgent) return;
    if (moveAgent->MoveAgentType == MoveAgentType::ORCA) {
        RemoveORCAAgent(moveAgent->ORCAAgent);
        // With the handle emptied, a later RemoveAgent queues an empty agent, which
        // RemoveORCAAgent ignores; only the table row is left to remove.
        moveAgent->ORCAAgent = {};
    } else {
        RemoveNavAgent(moveAgent->NavAgent.Get());
    }
}

void AgentManager::RemoveORCAAgent(const engine::OrcaAgent& agent) {
    if (destroyed || !bundle || !agent) return;
    bundle->RemoveAgent(agent);
}

void AgentManager::RemoveNavAgent(CustomNavMeshAgent* agent) {
    if (destroyed || !agent) return;
    // The component is switched off but stays on its object, so TakeIn can find it again with
    // GetComponent if the actor returns.
    agent->SetIsAutoRecover(false);
    agent->SetEnabled(false);
}

engine::OrcaObstacle* AgentManager::AddObstacle(std::span<const engine::Vector3> points) {
    if (destroyed || !bundle) {
        // Only tiled maps call this, and they run in avoidance mode.
        engine::Debug::LogWarning("AgentManager.AddObstacle: no avoidance simulation; the obstacle is not added");
        return nullptr;
    }
    engine::OrcaObstacle* obstacle = bundle->AddObstacle(points, true, kObstacleEdgeLength);
    if (!obstacle) return nullptr;
    // Only marks the change; Update passes it to the crowd before the next step is scheduled.
    isObstacleChanged = true;
    obstacles.push_back(obstacle);
    return obstacle;
}

void AgentManager::RemoveObstacle(engine::OrcaObstacle* obstacle) {
    if (destroyed || !bundle || !obstacle) return;
    // An obstacle the crowd does not hold is left alone: it is neither cleared nor released here.
    if (!bundle->RemoveObstacle(obstacle)) return;
    std::erase(obstacles, obstacle);
    obstacle->Clear();
    bundle->ReleaseObstacle(obstacle);
    isObstacleChanged = true;
}

Agent* AgentManager::GetAgent(int sourceId) const {
    // An actor still waiting in the add queue is not found. One marked destroyed is still returned
    // while its reference resolves, so callers have to check that themselves.
    engine::Ref<Agent> ref;
    if (!dictAgents.TryGetValue(sourceId, ref)) return nullptr;
    return ref.Get();
}

bool AgentManager::IsSuspended() {
    GameWorld* world = GameWorld::Instance();
    // Without a world the battle counts as running, not suspended.
    return world && world->IsSuspended;
}

float AgentManager::GameDeltaTime() { return GameHelper::deltaTime(); }

float AgentManager::GameTime() { return engine::Time::time(); }

// ---- the frame ----

void AgentManager::Update() {
    // Not started yet (no Init): actors queued so far wait for it.
    if (destroyed || (!isNavAgent && !bundle)) return;
    // Runs before the suspension check, so spawns and removals still take effect while the battle
    // is suspended.
    TakeInAndRemove();
    if (IsSuspended() || dictAgents.Amount == 0) return;
    if (isNavAgent) {
        NavigationFrame();
        return;
    }
    if (!bundle) return;
    // The previous step has to be finished before AvoidanceFrame, where the actors follow the
    // crowd's result.
    bundle->CompleteStep();
    AvoidanceFrame();
    if (bundle->obstacleCount() > 0) {
        // Passed on every frame while obstacles exist, so the mark is true for the step after a
        // change and false again for the one after that.
        bundle->SetObstaclesDirty(isObstacleChanged);
        isObstacleChanged = false;
    } else if (isObstacleChanged) {
        // The last obstacle went: the step must forget its edges too.
        bundle->SetObstaclesDirty(true);
        isObstacleChanged = false;
    }
    // Scheduled last, so the step works with the velocities and obstacles set during this frame.
    bundle->ScheduleStep(GameHelper::deltaTime());
}

void AgentManager::TakeInAndRemove() {
    for (std::size_t i = 0, queued = addedAgents.size(); i < queued; ++i) {
        if (Agent* agent = Live(addedAgents[i])) TakeIn(agent);
    }
    for (const auto& [index, nav] : removedNavAgents) {
        // A negative index means the actor was never filed, so there is no row to remove.
        if (index < 0) continue;
        dictAgents.Remove(index);
        RemoveNavAgent(nav.Get());
    }
    for (const auto& [index, orca] : removedORCAAgents) {
        if (index < 0) continue;
        dictAgents.Remove(index);
        RemoveORCAAgent(orca);
    }
    ClearQueues();
}

void AgentManager::TakeIn(Agent* agent) {
    // An actor still in the table (one that revives before it is destroyed) keeps its slot, so that
    // it is never visited twice a frame.
    engine::Ref<Agent> filed;
    // ArrayIndex alone proves nothing: a removed actor keeps its old number, and the table may
    // since have given that key to another. If actor A still carries 7 but row 7 holds B, the
    // comparison fails and A gets a new key.
    if (dictAgents.TryGetValue(agent->ArrayIndex, filed) && filed.Get() == agent) {
        // keeps agent->ArrayIndex
    } else {
        agent->ArrayIndex = dictAgents.Add(engine::Ref<Agent>(agent));
    }
    if (!agent->MoveAgent) agent->MoveAgent = std::make_shared<::MoveAgent>();
    MoveAgent& handle = *agent->MoveAgent;
    if (isNavAgent) {
        if (agent->IsBuilding()) {
            // Buildings are filed in the table but get no navigation agent in this mode.
            handle.MoveAgentType = MoveAgentType::None;
            handle.NavAgent.Reset();
        } else {
            auto* nav = agent->GetComponent<CustomNavMeshAgent>();
            if (!nav) nav = agent->gameObject()->AddComponent<CustomNavMeshAgent>();
            // The visible object needs no engine agent of its own: its twin plans and steers.
            nav->SetDuplicateAgent(false);
            nav->SetRadius(agent->BodyRadius);
            nav->SetBlockAfterDuration(false);
            nav->SetUnblockAfterDuration(false);
            nav->SetUnblockAtSpeed(false);
            nav->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::LowQuality);
            nav->SetIsAutoRecover(true);
            agent->IsIgnoreKnockback = true;
            handle.NavAgent = nav;
            handle.MoveAgentType = MoveAgentType::NavMesh;
        }
    } else {
        // An actor taken in again may still own a crowd agent. Without this the crowd would keep
        // the old one as well, and others would go on avoiding it.
        if (handle.ORCAAgent) bundle->RemoveAgent(handle.ORCAAgent);
        Agent* hero = GameWorld::CurrentPlayer.Get();
        const bool follower = agent->IsFriend() && !agent->IsPlayer();
        const ::TroopMoveType moveType = agent->TroopMoveType();
        const bool unpadded = moveType == ::TroopMoveType::Fly || moveType == ::TroopMoveType::Target;
        engine::OrcaAgent orca = bundle->AddAgent(agent->transform()->position());
        // Followers are capped at the hero's speed rather than their own; without a hero they fall
        // back on their own.
        orca.SetMaxSpeed(follower && hero ? hero->Speed() : agent->Speed());
        orca.SetRadius(agent->BodyRadius);
        // The extra margin applies to static obstacles only. A body radius of 0.5 becomes 1.0
        // against them, while Fly and Target movers keep 0.5.
        orca.SetRadiusObst(unpadded ? agent->BodyRadius : agent->BodyRadius + kObstacleMargin);
        orca.SetTimeHorizon(follower ? kFriendTimeHorizon : kTimeHorizon);
        orca.SetTimeHorizonObst(kTimeHorizonObst);
        orca.SetNeighbourDist(agent->BodyRadius);
        orca.SetNavigationEnabled(false);
        handle.ORCAAgent = orca;
        handle.MoveAgentType = MoveAgentType::ORCA;
        if (agent->IsObserveActors) {
            if (auto* nav = agent->GetComponent<CustomNavMeshAgent>()) nav->SetEnabled(false);
        }
    }
    // Comes after the handle is set up in either mode. Actors that are restricted, have no speed
    // or fly are left out.
    if (!agent->IsMoveRestricted() && agent->Speed() > 0 && agent->TroopMoveType() != ::TroopMoveType::Fly) {
        agent->ToNavigation(false);
    }
}
