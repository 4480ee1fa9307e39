#pragma once
// A sphere; its world radius is radius times the largest absolute axis of the lossy scale.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }  // local
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    // The shape MakeShape gives, for a caller that knows it holds a sphere: no virtual call.
    ColliderShape SphereAt(Vector3 position, Quaternion rotation, Vector3 scale) const {
        return SphereAt(center_, radius_, position, rotation, scale);
    }
    // The same for a sphere of the given centre and radius (as set on a collider).
    static ColliderShape SphereAt(Vector3 center, float radius, Vector3 position, Quaternion rotation,
                                  Vector3 scale) {
        const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        ColliderShape shape;
        shape.kind = ShapeKind::Sphere;
        shape.center = WorldCenter(position, rotation, scale, center);
        shape.radius = std::max(radius, 0.0f) * largest;
        return shape;
    }

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
