#pragma once
// Rays run as a job: command i writes its hits, nearest first, into results [i * maxHits,
// (i + 1) * maxHits); the slots it does not fill are cleared, so a zero normal means no hit.
//
// The physics world belongs to the main thread. A batch therefore reads the world frozen at the
// moment it is scheduled (PhysicsReadView): until every batch in flight is done, the world waits
// for them before any change (colliders added, removed or moved, a physics step) — the waiting
// completes those batches on the main thread. Debug builds log an error when the world changed under
// a batch all the same. Inline mode (JobSystem) runs the batch at once, with the same results.

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct RaycastCommand {
    Vector3 from;
    Vector3 direction;  // need not be unit length; zero finds nothing
    float distance = Mathf::Infinity;
    int layerMask = Physics::DefaultRaycastLayers;
    int maxHits = 1;  // at most the batch's maxHits; less than 1 counts as 1
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;

    RaycastCommand() = default;
    RaycastCommand(Vector3 from_, Vector3 direction_, float distance_ = Mathf::Infinity,
                   int layerMask_ = Physics::DefaultRaycastLayers, int maxHits_ = 1)
        : from(from_), direction(direction_), distance(distance_), layerMask(layerMask_), maxHits(maxHits_) {}

    // Main thread. Every command, in batches of minCommandsPerJob, after dependsOn (which may write
    // the commands). results needs commands.Length() * maxHits entries; a batch that does not fit,
    // or arrays that are not created, are refused with an error and nothing is scheduled.
    static JobHandle ScheduleBatch(const NativeArray<RaycastCommand>& commands, const NativeArray<RaycastHit>& results,
                                   int minCommandsPerJob, int maxHits = 1, JobHandle dependsOn = {});
    // Only the first commandCount commands (and their results).
    static JobHandle ScheduleBatch(const NativeArray<RaycastCommand>& commands, int commandCount,
                                   const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits = 1,
                                   JobHandle dependsOn = {});

    // Main thread: waits for every batch in flight (what the world does before it changes).
    static void CompleteAll();
};

}  // namespace engine
