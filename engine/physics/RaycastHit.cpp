/*
 * Looks the collider up through its handle at each call, so a hit outliving its collider gives
 * null here too.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* hit = collider();
    return hit ? hit->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hit = collider();
    return hit ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
