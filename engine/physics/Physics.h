#pragma once
// Queries and settings of the current runtime's physics world.
//
// Rules the queries share:
// - Colliders of destroyed, disabled or inactive objects are never reported.
// - Before a query the colliders are moved to their transforms (autoSyncTransforms, on by default).
// - Directions need not be unit length; a zero direction finds nothing. A ray that starts inside a
//   collider does not report it.
// - Casts report hits nearest first; equal distances keep the order in which the colliders joined
//   the world. A shape cast that starts overlapping a collider reports it first, with distance 0,
//   point zero and normal -direction (the single-hit SphereCast skips such colliders instead).
// - Overlaps report colliders in the order they joined the world.
// - The NonAlloc forms write at most results.size() entries (the nearest, for casts; the first to
//   join, for overlaps) and return the number written; LastQueryOverflowed() tells a full buffer
//   that left hits out from an exact fit.
// - Main thread only.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    // Settings of the process, like project settings.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    // Moves every collider to its transform now.
    static void SyncTransforms();
    // Colliders of these layers are kept in a uniform grid of cells this size, which answers rays,
    // sphere casts and sphere overlaps with exact shape tests (same results, same order); the other
    // layers' colliders are asked through Bullet. All layers by default; 0 asks Bullet for everything.
    static int queryGridLayers();
    static float queryGridCellSize();
    static constexpr float kDefaultGridCellSize = 2.0f;
    static void SetQueryGrid(int layerMask, float cellSize = kDefaultGridCellSize);

    // Bodies of these two layers pass through each other (queries are not affected).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bodies with these two colliders pass through each other, until either is destroyed.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2);

    // Rays
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from start to end.
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Shape casts
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                  float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // SphereCastNonAlloc's cast for a caller that reads only some of its hits: they stay in the query's
    // own list, nearest first, and the first `most` of them (the count returned) are read by
    // CastHitCollider and CastHit until the next query.
    static int SphereCastHits(Vector3 origin, float radius, Vector3 direction, float maxDistance, std::size_t most,
                              int layerMask = DefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first of SphereCastNonAlloc's hits, for a caller that reads no other: its collider (null when
    // the cast meets nothing), with the hit in `hit`.
    static Collider* SphereCastFirst(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                     RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // SphereCastFirst among the first `most` of SphereCastNonAlloc's hits, passing over a collider on
    // no transform or on or under `skipA` or `skipB` (either may be null): the hit a caller walking the
    // list past its own colliders would take.
    static Collider* SphereCastFirstPast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         RaycastHit& hit, const Transform* skipA, const Transform* skipB,
                                         std::size_t most, int layerMask = DefaultRaycastLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static Collider* CastHitCollider(int index);
    static RaycastHit CastHit(int index);
    static int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> results,
                               Quaternion orientation = Quaternion::identity, float maxDistance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // point1 and point2 are the centres of the capsule's caps.
    static int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlaps (touching counts)
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                  Quaternion orientation = Quaternion::identity, int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                      int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether the last query found more than its buffer held (false after any query that fitted or
    // that takes no buffer).
    static bool LastQueryOverflowed();

    // While one is open, queries use the world that was current when the outermost one opened, kept
    // alive, instead of looking it up at every query: for a pass of many queries on one runtime.
    class QueryPass {
    public:
        QueryPass();
        ~QueryPass();
        QueryPass(const QueryPass&) = delete;
        QueryPass& operator=(const QueryPass&) = delete;

    private:
        std::shared_ptr<void> kept_;
    };

    // Placed colliders, wherever their transforms are
    // The point of `collider`, placed at position and rotation, nearest to `point`.
    static Vector3 ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation);
    // When the two placed colliders overlap: the direction to move colliderA and the distance that
    // separates them.
    static bool ComputePenetration(const Collider* colliderA, Vector3 positionA, Quaternion rotationA,
                                   const Collider* colliderB, Vector3 positionB, Quaternion rotationB,
                                   Vector3& direction, float& distance);
};

}  // namespace engine
