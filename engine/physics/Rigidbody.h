#pragma once
// A body moved by the physics step. A dynamic body takes gravity, forces and drag each fixed step
// and is pushed out of the solid colliders it runs into (no bounce, no friction); a kinematic one
// moves only where it is put (MovePosition, or its transform). Forces last one step.

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-scaled, over the step: velocity += force / mass * dt
    Acceleration,    // over the step, mass ignored: velocity += force * dt
    Impulse,         // at once, mass-scaled: velocity += force / mass
    VelocityChange,  // at once, mass ignored: velocity += force
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A copy keeps the settings and motion, not the forces waiting for the next step.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;  // velocity *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second, world axes

    // The transform's world placement; setting it moves the body (and its colliders) at once.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Moves the body there at the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The force at a world point: the same push, plus the turn it gives about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // The middle of the attached colliders' bounds (the transform's position without colliders).
    Vector3 worldCenterOfMass() const;

private:
    friend class PhysicsWorld;

    void EngineEnable() override;
    void EngineDisable() override;
    // One fixed step of motion (no collisions); returns whether the body moved.
    bool Integrate(Vector3 gravity, float dt);
    Vector3 InverseInertia() const;

    std::weak_ptr<PhysicsWorld> world_;
    Vector3 stepAcceleration_;  // linear, applied over the next step
    Vector3 stepVelocityChange_;
    Vector3 stepAngularAcceleration_;
    Vector3 stepAngularVelocityChange_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity;
};

}  // namespace engine
