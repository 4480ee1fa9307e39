#pragma once
// A box turned with its transform; world size is size times the absolute lossy scale per axis.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }  // local
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
