#pragma once
// The current runtime's navigation meshes, one per agent type, and the queries on them.
//
// - Agent types and their build settings are settings of the process (like project settings);
//   type 0 (radius 0.5, height 2, climb 0.4, slope 45) is always there.
// - Queries take a filter of agent type and area mask; the forms without one use agent type 0.
//   Without a mesh for the agent type they find nothing.
// - Main thread only.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = NavMeshAreas::AllAreas;

    // Agent types
    static void SetSettings(const NavMeshBuildSettings& settings);
    // The settings of an agent type; agentTypeID -1 for an unknown type.
    static NavMeshBuildSettings GetSettingsByID(int agentTypeID);

    // Meshes: adding one for an agent type that has a mesh replaces it (its agents are placed
    // again). The id is positive; 0 when nothing was added (no runtime, no data).
    static int AddNavMeshData(std::unique_ptr<NavMeshData> data);
    static bool RemoveNavMeshData(int id);
    static void RemoveAllNavMeshData();
    static bool HasNavMesh(int agentTypeID);

    // The nearest point of the mesh within maxDistance of sourcePosition.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               const NavMeshQueryFilter& filter);
    // Walks the mesh from the point nearest sourcePosition towards targetPosition; true (and the
    // hit where it stopped) when an edge of the mesh blocks the way.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask);
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                        const NavMeshQueryFilter& filter);
    // A path between the points of the mesh nearest source and target; true for a complete or a
    // partial path (one that ends as near the target as the mesh allows).
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, const NavMeshQueryFilter& filter,
                              NavMeshPath& path);
};

}  // namespace engine
