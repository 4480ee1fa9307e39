#pragma once
// An agent that plans and walks over the navigation mesh of its agent type. Enabled agents on
// active objects join their runtime's crowd (DetourCrowd), which steers all of them once a frame
// after Update: the crowd moves the agent and the agent moves its transform. Moving the transform
// from outside moves the agent with it, along the mesh.
//
// An agent that is not on a mesh (no mesh of its type, too far from it) reads no path and zero
// velocities, refuses destinations and paths, and Move translates its transform plainly; a Warp
// onto the mesh places it.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/object/Behaviour.h"

namespace engine {

class NavWorld;
struct NavSurface;

class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Settings
    int agentTypeID() const { return agentTypeID_; }
    void SetAgentTypeID(int id);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    // The next three and the avoidance priority are kept and handed on, but the crowd steers the
    // same whatever they say: the meshes built here have no links, the crowd always slows down
    // before the goal, plans again when a path is cut, and weighs every neighbour alike.
    bool autoTraverseOffMeshLink() const { return autoTraverseOffMeshLink_; }
    void SetAutoTraverseOffMeshLink(bool on) { autoTraverseOffMeshLink_ = on; }
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    bool autoRepath() const { return autoRepath_; }
    void SetAutoRepath(bool on) { autoRepath_ = on; }
    // Height of the transform above the agent's point on the mesh.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset);
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int priority) { avoidancePriority_ = priority; }
    // Whether the crowd writes the agent's place and facing to the transform.
    bool updatePosition = true;
    bool updateRotation = true;

    // Destination and path
    // Asks for a path to the point of the mesh nearest target; false when the agent is not on a
    // mesh or target is not near it.
    bool SetDestination(Vector3 target);
    // The destination asked for; the agent's position when there is none.
    Vector3 destination() const;
    void ResetPath();
    // Follows the given path (to its end); false when it is empty or the agent is not on a mesh.
    bool SetPath(const NavMeshPath& path);
    // The current path from the agent's position (corners and status).
    void GetPath(NavMeshPath& path) const;
    NavMeshPath path() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path's corners; infinity without a path.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    bool isStopped = false;

    // Motion
    Vector3 velocity() const;
    // The agent's current velocity; steering goes on from it.
    void SetVelocity(Vector3 velocity);
    Vector3 desiredVelocity() const;
    // Moves the agent by offset along the mesh (keeping its path).
    void Move(Vector3 offset);
    // Puts the agent at the point of the mesh nearest newPosition; false (nothing moves) when
    // there is none near.
    bool Warp(Vector3 newPosition);

private:
    friend class NavWorld;

    void EngineEnable() override;
    void EngineDisable() override;
    void ParamsChanged();

    int agentTypeID_ = 0;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int areaMask_ = NavMeshAreas::AllAreas;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool autoTraverseOffMeshLink_ = true;
    bool autoBraking_ = true;
    bool autoRepath_ = true;
    float baseOffset_ = 0.0f;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQuality;
    int avoidancePriority_ = 50;

    // Crowd state, kept by NavWorld.
    std::weak_ptr<NavWorld> world_;
    NavSurface* surface_ = nullptr;
    int slot_ = -1;
    Vector3 placed_;  // the transform position the crowd last wrote or read
    bool hasDestination_ = false;
    Vector3 destination_;
    bool hadPath_ = false;  // a path was there when the last request was made
    bool braking_ = false;  // speed held at 0 inside the stopping distance
    NavMeshPathStatus lastStatus_ = NavMeshPathStatus::PathComplete;
};

}  // namespace engine
