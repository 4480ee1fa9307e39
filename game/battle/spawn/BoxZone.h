#pragma once
// A box that may be turned but is tested only on the ground plane (x and z): walkable ground, boss
// arenas, obstacle footprints. A value; everything derived is computed once when it is made.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

struct BoxZone {
    engine::Vector3 center;
    engine::Vector3 size;
    engine::Quaternion rotation = engine::Quaternion::identity;
    engine::Vector3 centerXZ;
    engine::Vector3 min;
    engine::Vector3 max;
    std::array<engine::Vector3, 4> corners{};
    bool hasRotation = false;
    std::array<engine::Vector3, 4> marginCorners{};

    BoxZone() : BoxZone({}, {}, engine::Quaternion::identity) {}
    BoxZone(engine::Vector3 center, engine::Vector3 size, engine::Quaternion rotation);

    static BoxZone Empty() { return {}; }
    static BoxZone FromBounds(const engine::Bounds& bounds) {
        return {bounds.center, bounds.size(), engine::Quaternion::identity};
    }

    bool IsValid() const { return size.x > 0 && size.z > 0; }
    // Borders count as inside; y is ignored.
    bool IsContainsXZ(engine::Vector3 point) const;
    // The nearest point at least `radius` inside the border, its y kept.
    engine::Vector3 ClampXZ(engine::Vector3 point, float radius) const;
};
