#pragma once
// A sphere; its world radius is radius times the largest absolute axis of the lossy scale.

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

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
