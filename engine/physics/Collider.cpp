/*
 * Answers geometric queries about one collider by building its shape afresh from the transform's
 * current pose, so they need no physics world. Enabling adds it to its runtime's world, if there
 * is one; disabling or destroying takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/object/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
Collider::~Collider() {
    if (auto world = world_.lock()) {
        if (proxy_) world->Remove(*this);
        // Runs even without a proxy, so a collider disabled earlier is forgotten by its id too.
        world->Forget(GetInstanceID());
    }
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

Bounds Collider::bounds() const { return WorldShape().bounds(); }

Vector3 Collider::ClosestPoint(Vector3 position) const { return WorldShape().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    const ColliderShape shape = WorldShape();
    float distance = 0.0f;
    // A zero direction counts as a miss, and a miss leaves hitInfo as the caller had it.
    if (ray.direction.sqrMagnitude() == 0.0f || !shape.Raycast(ray.origin, ray.direction, maxDistance, distance))
        return false;
    hitInfo.point = ray.origin + ray.direction * distance;
    hitInfo.normal = shape.SurfaceNormal(hitInfo.point);
    hitInfo.distance = distance;
    hitInfo.colliderRef = Ref<Collider>(this);
    return true;
}

ColliderShape Collider::WorldShape() const {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    WalkPose(transform(), position, rotation, scale, [](const Transform&) {});
    return MakeShape(position, rotation, scale);
}

ColliderShape Collider::ShapeAt(Vector3 position, Quaternion rotation) const {
    // Normalized here because callers may pass a rotation of another length.
    return MakeShape(position, rotation.normalized(), transform()->lossyScale());
}

void Collider::EngineEnable() {
    if (auto world = PhysicsWorld::For(runtime())) world->Add(*this);
}

void Collider::EngineDisable() {
    // Without a proxy, as when enabling found no world, proxyWorld_ must not be followed.
    if (proxy_) proxyWorld_->Remove(*this);
}

}  // namespace engine
