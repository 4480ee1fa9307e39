#pragma once
// A box turned with its transform; world size is size times the absolute lossy scale per axis.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center;  // local
    Vector3 size = Vector3::one;

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
