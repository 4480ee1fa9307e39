#pragma once
// One hit of a ray or shape cast. The collider is held by handle, so a hit kept in a buffer reads
// null once its collider is gone.

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    // Where the cast met the collider, and the collider's surface normal there. A shape cast that
    // starts overlapping a collider reports it with distance 0, point zero and normal -direction.
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.Get(); }
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
