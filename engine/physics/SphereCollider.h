#pragma once
// A sphere; its world radius is radius times the largest absolute axis of the lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center;  // local
    float radius = 0.5f;

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
