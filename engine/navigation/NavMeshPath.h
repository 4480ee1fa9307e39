#pragma once
// A path over a navigation mesh: its corners from start to end and whether it reaches the goal.
// The polygons it crosses are kept as opaque ids so that an agent can be handed the path.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    // Copies as many corners as fit; returns the number copied.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    void ClearCorners();

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    friend struct NavSurface;

    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
    std::vector<std::uint32_t> polygons_;
    int agentTypeID_ = 0;
};

}  // namespace engine
