/*
 * Turns the static query and settings calls into work for a PhysicsWorld. A cast or overlap resets
 * the overflow flag, gets the world through QueryWorld, which syncs it if need be, and has it fill
 * a shared scratch list or the caller's span; results are then converted and clipped to the
 * caller's room. The scratch lists, settings, synced state and open query pass are process-wide
 * and unlocked, so results left in a scratch list last only until the next query that uses it.
 * Ignored layer pairs are kept here, ignored collider pairs in the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {

// ignoredLayers starts zeroed, so no layer pair is ignored until IgnoreLayerCollision sets its
// bits. overflowed is no setting but a result, reset at the start of casts and overlaps and read
// through LastQueryOverflowed.
struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    bool overflowed = false;  // by the last query
    int gridLayers = Physics::AllLayers;
    float gridCellSize = Physics::kDefaultGridCellSize;
    std::array<std::uint32_t, LayerMask::kLayerCount> ignoredLayers{};  // row a, bit b: a and b pass through
};

// Constant-initialised, so that every query reaches it without a guard.
constinit Settings settings;

Settings& Global() { return settings; }

// Room for a crowded query, so the lists below rarely grow in a battle.
constexpr std::size_t kScratchRoom = 128;

// Query results reused from call to call (queries are main-thread only and never nest). Plain
// statics, made before any code runs, so that a query pays no guard to reach them.
std::vector<ProxyHit> hitScratch;
std::vector<ColliderProxy*> proxyScratch;

template <class T>
std::vector<T>& WithRoom(std::vector<T>& scratch) {
    // Only a list without storage gets here with no capacity. clear() keeps a vector's storage, so
    // later queries reuse it and allocate only when one outgrows it.
    if (scratch.capacity() == 0) scratch.reserve(kScratchRoom);
    return scratch;
}

std::vector<ProxyHit>& HitScratch() { return WithRoom(hitScratch); }
std::vector<ColliderProxy*>& ProxyScratch() { return WithRoom(proxyScratch); }

// The world as the last query's sync left it: while none of its change counts moved, a sync would
// find nothing to do, so the queries of a frame in which nothing moves sync once. The counts only
// grow, so their sum tells any change in one comparison; a new grid setting forgets the world.
struct SyncedWorld {
    std::uint64_t serial = 0;  // none: worlds count from 1
    std::uint64_t changes = 0;
    // Whether the grid then answered sphere casts alone (PhysicsWorld::GridPlain): every change of
    // what it holds moves the counts, so this holds as long as they do.
    bool plain = false;
};
constinit SyncedWorld synced;

inline std::uint64_t ChangesOf(const PhysicsWorld& world, std::uint64_t moves,
                                                      std::uint64_t settingsCount) {
    return world.mutations() + moves + settingsCount;
}

// The world of the open query passes (none open: null), and how many are open.
constinit PhysicsWorld* passWorld = nullptr;
constinit int openPasses = 0;

// Syncs the world for a query and keeps what the sync left as the world's synced state.
void SyncForQuery(PhysicsWorld* world, std::uint64_t moves, std::uint64_t settingsCount) {
    world->SyncTransforms();
    // A sync that leaves the grid to be put in order is not kept: the query's own refresh does that.
    synced = {};
    // mutations() is read after the sync and so takes in what the sync itself changed, while moves
    // and settingsCount date from before it: a change to those during the sync leaves the stored
    // sum too low, and the next query syncs again.
    if (world->GridTidy()) synced = {world->serial(), ChangesOf(*world, moves, settingsCount), world->GridPlain()};
}

// `fresh` tells that the world's grid needs no refresh either: the sync found it tidy and nothing
// changed since, and `plain` that its grid is plain as well. Inline: every query asks it first.
inline PhysicsWorld* QueryWorld(bool& fresh, bool& plain) {
    fresh = false;
    plain = false;
    // An open pass spares the lookup of the current world, but not the checks below, so transforms
    // moved during the pass are still picked up.
    PhysicsWorld* world = passWorld ? passWorld : PhysicsWorld::Current();
    // With automatic sync off, the query sees the world as it was last synced, and fresh stays
    // false, so the grid is not vouched for.
    if (!world || !Global().autoSyncTransforms) return world;
    const std::uint64_t moves = Transform::WatchedChangeCount();
    const std::uint64_t settingsCount = PhysicsWorld::ColliderSettingsChanges();
    if (synced.serial == world->serial() && synced.changes == ChangesOf(*world, moves, settingsCount)) {
        fresh = true;
        plain = synced.plain;
        return world;
    }
    // fresh stays false even when this sync leaves the grid tidy: only a later query that finds
    // the counts unchanged reports it.
    SyncForQuery(world, moves, settingsCount);
    return world;
}

inline PhysicsWorld* QueryWorld(bool& fresh) {
    bool plain;
    return QueryWorld(fresh, plain);
}

PhysicsWorld* QueryWorld() {
    bool fresh;
    return QueryWorld(fresh);
}

QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    // An explicit choice overrides the global setting, and a value other than Collide or UseGlobal
    // leaves triggers out.
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? Global().queriesHitTriggers
                                                                       : triggers == QueryTriggerInteraction::Collide;
    return {layerMask, hitTriggers};
}

// Guards both the row index and the shift by layer number, since shifting a 32-bit value by 32 or
// more is undefined.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
    Debug::LogError("Layer numbers must be between 0 and 31, not " + std::to_string(layer));
    return false;
}

// `collider` is found's proxy's, which the caller may know without reading the proxy.
RaycastHit ToHit(const ProxyHit& found, Collider* collider) {
    RaycastHit hit;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    hit.colliderRef = collider;
    return hit;
}

RaycastHit ToHit(const ProxyHit& found) { return ToHit(found, found.proxy->collider); }

int CopyHits(const std::vector<ProxyHit>& found, std::span<RaycastHit> results) {
    // Five hits for a span of three write three, return 3 and set the flag. The hits dropped are
    // those at the end of the list, and span entries beyond the returned count keep their old
    // contents.
    Global().overflowed = found.size() > results.size();
    std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = ToHit(found[i]);
    return static_cast<int>(count);
}

int CopyColliders(const std::vector<ColliderProxy*>& found, std::span<Collider*> results) {
    Global().overflowed = found.size() > results.size();
    std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = found[i]->collider;
    return static_cast<int>(count);
}

// Runs a cast into the scratch list; false when it cannot find anything.
bool RayInto(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Both resets come before the early returns, because RaycastNonAlloc and RaycastAll ignore the
    // result and copy the list regardless: without them a refused cast would hand out an earlier
    // one's hits.
    Global().overflowed = false;
    HitScratch().clear();
    Vector3 unit = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (unit == Vector3::zero || !(maxDistance > 0.0f)) return false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return false;
    world->Raycast(origin, unit, maxDistance, Filter(layerMask, triggers), HitScratch());
    return !HitScratch().empty();
}

bool SweepInto(const ColliderShape& shape, Vector3 direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, bool reportStartOverlaps) {
    Global().overflowed = false;
    HitScratch().clear();
    Vector3 unit = direction.normalized();
    // Unlike a ray, a sweep may have length zero: the shape can already touch something where it
    // stands.
    if (unit == Vector3::zero || !(maxDistance >= 0.0f)) return false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return false;
    world->Sweep(shape, unit, maxDistance, Filter(layerMask, triggers), reportStartOverlaps, HitScratch());
    return !HitScratch().empty();
}

// SweepInto for ColliderShape::Sphere(origin, radius), without the shape record. Inline: the sphere
// casts of every flying bullet come through here.
inline bool SphereSweepInto(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                                   bool reportStartOverlaps) {
    Global().overflowed = false;
    std::vector<ProxyHit>& found = HitScratch();
    found.clear();
    Vector3 unit = direction.normalized();
    if (unit == Vector3::zero || !(maxDistance >= 0.0f)) return false;
    bool fresh;
    PhysicsWorld* world = QueryWorld(fresh);
    if (!world) return false;
    world->SweepSphere(origin, radius, unit, maxDistance, Filter(layerMask, triggers), reportStartOverlaps, found,
                       fresh);
    return !found.empty();
}

// The start of the casts that keep only their nearest: the unit direction and the world, or null when
// the cast can find nothing.
inline PhysicsWorld* NearestCastWorld(Vector3 direction, float maxDistance, Vector3& unit,
                                                             bool& fresh, bool& plain) {
    Global().overflowed = false;
    HitScratch().clear();
    unit = direction.normalized();
    // unit is written even when null comes back, but fresh and plain are set only by QueryWorld,
    // so callers must test the world before reading them.
    if (unit == Vector3::zero || !(maxDistance >= 0.0f)) return nullptr;
    return QueryWorld(fresh, plain);
}

int OverlapInto(const ColliderShape& shape, std::span<Collider*> results, int layerMask,
                QueryTriggerInteraction triggers) {
    Global().overflowed = false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return 0;
    // The proxies go through the scratch list first, so CopyColliders knows the full count even
    // when the caller's span is small.
    world->Overlap(shape, Filter(layerMask, triggers), false, ProxyScratch());
    return CopyColliders(ProxyScratch(), results);
}

}  // namespace

// Queries made while a pass is open use the world found here. Only the outermost pass looks it up
// and fills kept_; nested ones just raise the count. With no current world passWorld stays null,
// and each query looks for one itself.
Physics::QueryPass::QueryPass() {
    if (openPasses++ > 0) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    kept_ = world->shared_from_this();
    passWorld = world;
}

Physics::QueryPass::~QueryPass() {
    // An inner pass that ends leaves the outer one's world in place. When the count reaches zero,
    // passWorld is cleared before kept_ is destroyed, since members go after the destructor body.
    if (--openPasses == 0) passWorld = nullptr;
}

Vector3 Physics::gravity() { return Global().gravity; }
void Physics::SetGravity(Vector3 gravity) { Global().gravity = gravity; }
bool Physics::queriesHitTriggers() { return Global().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Global().queriesHitTriggers = hit; }
bool Physics::autoSyncTransforms() { return Global().autoSyncTransforms; }
// Turned off, queries no longer sync by themselves; SyncTransforms does it on demand.
void Physics::SetAutoSyncTransforms(bool sync) { Global().autoSyncTransforms = sync; }

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

int Physics::queryGridLayers() { return Global().gridLayers; }
float Physics::queryGridCellSize() { return Global().gridCellSize; }

void Physics::SetQueryGrid(int layerMask, float cellSize) {
    // Refuses zero, negative, NaN and infinite sizes. The layers then stay as they were too, so
    // the two settings change together or not at all.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        Debug::LogError("Physics::SetQueryGrid needs a positive cell size, not " + std::to_string(cellSize));
        return;
    }
    Global().gridLayers = layerMask;
    Global().gridCellSize = cellSize;
    // No change count moves here, so without this the next query could take the grid for fresh
    // under the old settings.
    synced = {};
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    auto& rows = Global().ignoredLayers;
    // Sets or clears one bit. It runs for both orders of the pair, so GetIgnoreLayerCollision may
    // read either row: ignoring 4 and 5 sets bit 5 in row 4 and bit 4 in row 5.
    auto set = [&](int row, int column) {
        if (ignore) {
            rows[static_cast<std::size_t>(row)] |= 1u << column;
        } else {
            rows[static_cast<std::size_t>(row)] &= ~(1u << column);
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (Global().ignoredLayers[static_cast<std::size_t>(layer1)] >> layer2) & 1u;
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    if (!collider1 || !collider2) {
        Debug::LogError("Physics::IgnoreCollision needs two colliders");
        return;
    }
    // The pair is kept by the world of the first collider's runtime; with no such world the call
    // does nothing.
    if (auto world = PhysicsWorld::For(collider1->runtime())) world->SetIgnored(*collider1, *collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) {
    if (!collider1 || !collider2) return false;
    auto world = PhysicsWorld::For(collider1->runtime());
    return world && world->IsIgnored(collider1->GetInstanceID(), collider2->GetInstanceID());
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return RayInto(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    if (!RayInto(origin, direction, maxDistance, layerMask, triggers)) return false;
    // hitInfo is written only on a hit. The front of the list is the one reported, so the answer
    // rests on the order in which the world lists its hits.
    hitInfo = ToHit(HitScratch().front());
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    RayInto(origin, direction, maxDistance, layerMask, triggers);
    return CopyHits(HitScratch(), results);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    RayInto(origin, direction, maxDistance, layerMask, triggers);
    // Sized to the whole list, so nothing is clipped and the overflow flag ends up false. Any hits
    // cost an allocation on each call, which the NonAlloc forms avoid by filling the caller's
    // span.
    std::vector<RaycastHit> hits(HitScratch().size());
    CopyHits(HitScratch(), hits);
    return hits;
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalises the direction, so the length has to be passed separately: from (0, 0, 0)
    // to (3, 0, 4) the ray runs 5 along (0.6, 0, 0.8). Equal ends give a zero direction and no
    // hit.
    Vector3 along = end - start;
    return Raycast(start, along, hitInfo, along.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // A negative radius is taken as zero. The last argument leaves out start overlaps, which
    // SphereCastNonAlloc and SphereCastHits ask for.
    if (!SphereSweepInto(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers, false)) {
        return false;
    }
    hitInfo = ToHit(HitScratch().front());
    return true;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    SphereSweepInto(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers, true);
    return CopyHits(HitScratch(), results);
}

// Leaves the hits in the scratch list instead of copying them: the caller reads them through
// CastHit and CastHitCollider before the next cast clears the list. most limits only the count: 5
// found with most at 3 returns 3 and sets the overflow flag, as a span of 3 would.
int Physics::SphereCastHits(Vector3 origin, float radius, Vector3 direction, float maxDistance, std::size_t most,
                            int layerMask, QueryTriggerInteraction triggers) {
    SphereSweepInto(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers, true);
    const std::size_t found = hitScratch.size();
    Global().overflowed = found > most;
    return static_cast<int>(std::min(found, most));
}

Collider* Physics::SphereCastFirst(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                                   int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    bool fresh;
    bool plain;
    PhysicsWorld* world = NearestCastWorld(direction, maxDistance, unit, fresh, plain);
    if (!world) return nullptr;
    ProxyHit nearest;
    Collider* met = world->SweepSphereNearest(origin, std::max(radius, 0.0f), unit, maxDistance,
                                              Filter(layerMask, triggers), nearest, hitScratch, fresh, plain);
    if (!met) return nullptr;
    // The collider as the sweep found it: the proxy, far away in memory, is not read.
    hit = ToHit(nearest, met);
    return met;
}

// Like SphereCastFirst, but hands skipA, skipB and most to the world's sweep, so no hits are
// sorted out here. hit is written only when a collider comes back.
Collider* Physics::SphereCastFirstPast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      RaycastHit& hit, const Transform* skipA, const Transform* skipB,
                                      std::size_t most, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    bool fresh;
    bool plain;
    PhysicsWorld* world = NearestCastWorld(direction, maxDistance, unit, fresh, plain);
    if (!world) return nullptr;
    ProxyHit nearest;
    if (!world->SweepSphereNearestPast(origin, std::max(radius, 0.0f), unit, maxDistance,
                                       Filter(layerMask, triggers), skipA, skipB, most, nearest, hitScratch, fresh)) {
        return nullptr;
    }
    hit = ToHit(nearest);
    return nearest.proxy->collider;
}

// A listed hit's collider passed the query's filter, so it is live: no handle is needed to read it.
Collider* Physics::CastHitCollider(int index) { return hitScratch[static_cast<std::size_t>(index)].proxy->collider; }

// index is not checked: it must lie below the count that SphereCastHits returned, with no other
// cast in between.
RaycastHit Physics::CastHit(int index) { return ToHit(hitScratch[static_cast<std::size_t>(index)]); }

int Physics::BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> results,
                             Quaternion orientation, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // ColliderShape::Box stores the rotation as given, so it is brought to unit length here. Half
    // extents may be negative, as Box takes their absolute values.
    SweepInto(ColliderShape::Box(center, halfExtents, orientation.normalized()), direction, maxDistance, layerMask,
              triggers, true);
    return CopyHits(HitScratch(), results);
}

int Physics::CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                 std::span<RaycastHit> results, float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers) {
    SweepInto(ColliderShape::Capsule(point1, point2, std::max(radius, 0.0f)), direction, maxDistance, layerMask,
              triggers, true);
    return CopyHits(HitScratch(), results);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    Global().overflowed = false;
    bool fresh;
    PhysicsWorld* world = QueryWorld(fresh);
    if (!world) return 0;
    // The colliders go straight into the caller's span, so CopyColliders is not needed. found may
    // exceed the span's size, which sets the flag, and is clipped for the return value.
    const std::size_t found = world->OverlapSphereColliders(position, std::max(radius, 0.0f),
                                                            Filter(layerMask, triggers), results, ProxyScratch(), fresh);
    Global().overflowed = found > results.size();
    return static_cast<int>(std::min(found, results.size()));
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    return OverlapInto(ColliderShape::Box(center, halfExtents, orientation.normalized()), results, layerMask,
                       triggers);
}

int Physics::OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                    int layerMask, QueryTriggerInteraction triggers) {
    return OverlapInto(ColliderShape::Capsule(point0, point1, std::max(radius, 0.0f)), results, layerMask,
                       triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    Global().overflowed = false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return false;
    world->Overlap(ColliderShape::Sphere(position, std::max(radius, 0.0f)), Filter(layerMask, triggers), true,
                   ProxyScratch());
    return !ProxyScratch().empty();
}

// Speaks for the last cast, overlap or check alone: each of them resets the flag at its start,
// while ClosestPoint and ComputePenetration leave it as it was.
bool Physics::LastQueryOverflowed() { return Global().overflowed; }

// Measures the collider at the given pose, so no world or sync is involved. A point inside the
// shape comes back unchanged, as does any point when the collider is null.
Vector3 Physics::ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation) {
    if (!collider) return point;
    return collider->ShapeAt(position, rotation).ClosestPoint(point);
}

bool Physics::ComputePenetration(const Collider* colliderA, Vector3 positionA, Quaternion rotationA,
                                 const Collider* colliderB, Vector3 positionB, Quaternion rotationB,
                                 Vector3& direction, float& distance) {
    // Cleared first, so that the early returns leave defined values in both.
    direction = Vector3::zero;
    distance = 0.0f;
    if (!colliderA || !colliderB) return false;
    // Both shapes are built at the given poses, so nothing is synced first. The world comes from
    // colliderA's runtime, and without one the answer is false.
    auto world = PhysicsWorld::For(colliderA->runtime());
    if (!world) return false;
    return world->Penetration(colliderA->ShapeAt(positionA, rotationA), colliderB->ShapeAt(positionB, rotationB),
                              direction, distance);
}

}  // namespace engine
