/*
 * Answers rays on worker threads against a world held still. Open syncs and freezes the current
 * world on the main thread, then notes the trigger setting and the mutation count in the view. A
 * Raycast reads that view and fills only the calling thread's own scratch, so rays running on
 * different threads share no buffers. Unchanged compares the noted count with the world's present
 * one.
 */
#include "engine/physics/PhysicsReadView.h"

#include <algorithm>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {

// Each thread's scratch, kept so that a warm thread's rays allocate nothing.
// Room is made up front: which worker runs the longest ray of a frame changes from frame to frame.
struct RayScratch {
    std::vector<ProxyHit> hits;
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::vector<std::uint32_t> gridCandidates;

    RayScratch() {
        hits.reserve(64);
        stack.reserve(128);
        gridCandidates.reserve(1024);
    }
};

RayScratch& Scratch() {
    thread_local RayScratch scratch;
    return scratch;
}

}  // namespace

PhysicsReadView PhysicsReadView::Open() {
    AssertMainThread();
    PhysicsReadView view;
    view.hitTriggers_ = Physics::queriesHitTriggers();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return view;
    // The sync moves colliders, so it comes before Freeze, and the count is read last so that
    // nothing done here reads as a later change.
    if (Physics::autoSyncTransforms()) world->SyncTransforms();
    world->Freeze();
    view.world_ = world;
    view.mutations_ = world->mutations();
    return view;
}

int PhysicsReadView::Raycast(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) const {
    Vector3 unit = direction.normalized();
    // Written as !(maxDistance > 0) so that NaN is turned away as well as zero and negative
    // lengths.
    if (!world_ || results.empty() || unit == Vector3::zero || !(maxDistance > 0.0f)) return 0;
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::UseGlobal ? hitTriggers_ : triggers == QueryTriggerInteraction::Collide;
    RayScratch& scratch = Scratch();
    world_->RaycastFrozen(origin, unit, maxDistance, {layerMask, hitTriggers}, scratch.hits, scratch.stack,
                          scratch.gridCandidates);
    const std::size_t count = std::min(scratch.hits.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ProxyHit& found = scratch.hits[i];
        RaycastHit& hit = results[i];
        hit.point = found.point;
        hit.normal = found.normal;
        hit.distance = found.distance;
        // The handle is taken from the frozen record, so the worker does not read the collider
        // object itself.
        hit.colliderRef = found.proxy->frozen.ref;
    }
    return static_cast<int>(count);
}

bool PhysicsReadView::Unchanged() const { return !world_ || world_->mutations() == mutations_; }

void PhysicsReadView::SetReaderFence(void (*fence)()) { PhysicsWorld::SetReaderFence(fence); }

}  // namespace engine
