#pragma once
// Base of the colliders: a shape on a GameObject that follows its transform. Enabled colliders on
// active objects are in their runtime's physics world; disabling, deactivating or destroying one
// takes it out. World size follows the transform's lossy scale.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
struct RaycastHit;
class Rigidbody;
struct ColliderProxy;

// A bool that counts its changes across every collider, so that a reader of all of them can tell
// that none changed since it last looked.
class TriggerFlag {
public:
    constexpr explicit TriggerFlag(bool value = false) : value_(value) {}
    TriggerFlag(const TriggerFlag& other) : value_(other.value_) {}
    TriggerFlag& operator=(const TriggerFlag& other) { return *this = other.value_; }
    TriggerFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            ++changeCount_;
        }
        return *this;
    }
    operator bool() const { return value_; }
    static std::uint64_t ChangeCount() { return changeCount_; }

private:
    bool value_;
    static inline std::uint64_t changeCount_ = 0;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger is found by queries that ask for triggers and never pushes bodies.
    TriggerFlag isTrigger;

private:
    // Beside the behaviour's switches, which switching off reads just before these.
    ColliderProxy* proxy_ = nullptr;
    // The world holding proxy_: a world clears its colliders' proxies before it goes, so it is alive
    // while proxy_ is set, and a switch-off needs no lock of world_.
    PhysicsWorld* proxyWorld_ = nullptr;

public:
    // Name of the physics material the surface is made of (what a hit sounds like); empty for none.
    // Queries and bodies do not read it.
    std::string sharedMaterial;

    // The rigid body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // World-aligned box around the collider as it stands now.
    Bounds bounds() const;
    // The point of the collider nearest to `position`; `position` itself when it lies inside.
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone against the ray, up to maxDistance, whatever its layer, trigger flag or
    // switches; a ray starting inside does not hit it (as the physics queries have it).
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shape where the transform stands now.
    ColliderShape WorldShape() const;
    // The shape as if the transform stood at `position` with `rotation` (keeping its scale).
    ColliderShape ShapeAt(Vector3 position, Quaternion rotation) const;

protected:
    Collider() = default;
    // A copy starts outside every world; it joins when it goes live.
    Collider(const Collider& other)
        : Behaviour(other), isTrigger(other.isTrigger), sharedMaterial(other.sharedMaterial) {}

    virtual ColliderShape MakeShape(Vector3 position, Quaternion rotation, Vector3 scale) const = 0;
    // Shape settings changed: the world rebuilds the collider's shape at its next sync.
    void SettingsChanged() {
        ++settingsVersion_;
        ++settingsChangeCount_;
    }
    // Grows with every shape settings change of any collider.
    static std::uint64_t SettingsChangeCount() { return settingsChangeCount_; }

private:
    friend class PhysicsWorld;

    void EngineEnable() override;
    void EngineDisable() override;

    std::weak_ptr<PhysicsWorld> world_;
    unsigned settingsVersion_ = 0;
    static inline std::uint64_t settingsChangeCount_ = 0;
};

}  // namespace engine
