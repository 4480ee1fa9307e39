#pragma once
// Casts of a collider's own shape, placed where its transform stands, into a caller's hit buffer.

#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/CollisionUtils.h"

namespace engine {
class BoxCollider;
class SphereCollider;
}  // namespace engine

class PhysicsExtensions {
public:
    // Hits by ascending distance.
    static constexpr CollisionUtils::HitComparer ascendDistance{};

    // The world centre and radius (radius × the largest absolute axis of the world scale).
    static int SphereCastNonAlloc(const engine::SphereCollider& collider, engine::Vector3 direction,
                                  std::span<engine::RaycastHit> results, float maxDistance, int layerMask,
                                  engine::QueryTriggerInteraction queryTriggerInteraction);
    // The world centre, half extents |world scale| × size × 0.5 and the world rotation.
    static int BoxCastNonAlloc(const engine::BoxCollider& collider, engine::Vector3 direction,
                               std::span<engine::RaycastHit> results, float maxDistance, int layerMask,
                               engine::QueryTriggerInteraction queryTriggerInteraction);
};
