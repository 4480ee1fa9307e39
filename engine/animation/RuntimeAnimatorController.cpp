/*
 * Scans a layer's states in order, so the first with a matching hash wins; -1 means none.
 */
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

int AnimatorControllerLayer::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
