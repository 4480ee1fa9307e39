/*
 * Resizes the point list and gives access to single points through one shared range test, which
 * logs a bad index and lets the caller carry on.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/base/Debug.h"

namespace engine {
namespace {

bool Inside(int index, int count, const char* operation) {
    if (index >= 0 && index < count) return true;
    Debug::LogError(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) +
                    " out of bounds (" + std::to_string(count) + " points)");
    return false;
}

}  // namespace

// The sign is tested before the cast: -1 as a std::size_t would be a huge length, and resize would
// throw.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (Inside(index, positionCount(), "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return Inside(index, positionCount(), "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vector3::zero;
}

}  // namespace engine
