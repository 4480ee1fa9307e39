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

    Vector3 center() const { return center_; }  // local
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
