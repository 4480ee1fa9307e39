// The three collider shapes in world space.

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    SettingsChanged();
}

// Sizes are kept exactly as given, negative ones included; the limits are applied when the shape
// is made. The field is stored before SettingsChanged so that the call finds the new value.
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    SettingsChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    SettingsChanged();
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    SettingsChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    SettingsChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    SettingsChanged();
}

ColliderShape SphereCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    return SphereAt(position, rotation, scale);
}

// Absolute values keep a mirrored or negative size solid: scale (-2, 1, 1) on a unit box gives
// half extents (1, 0.5, 0.5).
ColliderShape BoxCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    return ColliderShape::Box(WorldCenter(position, rotation, scale, center_),
                              Vector3::Scale(Abs(scale), Abs(size_)) * 0.5f, rotation);
}

ColliderShape CapsuleCollider::MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    Vector3 s = Abs(scale);
    // The two axes other than the capsule's own, wrapped round: for axis 1 they are 2 and 0. The
    // larger scale sets the radius, so the section stays round.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = WorldCenter(position, rotation, scale, center_);
    shape.rotation = rotation;
    shape.axis = axis;
    shape.radius = std::max(radius_, 0.0f) * across;
    // The length is never below the diameter, so halfSegment cannot go negative. Radius 0.5 and
    // height 2 give 0.5; height 0.4 is raised to 1 and gives 0, a sphere.
    float length = std::max(height_ * s[axis], 2.0f * shape.radius);
    shape.halfSegment = length * 0.5f - shape.radius;
    return shape;
}

}  // namespace engine
