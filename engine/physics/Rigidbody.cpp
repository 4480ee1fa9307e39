/*
 * Collects forces between fixed steps and turns them into motion of the transform. AddForce and
 * AddForceAtPosition only add to four step sums, two applied over the step and two at once;
 * Integrate takes the sums, clears them and moves the transform. The body holds its world weakly
 * and joins or leaves it as the component is enabled, disabled or destroyed.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {

// Floor for every division by mass here: a mass of zero or less counts as 1e-7 instead of giving
// an infinite or reversed push.
constexpr float kMinMass = 1e-7f;

// The colliders that move with this body (not those below a nearer body).
bool AttachedBounds(const Rigidbody& body, Bounds& bounds) {
    std::vector<Collider*> colliders;
    body.GetComponentsInChildren(colliders);
    bool any = false;
    for (Collider* collider : colliders) {
        // A collider below this body may belong to another one nearer to it, so each is asked for
        // its own body. Without any attached collider, bounds is left as it was.
        if (collider->attachedRigidbody() != &body) continue;
        Bounds box = collider->bounds();
        if (any) {
            bounds.Encapsulate(box);
        } else {
            bounds = box;
            any = true;
        }
    }
    return any;
}

// An axis with almost no inertia gets 0, so a torque about it turns nothing instead of giving an
// infinite spin.
float Inverse(float value) { return value > 1e-12f ? 1.0f / value : 0.0f; }

}  // namespace

// world_ is not copied either: the copy belongs to no world until its own EngineEnable adds it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity) {}

Rigidbody::~Rigidbody() {
    // The world may be gone before the body; then the lock fails and there is nothing to leave.
    if (auto world = world_.lock()) world->Remove(*this);
}

void Rigidbody::EngineEnable() {
    if (auto world = PhysicsWorld::For(runtime())) world->Add(*this);
}

void Rigidbody::EngineDisable() {
    if (auto world = world_.lock()) world->Remove(*this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(position); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

void Rigidbody::MovePosition(Vector3 position) {
    // Only kept until Integrate, so of several calls before one step the last wins.
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    const float inverseMass = 1.0f / std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force: stepAcceleration_ += force * inverseMass; break;
        case ForceMode::Acceleration: stepAcceleration_ += force; break;
        case ForceMode::Impulse: stepVelocityChange_ += force * inverseMass; break;
        case ForceMode::VelocityChange: stepVelocityChange_ += force; break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (isKinematic) return;
    AddForce(force, mode);
    Vector3 torque = Vector3::Cross(position - worldCenterOfMass(), force);
    Vector3 turned = Vector3::Scale(InverseInertia(), torque);
    switch (mode) {
        case ForceMode::Force: stepAngularAcceleration_ += turned; break;
        case ForceMode::Acceleration: stepAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: stepAngularVelocityChange_ += turned; break;
        case ForceMode::VelocityChange: stepAngularVelocityChange_ += torque; break;
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Bounds bounds;
    return AttachedBounds(*this, bounds) ? bounds.center : position();
}

// A solid box the size of the attached colliders' bounds (a unit cube without colliders), on the
// world axes.
Vector3 Rigidbody::InverseInertia() const {
    // For mass 12 and size (1, 2, 3), m is 1 and the result is (1/13, 1/10, 1/5).
    Bounds bounds;
    Vector3 size = AttachedBounds(*this, bounds) ? bounds.size() : Vector3::one;
    const float m = std::max(mass, kMinMass) / 12.0f;
    return {Inverse(m * (size.y * size.y + size.z * size.z)), Inverse(m * (size.x * size.x + size.z * size.z)),
            Inverse(m * (size.x * size.x + size.y * size.y))};
}

bool Rigidbody::Integrate(Vector3 gravity, float dt) {
    Transform* placement = transform();
    bool moved = false;
    if (hasMovePosition_) {
        placement->SetPosition(movePosition_);
        hasMovePosition_ = false;
        moved = true;
    }
    if (hasMoveRotation_) {
        placement->SetRotation(moveRotation_);
        hasMoveRotation_ = false;
        moved = true;
    }
    Vector3 acceleration = stepAcceleration_ + (useGravity ? gravity : Vector3::zero);
    Vector3 angularAcceleration = stepAngularAcceleration_;
    Vector3 velocityChange = stepVelocityChange_;
    Vector3 angularVelocityChange = stepAngularVelocityChange_;
    // Cleared before the kinematic return, so forces added while the body was dynamic do not wait
    // for it to become dynamic again.
    stepAcceleration_ = stepVelocityChange_ = stepAngularAcceleration_ = stepAngularVelocityChange_ = Vector3::zero;
    if (isKinematic) return moved;

    // Velocity changes before position, so the step moves at the new speed: from rest without
    // drag, -10 over 0.02 s gives -0.2, and the body moves -0.004.
    velocity += acceleration * dt + velocityChange;
    angularVelocity += angularAcceleration * dt + angularVelocityChange;
    // Dividing keeps the factor between 0 and 1 however strong the drag: 100 at 0.02 s gives 1/3,
    // where 1 - drag * dt would give -1 and reverse the motion.
    velocity *= 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
    angularVelocity *= 1.0f / (1.0f + std::max(angularDrag, 0.0f) * dt);
    if (velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f) {
        placement->SetPosition(placement->position() + velocity * dt);
        moved = true;
    }
    float spin = angularVelocity.magnitude();
    if (spin > 0.0f) {
        // The turn multiplies from the left because angularVelocity is on world axes. The spin
        // check above keeps the division from meeting zero.
        Quaternion turn = Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, angularVelocity / spin);
        placement->SetRotation(turn * placement->rotation());
        moved = true;
    }
    return moved;
}

}  // namespace engine
