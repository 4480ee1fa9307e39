// The three collider shapes in world space.

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 WorldCenter(Vector3 position, Quaternion rotation, Vector3 scale, Vector3 localCenter) {
    return position + rotation * Vector3::Scale(scale, localCenter);
}

}  // namespace

ColliderShape SphereCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    Vector3 s = Abs(scale);
    float largest = std::max({s.x, s.y, s.z});
    return ColliderShape::Sphere(WorldCenter(position, rotation, scale, center), std::max(radius, 0.0f) * largest);
}

ColliderShape BoxCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    return ColliderShape::Box(WorldCenter(position, rotation, scale, center),
                              Vector3::Scale(Abs(scale), Abs(size)) * 0.5f, rotation);
}

ColliderShape CapsuleCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    const int axis = std::clamp(direction, 0, 2);
    Vector3 s = Abs(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = WorldCenter(position, rotation, scale, center);
    shape.rotation = rotation;
    shape.axis = axis;
    shape.radius = std::max(radius, 0.0f) * across;
    float length = std::max(height * s[axis], 2.0f * shape.radius);
    shape.halfSegment = length * 0.5f - shape.radius;
    return shape;
}

}  // namespace engine
