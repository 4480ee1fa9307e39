/*
 * Copies a path's corners into a caller's buffer, cut to its size, and empties paths for reuse.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const std::size_t count = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), count, results.begin());
    return static_cast<int>(count);
}

// Keeps agentTypeID_; GetPath sets that itself.
void NavMeshPath::ClearCorners() {
    corners_.clear();
    polygons_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

}  // namespace engine
