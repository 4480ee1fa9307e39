#pragma once

// What a cast that passes over its caster's own objects leaves out.

#include "engine/object/Transform.h"

namespace engine {

// True for a collider on no transform (`at` null), and for one on `a` or `b` or under either of them
// (either may be null).
inline bool PassesOver(const Transform* at, const Transform* a, const Transform* b) {
    if (!at) return true;
    // One walk up the chain for both: most colliders are on roots, a step each.
    for (const Transform* up = at; up; up = up->parent()) {
        if (up == a || up == b) return true;
    }
    return false;
}

}  // namespace engine
