/*
 * Turns scaled colliders into world-space shapes for cast queries, and gives rigid bodies and
 * collider sets the helpers declared in Extensions. The casts read the collider's transform at the
 * moment of the call, so they follow its current pose and scale. The force helpers pass through
 * one clamp before the body sees the vector. The bounds helpers fold a list of colliders into one
 * box, in world space or around a given root. Nothing here keeps state between calls.
 */
#include "game/core/PhysicsExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Extensions.h"

using engine::Bounds;
using engine::Vector3;

namespace {

Vector3 Abs(Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Scales the whole vector, so the direction survives: a force of twice the limit is multiplied by
// 0.5. The early return also keeps a zero force away from the division.
Vector3 ClampedForce(Vector3 force) {
    const float magnitude = force.magnitude();
    if (magnitude <= Extensions::MaxRigidbodyForce) return force;
    return force * (Extensions::MaxRigidbodyForce / magnitude);
}

}  // namespace

int PhysicsExtensions::SphereCastNonAlloc(const engine::SphereCollider& collider, Vector3 direction,
                                          std::span<engine::RaycastHit> results, float maxDistance, int layerMask,
                                          engine::QueryTriggerInteraction queryTriggerInteraction) {
    const engine::Transform& transform = *collider.transform();
    const Vector3 scale = Abs(transform.lossyScale());
    // Absolute values come before the maximum, or a mirrored axis would lose: scale (1, -3, 2)
    // with radius 0.5 gives 1.5, not 1.
    const float radius = collider.radius() * std::max({scale.x, scale.y, scale.z});
    return engine::Physics::SphereCastNonAlloc(transform.TransformPoint(collider.center()), radius, direction, results,
                                               maxDistance, layerMask, queryTriggerInteraction);
}

int PhysicsExtensions::BoxCastNonAlloc(const engine::BoxCollider& collider, Vector3 direction,
                                       std::span<engine::RaycastHit> results, float maxDistance, int layerMask,
                                       engine::QueryTriggerInteraction queryTriggerInteraction) {
    const engine::Transform& transform = *collider.transform();
    const Vector3 halfExtents = Vector3::Scale(Abs(transform.lossyScale()), collider.size()) * 0.5f;
    return engine::Physics::BoxCastNonAlloc(transform.TransformPoint(collider.center()), halfExtents, direction,
                                            results, transform.rotation(), maxDistance, layerMask,
                                            queryTriggerInteraction);
}

// ---- Extensions: rigid bodies, collisions and collider bounds ----

Vector3 Extensions::MoveDelta(const engine::Rigidbody& body) { return body.velocity * engine::Time::deltaTime(); }

// The limit applies to the vector as given, whatever the mode, so an impulse is held to the same
// number as a continuous force.
void Extensions::AddClampForce(engine::Rigidbody& body, Vector3 force, engine::ForceMode mode) {
    body.AddForce(ClampedForce(force), mode);
}

void Extensions::AddClampForceAtPosition(engine::Rigidbody& body, Vector3 position, Vector3 force,
                                         engine::ForceMode mode) {
    body.AddForceAtPosition(ClampedForce(force), position, mode);
}

// Ignoring works on pairs, so each collider found under the object is paired with `other`; with
// none found nothing changes.
void Extensions::IgnoreCollision(const engine::GameObject& object, engine::Collider* other, bool ignore) {
    std::vector<engine::Collider*> colliders;
    object.GetComponentsInChildren(colliders, false);
    for (engine::Collider* collider : colliders) engine::Physics::IgnoreCollision(collider, other, ignore);
}

Bounds Extensions::ComputeColliderBounds(std::span<engine::Collider* const> colliders) {
    if (colliders.empty()) return {};
    // Starts from the first collider's box, because growing a default box would pull that box's
    // own centre into the result.
    Bounds bounds = colliders.front()->bounds();
    for (std::size_t i = 1; i < colliders.size(); ++i) bounds.Encapsulate(colliders[i]->bounds());
    return bounds;
}

// The result mixes spaces: its centre is in the root's local coordinates, its size is scaled back
// to world units. With an unrotated root at the origin and scale 2, a box 4 wide centred at x = 6
// becomes 2 wide at x = 3, and is returned 4 wide at x = 3.
Bounds Extensions::ComputeLocalColliderBounds(std::span<engine::Collider* const> colliders,
                                              const engine::Transform& root) {
    Bounds running;
    bool started = false;
    for (const engine::Collider* collider : colliders) {
        const Bounds world = collider->bounds();
        const Vector3 localMin = root.InverseTransformPoint(world.min());
        const Vector3 localMax = root.InverseTransformPoint(world.max());
        const Bounds local(root.InverseTransformPoint(world.center), localMax - localMin);
        // A running box of zero size is replaced rather than grown, so leading colliders with
        // empty bounds don't stretch the result towards their position.
        if (!started || running.extents == Vector3::zero) {
            running = local;
            started = true;
        } else {
            running.Encapsulate(local.min());
            running.Encapsulate(local.max());
        }
    }
    const Vector3 s = root.lossyScale();
    const Vector3 size = running.size();
    return Bounds(running.center, Abs(Vector3(size.x * s.x, size.y * s.y, size.z * s.z)));
}
