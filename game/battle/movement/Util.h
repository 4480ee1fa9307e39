#pragma once
// Shared query buffers of the shooter controllers and a hierarchy test. The buffers are used one
// query at a time on the main thread.

#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/object/Transform.h"

class Util {
public:
    static constexpr int BufferSize = 256;
    // Cast hits, filled by the mount's cast of the movement step.
    static std::span<engine::RaycastHit> Hits();
    static std::span<engine::Collider*> Colliders();
    // Whether `target` hangs under `parent`: its hierarchy's root is `parent`, or `parent` is
    // `target` itself or one of its ancestors.
    static bool InHiearchyOf(const engine::Transform* target, const engine::Transform* parent);
};
