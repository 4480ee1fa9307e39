#include "game/battle/spawn/BoundsExtensions.h"

#include "engine/base/Debug.h"

namespace Game::Utils {

bool BoundsExtensions::GetCornerAndMidPointPositionsXZ(const engine::Bounds& bounds, const engine::Transform& transform,
                                                       std::span<engine::Vector3> positions) {
    if (positions.size() < 8) {
        engine::Debug::LogError("BoundsExtensions: an outline needs room for 8 points");
        return false;
    }
    const engine::Vector3 c = bounds.center;
    const engine::Vector3 e = bounds.extents;
    const engine::Vector3 ring[8] = {{c.x - e.x, 0, c.z - e.z}, {c.x - e.x, 0, 0}, {c.x - e.x, 0, c.z + e.z},
                                     {0, 0, c.z + e.z},         {c.x + e.x, 0, c.z + e.z}, {c.x + e.x, 0, 0},
                                     {c.x + e.x, 0, c.z - e.z}, {0, 0, c.z - e.z}};
    for (int i = 0; i < 8; ++i) {
        engine::Vector3 world = transform.TransformPoint(ring[i]);
        world.y = 0.25f;
        positions[static_cast<std::size_t>(i)] = world;
    }
    return true;
}

}  // namespace Game::Utils
