#pragma once
// A built navigation mesh for one agent type, ready to be added to the runtime (NavMesh::AddNavMeshData).
// Built in tiles with a tile cache, so that carving obstacles can cut it while the game runs.

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavMeshData {
public:
    struct Impl;

    explicit NavMeshData(std::unique_ptr<Impl> impl);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& settings() const;
    // The box of the sources it was built from.
    const Bounds& sourceBounds() const;
    int tileCount() const;
    int polygonCount() const;

    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
