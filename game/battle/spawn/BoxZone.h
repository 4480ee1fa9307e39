#pragma once
// A box that may be turned but is tested only on the ground plane (x and z): walkable ground, boss
// arenas, obstacle footprints. A value; everything derived is computed once when it is made.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class RandomState;
class Transform;
}  // namespace engine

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

    // ---- Makers ----
    static BoxZone Empty() { return {}; }
    // The collider's box in world space: its centre placed, its size scaled by the object's world
    // scale, turned with the object.
    static BoxZone FromBoxCollider(const engine::BoxCollider& collider);
    // Local bounds of the transform placed in world space, their size unscaled.
    static BoxZone FromLocalBounds(const engine::Transform& transform, const engine::Bounds& bounds);
    static BoxZone FromBounds(const engine::Bounds& bounds) {
        return {bounds.center, bounds.size(), engine::Quaternion::identity};
    }

    // ---- Tests on the ground plane ----
    bool IsValid() const { return size.x > 0 && size.z > 0; }
    // Borders count as inside; y is ignored.
    bool IsContainsXZ(engine::Vector3 point) const;
    // The nearest point at least `radius` inside the border, its y kept. A turned zone too narrow
    // for the radius is clamped to its border, never past it.
    engine::Vector3 ClampXZ(engine::Vector3 point, float radius) const;
    // Whether the boxes touch with gaps up to 2 x margin counted as touching; turned boxes by their
    // separating axes, every corner pushed out by the margin.
    bool IsIntersectsXZ(const BoxZone& other, float margin) const;
    bool IsIntersectsXZ_SAT(const BoxZone& other, float margin) const;
    // A point at (centre.x + U(size.x a, size.x b), 0, centre.z + U(size.z c, size.z d)), x drawn
    // first from the battle's random stream (or `random`); the rotation is ignored.
    engine::Vector3 GetRandomPoint(float a, float b, float c, float d) const;
    engine::Vector3 GetRandomPoint(float a, float b, float c, float d, engine::RandomState& random) const;
};
