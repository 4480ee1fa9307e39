/*
 * Keeps one navigation world per runtime and advances it once a frame. Obstacles queue cuts in the
 * tile caches, the caches rebuild the touched tiles, and then agents pass their transforms to the
 * crowds, the crowds step, and the results go back to the transforms. Agents and obstacles are
 * held as plain pointers that the world does not own, so they must call Leave before they die.
 * Each agent's surface_ and slot_ mirror its place in a crowd, and each obstacle's refs_ and
 * meshIds_ mirror its cuts; both have to be cleared whenever a surface goes.
 */
#include "engine/navigation/detour/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

// Host id of the per-frame routine; no script has a negative instance id.
constexpr int kUpdateHostId = -'N';
// Tile rebuilds per frame at most, so that a burst of obstacles spreads over frames.
constexpr int kMaxTileUpdatesPerFrame = 64;
// A jump of the transform longer than this is a teleport, not a walk along the mesh.
constexpr float kMaxWalkJump = 2.0f;

// The pointer is weak so that this list does not keep a world alive; the routine's shared pointer
// does.
struct WorldEntry {
    Runtime* runtime;
    std::weak_ptr<NavWorld> world;
};

std::vector<WorldEntry>& Worlds() {
    static std::vector<WorldEntry> worlds;
    return worlds;
}

// The routine owns the world: the runtime's teardown ends routines after its objects are gone.
Routine UpdateLoop(std::shared_ptr<NavWorld> world, Runtime* runtime) {
    for (;;) {
        co_await WaitForNextFrame{};
        world->Update(runtime->time().deltaTime);
    }
}

float HorizontalDistanceSqr(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// Agents and obstacles may outlive the world, so their links are cut here. Nothing is removed from
// the crowds or caches one by one, as those go with surfaces_ right after this body.
NavWorld::~NavWorld() {
    for (NavMeshAgent* agent : agents_) {
        agent->surface_ = nullptr;
        agent->slot_ = -1;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->carved_ = false;
        obstacle->refCount_ = 0;
    }
}

std::shared_ptr<NavWorld> NavWorld::For(Runtime* runtime) {
    if (!runtime || runtime->state().tearingDown) return nullptr;
    auto& worlds = Worlds();
    // Expired entries have to go first: a match on one would return null from lock() instead of
    // leading to a new world.
    std::erase_if(worlds, [](const WorldEntry& entry) { return entry.world.expired(); });
    for (const WorldEntry& entry : worlds) {
        if (entry.runtime == runtime) return entry.world.lock();
    }
    auto world = std::make_shared<NavWorld>();
    worlds.push_back({runtime, world});
    runtime->routines().Start(UpdateLoop(world, runtime), kUpdateHostId);
    return world;
}

// The returned pointer is borrowed. The temporary shared pointer is gone on return, and the update
// routine's own copy keeps the world alive.
NavWorld* NavWorld::Current() { return For(Runtime::Current()).get(); }

// Meshes

int NavWorld::Add(std::unique_ptr<NavMeshData> data) {
    if (!data) return 0;
    const int agentType = data->settings().agentTypeID;
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        // There is one surface per agent type, so a new mesh replaces the old one of its type.
        if (surfaces_[i]->agentTypeID() == agentType) {
            DropSurface(i);
            break;
        }
    }
    auto surface = std::make_unique<NavSurface>(nextId_++, std::move(data));
    if (!surface->query || !surface->crowd) {
        Debug::LogError("Navigation: could not set up queries on the mesh of agent type " + std::to_string(agentType));
        return 0;
    }
    const int id = surface->id;
    surfaces_.push_back(std::move(surface));
    // Agents that joined before the mesh came, or lost their old one just above, get their place
    // now.
    for (NavMeshAgent* agent : agents_) {
        if (agent->agentTypeID_ == agentType) Place(*agent);
    }
    // Existing cuts are known only to the meshes they were made in, so every obstacle is cut
    // afresh to reach the new one.
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->dirty_ = true;
    return id;
}

void NavWorld::DropSurface(std::size_t index) {
    NavSurface* surface = surfaces_[index].get();
    // The slots are not handed back to the crowd, because the crowd is destroyed with the surface
    // below. Clearing the links first keeps agents from pointing at freed memory.
    for (NavMeshAgent* agent : agents_) {
        if (agent->surface_ == surface) {
            agent->surface_ = nullptr;
            agent->slot_ = -1;
        }
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        for (int i = 0; i < obstacle->refCount_; ++i) {
            if (obstacle->meshIds_[static_cast<std::size_t>(i)] == surface->id) obstacle->dirty_ = true;
        }
    }
    surfaces_.erase(surfaces_.begin() + static_cast<long>(index));
}

bool NavWorld::Remove(int id) {
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        if (surfaces_[i]->id == id) {
            DropSurface(i);
            return true;
        }
    }
    return false;
}

void NavWorld::RemoveAll() {
    while (!surfaces_.empty()) DropSurface(surfaces_.size() - 1);
}

NavSurface* NavWorld::Surface(int agentTypeID) {
    for (auto& surface : surfaces_) {
        if (surface->agentTypeID() == agentTypeID) return surface.get();
    }
    return nullptr;
}

// Agents

void NavWorld::Join(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    Place(agent);
}

void NavWorld::Leave(NavMeshAgent& agent) {
    Unplace(agent);
    std::erase(agents_, &agent);
}

// Builds the crowd's settings from the agent's current fields. It may claim a filter slot on the
// agent's surface, so surface_ should be set before the call.
dtCrowdAgentParams NavWorld::Params(NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius_;
    params.height = agent.height_;
    params.maxAcceleration = agent.acceleration_;
    // Zero speed holds the agent without dropping its target, so it can go on later. SyncAgentOut
    // applies the same rule each frame.
    params.maxSpeed = agent.braking_ || agent.isStopped ? 0.0f : agent.speed_;
    params.collisionQueryRange = agent.radius_ * 12.0f;
    params.pathOptimizationRange = agent.radius_ * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    const int quality = static_cast<int>(agent.avoidance_);
    if (quality > 0) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Quality 0 means no avoidance; 1 to 4 map to the avoidance sets 0 to 3 that the surface
        // filled in, and higher values are held at 3.
        params.obstacleAvoidanceType = static_cast<unsigned char>(std::min(quality, 4) - 1);
    }
    params.queryFilterType = agent.surface_ ? agent.surface_->FilterSlot(agent.areaMask_) : 0;
    params.userData = &agent;
    return params;
}

void NavWorld::Place(NavMeshAgent& agent) {
    Unplace(agent);
    NavSurface* surface = Surface(agent.agentTypeID_);
    const std::string& name = agent.gameObject()->name;
    if (!surface) {
        Debug::LogWarning("Failed to create agent '" + name + "': there is no navigation mesh for agent type " +
                          std::to_string(agent.agentTypeID_));
        return;
    }
    // Set before Params is called, which picks the filter slot from it; the failure path below
    // takes it back.
    agent.surface_ = surface;
    // The crowd works with the point on the mesh, the transform with that point plus baseOffset_.
    // With an offset of 1, a transform at height 3 stands for a mesh point at height 2.
    const Vector3 at = agent.transform()->position() - Vector3(0, agent.baseOffset_, 0);
    const dtCrowdAgentParams params = Params(agent);
    const int slot = surface->crowd->addAgent(ToDetour(at), &params);
    if (slot < 0) {
        Debug::LogWarning("Failed to create agent '" + name + "': the crowd of agent type " +
                          std::to_string(agent.agentTypeID_) + " is full");
        agent.surface_ = nullptr;
        return;
    }
    dtCrowdAgent* crowdAgent = surface->crowd->getEditableAgent(slot);
    // An agent off the mesh still keeps its slot, so SyncAgentIn can bring it to life once its
    // transform moves near the mesh.
    if (crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
        Debug::LogWarning("Failed to create agent '" + name + "': it is not close enough to the navigation mesh");
    }
    surface->agents[static_cast<std::size_t>(slot)] = &agent;
    agent.slot_ = slot;
    agent.placed_ = agent.transform()->position();
    // The new crowd agent starts without a target, so a remembered destination is requested again.
    // This needs surface_ and slot_ in place.
    if (agent.hasDestination_) agent.SetDestination(agent.destination_);
}

void NavWorld::Unplace(NavMeshAgent& agent) {
    if (agent.surface_ && agent.slot_ >= 0) {
        agent.surface_->crowd->removeAgent(agent.slot_);
        agent.surface_->agents[static_cast<std::size_t>(agent.slot_)] = nullptr;
    }
    agent.surface_ = nullptr;
    agent.slot_ = -1;
}

// The result points into the crowd's own storage and must not be kept past Unplace or the loss of
// the surface.
dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent& agent) const {
    if (!agent.surface_ || agent.slot_ < 0) return nullptr;
    dtCrowdAgent* crowdAgent = agent.surface_->crowd->getEditableAgent(agent.slot_);
    return crowdAgent && crowdAgent->active ? crowdAgent : nullptr;
}

// A transform moved from outside takes the agent with it: along the mesh for a step, by a fresh
// placement for a jump.
void NavWorld::SyncAgentIn(NavMeshAgent& agent) {
    dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent) return;
    const Vector3 now = agent.transform()->position();
    // placed_ is the position this code last saw or wrote, so a difference means that something
    // else moved the transform.
    if (now == agent.placed_) return;
    const Vector3 want = now - Vector3(0, agent.baseOffset_, 0);
    NavSurface& surface = *agent.surface_;
    const dtQueryFilter* filter = surface.crowd->getFilter(crowdAgent->params.queryFilterType);
    // Height is left out of the jump test. A shift of (1.5, 0, 1) from the crowd position gives
    // 3.25, within 4, and walks; (2, 0, 1) gives 5 and is placed afresh. An agent that is not
    // walking takes the second way at any distance.
    if (crowdAgent->state == DT_CROWDAGENT_STATE_WALKING &&
        HorizontalDistanceSqr(want, FromDetour(crowdAgent->npos)) <= kMaxWalkJump * kMaxWalkJump) {
        // movePosition slides along the mesh and may stop at an edge short of the wanted point, so
        // npos is read back from the corridor.
        crowdAgent->corridor.movePosition(ToDetour(want), surface.query, filter);
        dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
    } else {
        Vector3 nearest;
        const dtPolyRef ref = surface.Nearest(want, *filter, 1.0f, nearest);
        if (ref) {
            // The reset shrinks the corridor to one polygon and loses the path, which is why a
            // target that was valid or pending is requested again below. The boundary still holds
            // the walls around the old place and is cleared too.
            crowdAgent->corridor.reset(ref, ToDetour(nearest));
            dtVcopy(crowdAgent->npos, ToDetour(nearest));
            crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
            crowdAgent->boundary.reset();
            if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID || Pending(crowdAgent->targetState)) {
                surface.crowd->requestMoveTarget(agent.slot_, crowdAgent->targetRef, crowdAgent->targetPos);
            }
        } else {
            // The crowd does not steer an invalid agent. It waits there until a later move of the
            // transform finds a polygon.
            crowdAgent->state = DT_CROWDAGENT_STATE_INVALID;
            dtVcopy(crowdAgent->npos, ToDetour(want));
        }
    }
    agent.placed_ = now;
}

void NavWorld::SyncAgentOut(NavMeshAgent& agent, float dt) {
    dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent) return;
    // The stopping distance: the crowd is asked for no speed while the goal is that near.
    bool brake = false;
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && agent.stoppingDistance_ > 0.0f) {
        const Vector3 goal = FromDetour(crowdAgent->targetPos);
        brake = HorizontalDistanceSqr(goal, FromDetour(crowdAgent->npos)) <= agent.stoppingDistance_ * agent.stoppingDistance_;
    }
    // Kept on the agent so that Params, when called later, arrives at the same speed as the line
    // below.
    agent.braking_ = brake;
    const float speed = brake || agent.isStopped ? 0.0f : agent.speed_;
    if (crowdAgent->params.maxSpeed != speed) crowdAgent->params.maxSpeed = speed;
    Transform* transform = agent.transform();
    if (agent.updatePosition && crowdAgent->state != DT_CROWDAGENT_STATE_INVALID) {
        transform->SetPosition(FromDetour(crowdAgent->npos) + Vector3(0, agent.baseOffset_, 0));
    }
    // Recorded after the write above, so that next frame's SyncAgentIn does not take our own move
    // for one from outside.
    agent.placed_ = transform->position();
    if (agent.updateRotation && dt > 0.0f) {
        const Vector3 heading{crowdAgent->vel[0], 0.0f, crowdAgent->vel[2]};
        // Below a speed of about 0.001 the direction is mostly noise, so the agent keeps its
        // facing.
        if (heading.sqrMagnitude() > 1e-6f) {
            const Quaternion to = Quaternion::LookRotation(heading);
            // The turn per frame is capped: an angular speed of 120 with dt 0.02 allows a step of
            // 2.4.
            transform->SetRotation(Quaternion::RotateTowards(transform->rotation(), to, agent.angularSpeed_ * dt));
        }
    }
}

// Obstacles

void NavWorld::Join(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) obstacles_.push_back(&obstacle);
    obstacle.dirty_ = true;
    obstacle.stillFor_ = 0.0f;
    obstacle.lastSeen_ = obstacle.transform()->position();
}

void NavWorld::Leave(NavMeshObstacle& obstacle) {
    Uncarve(obstacle);
    std::erase(obstacles_, &obstacle);
}

void NavWorld::Uncarve(NavMeshObstacle& obstacle) {
    for (int i = 0; i < obstacle.refCount_; ++i) {
        const auto index = static_cast<std::size_t>(i);
        for (auto& surface : surfaces_) {
            // Ids are not reused, so a reference into a dropped mesh matches no surface and is
            // simply forgotten.
            if (surface->id == obstacle.meshIds_[index]) surface->cache()->removeObstacle(obstacle.refs_[index]);
        }
    }
    obstacle.refCount_ = 0;
    obstacle.carved_ = false;
}

// Asks each surface's tile cache for a cut and notes the reference with the mesh id for Uncarve.
// The mesh changes later, when Update runs the caches. Returns false if a cache refused; the cuts
// that were accepted stay recorded.
bool NavWorld::Carve(NavMeshObstacle& obstacle) {
    const Transform* transform = obstacle.transform();
    const Vector3 scale = transform->lossyScale();
    const Vector3 centre = transform->TransformPoint(obstacle.center_);
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    bool all = true;
    for (auto& surface : surfaces_) {
        if (obstacle.refCount_ == NavMeshObstacle::kMaxMeshes) break;
        dtObstacleRef ref = 0;
        dtStatus status;
        // The cut is grown by the mesh's agent radius, as the mesh's own edges are.
        const float grow = surface->data->settings().agentRadius;
        if (obstacle.shape_ == NavMeshObstacleShape::Capsule) {
            // A cylinder has one radius, so the larger horizontal scale decides. Size 1 with
            // scales 2 and 3 and an agent radius of 0.5 gives 0.5 * 3 + 0.5 = 2.
            const float radius = obstacle.size_.x * 0.5f * across + grow;
            const float height = obstacle.size_.y * std::fabs(scale.y);
            // The cache takes a cylinder by the middle of its base, but a box by its centre.
            const Vector3 foot = centre - Vector3(0, height * 0.5f, 0);
            status = surface->cache()->addObstacle(ToDetour(foot), radius, height, &ref);
        } else {
            const Vector3 half = Vector3::Scale(obstacle.size_, Vector3(std::fabs(scale.x), std::fabs(scale.y),
                                                                        std::fabs(scale.z))) * 0.5f +
                               Vector3(grow, 0, grow);
            // The cache turns boxes about the vertical axis alone, so pitch and roll have no
            // effect on the cut.
            const float yaw = transform->eulerAngles().y * Mathf::Deg2Rad;
            status = surface->cache()->addBoxObstacle(ToDetour(centre), ToDetour(half), yaw, &ref);
        }
        if (dtStatusFailed(status)) {
            all = false;
            continue;
        }
        obstacle.refs_[static_cast<std::size_t>(obstacle.refCount_)] = ref;
        obstacle.meshIds_[static_cast<std::size_t>(obstacle.refCount_)] = surface->id;
        ++obstacle.refCount_;
    }
    obstacle.carved_ = obstacle.refCount_ > 0;
    obstacle.carvedAt_ = transform->position();
    return all;
}

void NavWorld::UpdateObstacle(NavMeshObstacle& obstacle, float dt) {
    if (!obstacle.carving_) {
        if (obstacle.carved_) Uncarve(obstacle);
        obstacle.dirty_ = false;
        return;
    }
    const Vector3 now = obstacle.transform()->position();
    const float threshold = std::max(obstacle.moveThreshold_, 0.0f);
    // With a threshold of 0.1, a move of 0.3 compares 0.09 with 0.01 and drops the cut. Distance
    // counts from where the cut was made, so slow drift adds up. Resetting stillFor_ makes an
    // obstacle that carves only at rest wait its full time again; others are cut anew further down
    // in the same call.
    if (obstacle.carved_ && (obstacle.dirty_ || (now - obstacle.carvedAt_).sqrMagnitude() > threshold * threshold)) {
        Uncarve(obstacle);
        obstacle.stillFor_ = 0.0f;
    }
    if (now == obstacle.lastSeen_) {
        obstacle.stillFor_ += dt;
    } else {
        obstacle.stillFor_ = 0.0f;
        obstacle.lastSeen_ = now;
    }
    if (!obstacle.carved_ || obstacle.dirty_) {
        if (obstacle.carved_) Uncarve(obstacle);
        if (!obstacle.carveOnlyStationary_ || obstacle.stillFor_ >= obstacle.timeToStationary_) {
            // A full request queue takes the rest next frame.
            if (Carve(obstacle)) obstacle.dirty_ = false;
        }
    }
}

// The frame

void NavWorld::Update(float dt) {
    for (NavMeshObstacle* obstacle : obstacles_) UpdateObstacle(*obstacle, dt);
    for (auto& surface : surfaces_) {
        bool upToDate = false;
        // One call to the cache rebuilds at most one tile, and each surface has its own budget of
        // 64 calls. Tiles left over stay queued for the next frame.
        for (int i = 0; i < kMaxTileUpdatesPerFrame && !upToDate; ++i) {
            if (dtStatusFailed(surface->cache()->update(dt, surface->mesh(), &upToDate))) break;
        }
    }
    // Without elapsed time the meshes still follow their obstacles, but no agent moves.
    if (dt <= 0.0f) return;
    // All agents are brought in before any crowd steps, because agents steer around each other's
    // positions.
    for (NavMeshAgent* agent : agents_) SyncAgentIn(*agent);
    for (auto& surface : surfaces_) surface->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_) SyncAgentOut(*agent, dt);
}

}  // namespace engine
