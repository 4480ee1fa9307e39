#pragma once
// Outline points of bounds. So far the ground-plane ring that turns a static object's footprint
// into an avoidance obstacle; the other bounds utilities come with their users.

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

namespace Game::Utils {

class BoundsExtensions {
public:
    // Eight points round the footprint of local `bounds`, in world space at height 0.25: the corners
    // and the edge middles in the order (-x, -z), (-x, 0), (-x, +z), (0, +z), (+x, +z), (+x, 0),
    // (+x, -z), (0, -z). An edge middle takes 0, not the centre, on its other axis. `positions`
    // needs room for eight; with less nothing is written and false is returned.
    static bool GetCornerAndMidPointPositionsXZ(const engine::Bounds& bounds, const engine::Transform& transform,
                                                std::span<engine::Vector3> positions);
};

}  // namespace Game::Utils
