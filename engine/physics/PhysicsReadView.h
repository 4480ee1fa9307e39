#pragma once
// Ray queries from worker threads. Open (main thread) freezes the current runtime's physics world as
// it stands; from then on the world waits for its readers before every change (a collider added,
// removed or moved, a physics step), by the fence the job layer installs. So a view answers as the
// world stood at Open, however long its batch runs, and nothing moves under a worker.

#include <cstdint>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;

class PhysicsReadView {
public:
    PhysicsReadView() = default;

    // Main thread. Syncs the colliders to their transforms (when Physics::autoSyncTransforms) and
    // freezes the world; a view without a world finds nothing.
    static PhysicsReadView Open();

    // Any thread, until the fence has run: the hits Physics::RaycastNonAlloc gave at Open, nearest
    // first, at most results.size(); returns how many it wrote.
    int Raycast(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                int layerMask = Physics::DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Main thread, while the world lives: false when the world changed after Open (a change that did
    // not wait for the readers).
    bool Unchanged() const;

    // How the world waits for every open view's readers to finish; called on the main thread.
    static void SetReaderFence(void (*fence)());

private:
    PhysicsWorld* world_ = nullptr;
    std::uint64_t mutations_ = 0;
    bool hitTriggers_ = true;  // the global setting at Open
};

}  // namespace engine
