#pragma once
// Builds navigation meshes from ground geometry with Recast.

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class Transform;

class NavMeshBuilder {
public:
    // A mesh for the agent type of `settings` from the sources; nullptr (logged) when there is
    // nothing walkable to build from or the settings are out of range.
    static std::unique_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                         std::span<const NavMeshBuildSource> sources);
    // Adds a source for every mesh filter with triangles under `root` (itself included, inactive
    // objects too), placed where the transforms stand now.
    static void CollectSources(const Transform& root, int area, std::vector<NavMeshBuildSource>& out);
};

}  // namespace engine
