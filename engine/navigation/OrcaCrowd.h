#pragma once
// A crowd of discs on the ground plane (world X and Z) that avoid each other and static polygon
// obstacles by optimal reciprocal collision avoidance (van den Berg, Guy, Lin and Manocha,
// "Reciprocal n-body collision avoidance"): each agent keeps the velocity nearest its preferred one
// that stays outside the velocity obstacles of its neighbours (each taking half of the avoidance)
// and of the nearby obstacle edges for the given time horizons.
//
// A step is scheduled with a frame time on the job system and completed later. While one runs,
// nothing may touch the agents: every call below completes a running step first, so the main thread
// never races the workers. The step is deterministic: each agent's new velocity depends only on the
// state at scheduling, whichever thread computes it and in whichever order.
//
// Agents with their navigation switch off are not moved, keep velocity zero, and are avoided by
// the others as standing discs (the others take all of the avoidance). Agents with their collision
// switch off are seen by nobody and see nobody; they still keep off obstacles.
//
// Main thread only (the step's own work runs on workers).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class OrcaCrowd;

// An agent of a crowd, by slot and generation: reads as empty once the agent is removed or its slot
// reused. It never keeps the crowd alive; whoever disposes a crowd drops its handles first.
class OrcaAgent {
public:
    OrcaAgent() = default;
    explicit operator bool() const;
    friend bool operator==(const OrcaAgent&, const OrcaAgent&) = default;

    OrcaCrowd* crowd() const { return crowd_; }
    int slot() const { return slot_; }

    // Through the crowd; an empty handle reads zero and false and ignores writes.
    Vector3 position() const;
    void SetPosition(Vector3 position) const;
    Vector3 velocity() const;
    Vector3 prefVelocity() const;
    void SetPrefVelocity(Vector3 velocity) const;
    bool navigationEnabled() const;
    void SetNavigationEnabled(bool enabled) const;
    bool collisionEnabled() const;
    void SetCollisionEnabled(bool enabled) const;
    float radius() const;
    void SetRadius(float value) const;
    float radiusObst() const;
    void SetRadiusObst(float value) const;
    float maxSpeed() const;
    void SetMaxSpeed(float value) const;
    float neighbourDist() const;
    void SetNeighbourDist(float value) const;
    float timeHorizon() const;
    void SetTimeHorizon(float value) const;
    float timeHorizonObst() const;
    void SetTimeHorizonObst(float value) const;

private:
    friend class OrcaCrowd;
    OrcaAgent(OrcaCrowd* crowd, int slot, std::uint32_t generation) : crowd_(crowd), slot_(slot), generation_(generation) {}

    OrcaCrowd* crowd_ = nullptr;
    int slot_ = -1;
    std::uint32_t generation_ = 0;
};

// A static obstacle: a closed polygon, or a single segment for two vertices. Agents keep to the
// outside of a counter-clockwise polygon (seen from above, X right, Z up).
class OrcaObstacle {
public:
    // The vertices as given (edges already split).
    std::vector<Vector2> vertices;
    // Set while the obstacle is part of a crowd.
    bool added = false;

    void Clear() { vertices.clear(); }
};

class OrcaCrowd {
public:
    // How many neighbours each agent considers at most, nearest first.
    static constexpr int kMaxNeighbours = 10;
    // How many obstacle edges each agent considers at most, nearest first.
    static constexpr int kMaxObstacleNeighbours = 32;

    OrcaCrowd();
    ~OrcaCrowd();
    OrcaCrowd(const OrcaCrowd&) = delete;
    OrcaCrowd& operator=(const OrcaCrowd&) = delete;

    // ---- Agents ----
    // A new agent at the position (its height is kept and given back by position()), standing, with
    // navigation off and collision on.
    OrcaAgent AddAgent(Vector3 position);
    // Takes the agent out; its handle reads empty afterwards. False for an empty or foreign handle.
    bool RemoveAgent(const OrcaAgent& agent);
    int agentCount() const { return activeCount_; }
    bool Contains(const OrcaAgent& agent) const;
    // Room for `agents` agents in the agent table and in every working list of a step, so that a
    // crowd growing up to that many allocates nothing.
    void Reserve(int agents);

    // ---- Obstacles ----
    // A new obstacle from the vertices: reversed when `reverseOrder` is set, and every edge longer
    // than `maxEdgeLength` (when above 0) split into equal parts no longer than it. Fewer than two
    // vertices make no obstacle (nullptr). The obstacle belongs to the crowd until removed.
    OrcaObstacle* AddObstacle(std::span<const Vector3> vertices, bool reverseOrder, float maxEdgeLength);
    // Takes the obstacle out; false when it is not one of this crowd's.
    bool RemoveObstacle(OrcaObstacle* obstacle);
    // Gives a removed obstacle back to the crowd's pool for reuse; nothing for one still added.
    void ReleaseObstacle(OrcaObstacle* obstacle);
    int obstacleCount() const;
    // Removes and releases every obstacle.
    void ClearObstacles();
    // When set, the next step rebuilds its obstacle edges (after obstacles changed).
    void SetObstaclesDirty(bool dirty);
    bool obstaclesDirty() const { return obstaclesDirty_; }

    // ---- Stepping ----
    // Starts a step of `deltaTime` seconds on the job system (inline mode: runs it now).
    void ScheduleStep(float deltaTime);
    // Waits for the scheduled step; nothing when none runs.
    void CompleteStep();
    bool stepRunning() const { return running_; }
    // The step done now, on the caller's thread.
    void Step(float deltaTime);

    // Removes every agent and obstacle, after the running step.
    void Dispose();

    // For the handles; each completes a running step first.
    struct AgentState;
    AgentState* Find(int slot, std::uint32_t generation);
    const AgentState* Find(int slot, std::uint32_t generation) const;

private:
    struct Edge;
    struct Grid;
    struct PackedAgents;
    struct EdgeRun;

    void Prepare(float deltaTime);
    void ComputeVelocities(int begin, int end);
    void Integrate(int begin, int end);
    void BuildEdges();
    void BuildEdgeReach(float range);
    void Wait() const;

    std::vector<AgentState> agents_;
    std::vector<int> freeSlots_;
    int activeCount_ = 0;
    // The slots of the live agents, in slot order, fixed for one step.
    std::vector<int> active_;
    // The same slots in the order their velocities are worked out.
    std::vector<int> visitOrder_;
    // The agent grid cell of each of active_ (-1: not colliding).
    std::vector<int> cellOfActive_;
    // The place of each of active_, as the step found it.
    std::vector<Vector2> placeOfActive_;

    std::vector<std::unique_ptr<OrcaObstacle>> obstacles_;
    std::vector<std::unique_ptr<OrcaObstacle>> obstaclePool_;
    std::vector<Edge> edges_;
    bool obstaclesDirty_ = false;
    bool edgesBuilt_ = false;

    std::unique_ptr<Grid> agentGrid_;
    // The colliding agents in the agent grid's cell order, so that a neighbour search reads them in a row.
    std::unique_ptr<PackedAgents> packed_;
    // Per cell, every edge that may lie within `reachRange_` of a point in it (0: not built).
    std::unique_ptr<Grid> edgeReach_;
    // The edges of the reach lists, list after list; and every edge, in index order.
    std::unique_ptr<EdgeRun> reachEdges_;
    std::unique_ptr<EdgeRun> allEdges_;
    float reachRange_ = 0;
    std::vector<int> reachScratch_;
    float stepTime_ = 0;
    mutable JobHandle handle_;
    mutable bool running_ = false;
};

struct OrcaCrowd::AgentState {
    Vector2 position;
    float height = 0;
    Vector2 velocity;
    Vector2 prefVelocity;
    Vector2 newVelocity;
    float radius = 0.5f;
    float radiusObst = 0.5f;
    float maxSpeed = 0;
    float neighbourDist = 0.5f;
    float timeHorizon = 5;
    float timeHorizonObst = 2.5f;
    bool navigation = false;
    bool collision = true;
    bool alive = false;
    std::uint32_t generation = 0;
};

// Inline: the steering asks each agent's handle several times a frame.
inline OrcaCrowd::AgentState* OrcaCrowd::Find(int slot, std::uint32_t generation) {
    if (running_) Wait();
    if (slot < 0 || slot >= static_cast<int>(agents_.size())) return nullptr;
    AgentState& state = agents_[static_cast<std::size_t>(slot)];
    return state.alive && state.generation == generation ? &state : nullptr;
}

inline const OrcaCrowd::AgentState* OrcaCrowd::Find(int slot, std::uint32_t generation) const {
    return const_cast<OrcaCrowd*>(this)->Find(slot, generation);
}

inline OrcaAgent::operator bool() const { return crowd_ && crowd_->Find(slot_, generation_); }

inline Vector3 OrcaAgent::position() const {
    const auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    return state ? Vector3(state->position.x, state->height, state->position.y) : Vector3::zero;
}

inline Vector3 OrcaAgent::velocity() const {
    const auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    return state ? Vector3(state->velocity.x, 0, state->velocity.y) : Vector3::zero;
}

inline bool OrcaAgent::navigationEnabled() const {
    const auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    return state ? state->navigation : false;
}

}  // namespace engine
