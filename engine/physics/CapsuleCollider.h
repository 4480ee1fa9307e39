#pragma once
// A capsule along local x (0), y (1) or z (2). Height is end to end, caps included, and never less
// than the diameter. World height scales with that axis; world radius with the larger of the two
// other axes.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center;  // local
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;
};

}  // namespace engine
