/*
 * Couples one game object to an agent in a DetourCrowd: settings live in fields here, while
 * position, velocity and route are read from the crowd's own record. Enabling joins the runtime's
 * NavWorld, and disabling or destruction leaves it; queries in between lock the weak world
 * pointer, look up the crowd agent and fall back to a plain answer without one. A destination is a
 * request the crowd answers later, so hadPath_ and lastStatus_ carry the old path's answers over
 * the wait. Calls that move both agent and transform finish by writing placed_.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/detour/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"

namespace engine {
// Settings are copied, crowd state is not: the copy starts without world, surface, slot or
// destination, because a slot belongs to one agent. It gets its own when it is enabled.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped),
      agentTypeID_(other.agentTypeID_),
      radius_(other.radius_),
      height_(other.height_),
      areaMask_(other.areaMask_),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_),
      autoTraverseOffMeshLink_(other.autoTraverseOffMeshLink_),
      autoBraking_(other.autoBraking_),
      autoRepath_(other.autoRepath_),
      baseOffset_(other.baseOffset_),
      avoidance_(other.avoidance_),
      avoidancePriority_(other.avoidancePriority_) {}

// The weak pointer locks to null once the world has been destroyed, so either one may go first.
NavMeshAgent::~NavMeshAgent() {
    if (auto world = world_.lock()) world->Leave(*this);
}

void NavMeshAgent::EngineEnable() {
    auto world = NavWorld::For(runtime());
    if (!world) return;
    world_ = world;
    world->Join(*this);
}

// Leave needs the locked world, so it runs before the pointer is dropped. Clearing hasDestination_
// makes destination() read the transform's position again.
void NavMeshAgent::EngineDisable() {
    if (auto world = world_.lock()) world->Leave(*this);
    world_.reset();
    hasDestination_ = false;
    braking_ = false;
}

// Detour replaces an agent's parameters as a whole, so the full set is built again from the
// fields; setters must store their value before calling this. Without a slot the value just waits
// in its field.
void NavMeshAgent::ParamsChanged() {
    auto world = world_.lock();
    if (!world || !surface_ || slot_ < 0) return;
    const dtCrowdAgentParams params = world->Params(*this);
    surface_->crowd->updateAgentParameters(slot_, &params);
}

// Each agent type has its own mesh, so a new type means placing the agent again, not just new
// parameters.
void NavMeshAgent::SetAgentTypeID(int id) {
    if (id == agentTypeID_) return;
    agentTypeID_ = id;
    if (auto world = world_.lock()) world->Place(*this);
}

void NavMeshAgent::SetRadius(float radius) {
    radius_ = radius;
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float height) {
    height_ = height;
    ParamsChanged();
}

void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    ParamsChanged();
}

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = speed;
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = acceleration;
    ParamsChanged();
}

void NavMeshAgent::SetBaseOffset(float offset) {
    // The transform stays; the agent's point on the mesh is under it by the new offset.
    baseOffset_ = offset;
    // Pushing the remembered position 1000 units up makes it differ from the transform, which then
    // looks moved from outside and gets matched to the mesh again with the new offset.
    placed_ = Vector3(placed_.x, placed_.y + 1e3f, placed_.z);
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
    avoidance_ = type;
    ParamsChanged();
}

// Destination and path

bool NavMeshAgent::SetDestination(Vector3 target) {
    auto world = world_.lock();
    dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent || agent->state == DT_CROWDAGENT_STATE_INVALID) {
        Debug::LogWarning("SetDestination can only be called on an active agent placed on a navigation mesh ('" +
                          gameObject()->name + "')");
        return false;
    }
    const dtQueryFilter* filter = surface_->crowd->getFilter(agent->params.queryFilterType);
    Vector3 nearest;
    const dtPolyRef ref = surface_->Nearest(target, *filter, 1.0f, nearest);
    if (!ref) return false;
    // Read before the request below, which takes the target state out of VALID. hasPath() uses it
    // to go on reporting the old path while the new one is pending.
    hadPath_ = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (!surface_->crowd->requestMoveTarget(slot_, ref, ToDetour(nearest))) return false;
    hasDestination_ = true;
    // The point asked for is kept, not the nearest mesh point the crowd heads for, so
    // destination() returns exactly what the caller passed.
    destination_ = target;
    return true;
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform()->position(); }

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    hadPath_ = false;
    // With no target, pathStatus() leaves lastStatus_ alone, so an agent that was reset reads
    // PathComplete even if its last request failed.
    lastStatus_ = NavMeshPathStatus::PathComplete;
    auto world = world_.lock();
    if (world && world->CrowdAgent(*this)) surface_->crowd->resetMoveTarget(slot_);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    auto world = world_.lock();
    dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent || agent->state == DT_CROWDAGENT_STATE_INVALID || path.polygons_.empty() || path.corners_.empty() ||
        path.agentTypeID_ != agentTypeID_ || path.status_ == NavMeshPathStatus::PathInvalid) {
        return false;
    }
    const Vector3 end = path.corners_.back();
    const dtPolyRef last = path.polygons_.back();
    // Polygon ids stop being valid when their tile is rebuilt, hence the check on the last one.
    // With the agent on polygon 12, a path 12, 13, 17 is adopted directly; if it has already
    // walked on to 13, the fronts differ and the crowd plans its own route to 17.
    if (path.polygons_.front() == agent->corridor.getFirstPoly() &&
        surface_->mesh()->isValidPolyRef(last)) {
        // The path starts where the agent stands: it is taken as it is.
        agent->corridor.setCorridor(ToDetour(end), path.polygons_.data(), static_cast<int>(path.polygons_.size()));
        // These fields are what the crowd would fill in after a finished request. Setting them by
        // hand skips the search, so hasPath() is true at once and nothing is pending.
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        agent->targetRef = last;
        dtVcopy(agent->targetPos, ToDetour(end));
        agent->targetReplan = false;
        agent->partial = path.status_ == NavMeshPathStatus::PathPartial;
        // Drops the cached wall segments around the agent so that they are gathered again for the
        // new corridor.
        agent->boundary.reset();
    } else if (!surface_->crowd->requestMoveTarget(slot_, last, ToDetour(end))) {
        return false;
    }
    // Set for both branches: in the requested one it makes hasPath() true while the crowd is still
    // planning.
    hadPath_ = true;
    hasDestination_ = true;
    destination_ = end;
    return true;
}

// ClearCorners leaves the status at PathInvalid, so the early return hands back an empty, invalid
// path. While a request is pending that is the result too, even where hasPath() is true.
void NavMeshAgent::GetPath(NavMeshPath& out) const {
    out.ClearCorners();
    out.agentTypeID_ = agentTypeID_;
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    const dtPathCorridor& corridor = agent->corridor;
    surface_->StraightPath(FromDetour(agent->npos), FromDetour(corridor.getTarget()), corridor.getPath(),
                           corridor.getPathCount(), out);
    // The corridor's polygons go along with the corners because SetPath needs them to adopt the
    // path without a new search.
    out.polygons_.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    out.status_ = agent->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath out;
    GetPath(out);
    return out;
}

bool NavMeshAgent::hasPath() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_VALID || (Pending(agent->targetState) && hadPath_);
}

bool NavMeshAgent::pathPending() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    return agent && Pending(agent->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent) return lastStatus_;
    // The status is cached from a const query so that it can outlive the target state it came
    // from.
    auto* self = const_cast<NavMeshAgent*>(this);
    if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        self->lastStatus_ = NavMeshPathStatus::PathInvalid;
    } else if (agent->targetState == DT_CROWDAGENT_TARGET_VALID) {
        self->lastStatus_ = agent->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    }
    // While a new path is pending, the last one's status stands.
    return lastStatus_;
}

float NavMeshAgent::remainingDistance() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    if (!agent || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return Mathf::Infinity;
    const dtPathCorridor& corridor = agent->corridor;
    NavSurface& surface = *surface_;
    int corners = 0;
    surface.query->findStraightPath(agent->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                    surface.straight.data(), surface.straightFlags.data(), surface.straightPolys.data(),
                                    &corners, NavSurface::kMaxPath);
    // Sums the straight pieces between corners: (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. With
    // fewer than two corners the loop does not run and the distance is 0. The corner buffers
    // belong to the surface and are overwritten by the next call.
    float distance = 0.0f;
    for (int i = 1; i < corners; ++i) {
        distance += dtVdist(&surface.straight[static_cast<std::size_t>(i - 1) * 3],
                            &surface.straight[static_cast<std::size_t>(i) * 3]);
    }
    return distance;
}

bool NavMeshAgent::isOnNavMesh() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

// Motion

Vector3 NavMeshAgent::velocity() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    return agent ? FromDetour(agent->vel) : Vector3::zero;
}

void NavMeshAgent::SetVelocity(Vector3 velocity) {
    auto world = world_.lock();
    if (dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr) {
        // The crowd accelerates vel towards nvel, so both are set to keep them equal until the
        // next steering step.
        dtVcopy(agent->vel, ToDetour(velocity));
        dtVcopy(agent->nvel, ToDetour(velocity));
    }
}

// The velocity wanted for following the path, before avoidance of neighbours adjusts it.
Vector3 NavMeshAgent::desiredVelocity() const {
    auto world = world_.lock();
    const dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    return agent ? FromDetour(agent->dvel) : Vector3::zero;
}

void NavMeshAgent::Move(Vector3 offset) {
    auto world = world_.lock();
    dtCrowdAgent* agent = world ? world->CrowdAgent(*this) : nullptr;
    Transform* t = transform();
    if (!agent || agent->state != DT_CROWDAGENT_STATE_WALKING) {
        t->SetPosition(t->position() + offset);
        return;
    }
    const float target[3] = {agent->npos[0] + offset.x, agent->npos[1] + offset.y, agent->npos[2] + offset.z};
    agent->corridor.movePosition(target, surface_->query, surface_->crowd->getFilter(agent->params.queryFilterType));
    // The corridor slides the move along the mesh and stops it at borders, so the position reached
    // may differ from the target and has to be read back.
    dtVcopy(agent->npos, agent->corridor.getPos());
    if (updatePosition) t->SetPosition(FromDetour(agent->npos) + Vector3(0, baseOffset_, 0));
    // Records the transform as already matched, so this move is not taken for one from outside.
    placed_ = t->position();
}

bool NavMeshAgent::Warp(Vector3 newPosition) {
    auto world = world_.lock();
    if (!world) return false;
    if (!world->CrowdAgent(*this)) {
        // Not in a crowd (no mesh when it was enabled): try placing it there.
        transform()->SetPosition(newPosition);
        // Place is given no position, so the transform has to be moved first.
        world->Place(*this);
        return isOnNavMesh();
    }
    dtCrowdAgent* agent = world->CrowdAgent(*this);
    const dtQueryFilter* filter = surface_->crowd->getFilter(agent->params.queryFilterType);
    Vector3 nearest;
    // The search runs at mesh height: with a base offset of 1, a warp to y = 5 looks around y = 4,
    // and the offset is added back when the transform is written.
    const dtPolyRef ref = surface_->Nearest(newPosition - Vector3(0, baseOffset_, 0), *filter, 1.0f, nearest);
    if (!ref) {
        Debug::LogWarning("Failed to warp agent '" + gameObject()->name + "': no navigation mesh near the point");
        return false;
    }
    // Resetting the corridor throws the old route away, and zeroing the velocities keeps the agent
    // from carrying its motion to the new place.
    agent->corridor.reset(ref, ToDetour(nearest));
    dtVcopy(agent->npos, ToDetour(nearest));
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
    // Also brings back an agent that was in the crowd but off the mesh.
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    agent->boundary.reset();
    agent->topologyOptTime = 0;
    // The target itself survives the reset, so a path to it is requested again from the new place.
    if (agent->targetState == DT_CROWDAGENT_TARGET_VALID || Pending(agent->targetState)) {
        surface_->crowd->requestMoveTarget(slot_, agent->targetRef, agent->targetPos);
    }
    Transform* t = transform();
    // Written whatever updatePosition says, unlike in Move.
    t->SetPosition(nearest + Vector3(0, baseOffset_, 0));
    placed_ = t->position();
    return true;
}

}  // namespace engine
