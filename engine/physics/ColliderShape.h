#pragma once
// A collider's shape placed in the world: what queries, bounds and closest points work on.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Quaternion rotation = Quaternion::identity;
    float radius = 0.0f;      // sphere and capsule
    Vector3 halfExtents;      // box
    float halfSegment = 0.0f;  // capsule: half the distance between the centres of its caps
    int axis = 1;             // capsule: its length along local x (0), y (1) or z (2)

    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Box(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    // A capsule from the centres of its two caps.
    static ColliderShape Capsule(Vector3 point0, Vector3 point1, float radius);

    // Centres of the capsule's caps (both the centre for other shapes).
    Vector3 SegmentStart() const;
    Vector3 SegmentEnd() const;
    // The point of the shape nearest to `point`; `point` itself when it lies inside.
    Vector3 ClosestPoint(Vector3 point) const;
    bool Contains(Vector3 point) const;
    // The distance along the unit direction at which a ray from outside first meets the surface, when
    // it does within maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) const;
    // The outward normal of the surface at (or nearest to) a point on it.
    Vector3 SurfaceNormal(Vector3 point) const;
    // World-aligned box around the shape.
    Bounds bounds() const;
};

// Where a collider's local centre lies on an object at `position`, turned by `rotation`, sized by `scale`.
inline Vector3 WorldCenter(Vector3 position, Quaternion rotation, Vector3 scale, Vector3 localCenter) {
    return position + rotation * Vector3::Scale(scale, localCenter);
}

}  // namespace engine
