/*
 * Reads a trail point by index, logging a bad index instead of throwing.
 */
#include "engine/render/TrailRenderer.h"

#include <string>

#include "engine/base/Debug.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    // On an empty trail even index 0 ends here.
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("TrailRenderer.GetPosition: index " + std::to_string(index) + " out of bounds");
        return Vector3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace engine
