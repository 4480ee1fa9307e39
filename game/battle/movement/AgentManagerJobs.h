#pragma once
// The crowd's contact jobs: one ray per listed actor along its velocity, the move it makes, and
// the bounce off what it hits; and a shape-overlap job for swept circles and boxes (not part of the
// per-frame pass). Each job touches only index i of its arrays, so batches run on any worker.

#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

struct PrepareRaycastCommands : engine::IJobParallelFor<PrepareRaycastCommands> {
    float DeltaTime = 0;
    int LayerMask = 0;
    engine::NativeArray<engine::RaycastCommand> Raycasts;
    engine::NativeArray<engine::Vector3> Velocities;
    engine::NativeArray<engine::Vector3> Positions;
    engine::NativeArray<float> Radius;

    void Execute(int i);
};

struct IntegratePhysics : engine::IJobParallelFor<IntegratePhysics> {
    float DeltaTime = 0;
    engine::NativeArray<engine::Vector3> Velocities;
    engine::NativeArray<engine::RaycastHit> Hits;
    engine::NativeArray<engine::Vector3> Positions;

    void Execute(int i);
};

struct CalculateCollisionResponse : engine::IJobParallelFor<CalculateCollisionResponse> {
    engine::NativeArray<engine::RaycastHit> Hits;
    engine::NativeArray<engine::Vector3> Velocities;

    void Execute(int i);
};

enum class Shape : int {
    Circle = 0,
    Box = 1,
};

struct AgentShape {
    Shape shade = Shape::Circle;
    engine::Vector3 pos;
    float radius = 0;
    // Box extents along its second and first axis.
    float height = 0;
    float width = 0;
    // Yaw in degrees.
    float angle = 0;
    engine::Vector3 velocity;
    int id = 0;

    // The shape swept over `deltaTime`: centred halfway along, as long as the way it goes.
    AgentShape CalculatePathShape(float deltaTime) const;
    bool Intersects(const AgentShape& other) const;
};

struct HitResult {
    engine::NativeArray<int> Hits;
};

struct CalculateAgentCollisionResponse : engine::IJobParallelFor<CalculateAgentCollisionResponse> {
    engine::NativeArray<AgentShape> DynamicAgents;
    engine::NativeArray<AgentShape> Agents;
    float deltaTime = 0;
    int maxHitCount = 0;
    engine::NativeArray<int> HitCounts;
    // maxHitCount entries per dynamic shape.
    engine::NativeArray<AgentShape> HitResults;

    void Execute(int i);
};
