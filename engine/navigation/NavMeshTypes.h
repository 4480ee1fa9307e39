#pragma once
// Plain records of the navigation layer: build settings per agent type, build sources, query
// filters and results.

#include <memory>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Mesh;

// Areas 0..15 take part in the area masks: area 0 is walkable, area 1 not walkable (left out of the
// mesh), 2 and up are walkable areas of their own. Mask bits 16..31 select nothing.
namespace NavMeshAreas {
constexpr int Walkable = 0;
constexpr int NotWalkable = 1;
constexpr int AllAreas = -1;
constexpr int Count = 16;
}  // namespace NavMeshAreas

// How a mesh is built for one agent type. Voxel sizes of 0 take a third of the radius across and
// half of that up.
struct NavMeshBuildSettings {
    int agentTypeID = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees
    float voxelSize = 0.0f;
    float voxelHeight = 0.0f;
    int tileSize = 64;  // voxels along a tile's side, 16..255
};

enum class NavMeshBuildSourceShape { Mesh, Box };

// One piece of ground or wall that a mesh is built from, in world space by `transform`.
struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    std::shared_ptr<const Mesh> mesh;  // for Mesh
    Vector3 size = Vector3::one;       // for Box: a box of this size about the local origin
    Matrix4x4 transform = Matrix4x4::identity;
    int area = NavMeshAreas::Walkable;
};

struct NavMeshQueryFilter {
    int agentTypeID = 0;
    int areaMask = NavMeshAreas::AllAreas;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon met
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

enum class ObstacleAvoidanceType { NoObstacleAvoidance = 0, LowQuality = 1, MedQuality = 2, GoodQuality = 3,
                                   HighQuality = 4 };

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

}  // namespace engine
