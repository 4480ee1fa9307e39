#pragma once
// Engine internal: a runtime's physics world on Bullet's collision world. Each live collider has a
// proxy (a Bullet collision object with its own shape); rays, sphere casts and sphere overlaps ask the
// world's shape grid for the colliders of its layers and Bullet for the rest, other queries and the
// bodies' contacts run on Bullet's broadphase and narrowphase, bodies are integrated here. Only
// engine/physics sources include this header.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PassesOver.h"
#include "engine/physics/bullet/ShapeGrid.h"

namespace engine {

class Collider;
class Rigidbody;
class Runtime;

// Room for the Bullet shape of any ColliderShape, rebuilt in place: changing a shape allocates nothing.
class BulletShapeSlot {
public:
    BulletShapeSlot() = default;
    ~BulletShapeSlot() { Clear(); }
    BulletShapeSlot(const BulletShapeSlot&) = delete;
    BulletShapeSlot& operator=(const BulletShapeSlot&) = delete;

    // The Bullet shape for `shape`, replacing the one held.
    btConvexShape* Set(const ColliderShape& shape);
    btConvexShape* get() const { return shape_; }

private:
    void Clear();

    static constexpr std::size_t kSize =
        std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape), sizeof(btCapsuleShapeX),
                  sizeof(btCapsuleShapeZ)});
    alignas(16) std::byte storage_[kSize];
    btConvexShape* shape_ = nullptr;
};

// Bullet's two-tree broadphase, keeping the proxies of objects that leave for the next ones to join:
// pooled colliders leave and join by the hundred, and each would free and allocate one. The trees
// are changed exactly as Bullet's own calls change them. Its pairs are never kept, so a leaver has
// none to drop; and its proxies stay out of the stage lists, which only the pair finding walks.
class RecyclingBroadphase final : public btDbvtBroadphase {
public:
    explicit RecyclingBroadphase(btNullPairCache* pairs) : btDbvtBroadphase(pairs) {}
    ~RecyclingBroadphase() override;
    RecyclingBroadphase(const RecyclingBroadphase&) = delete;
    RecyclingBroadphase& operator=(const RecyclingBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Moves the node a tree keeps for its next insertion to the spare nodes, and gives one back.
    void KeepFreeNode(btDbvt& tree);
    void GiveFreeNode(btDbvt& tree);

    // Left proxies, linked through their links[1].
    btDbvtProxy* spare_ = nullptr;
    // Tree nodes of leaves that left, linked through their parent: a tree keeps only one spare node
    // itself, and frees the one it held whenever another comes back.
    btDbvtNode* spareNodes_ = nullptr;
};

// One transform of a collider's chain as it stood at the last sync.
struct PoseLink {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Lines of 64 bytes, each proxy starting one: the sync of a moved proxy reads the first four and its
// object's placement, and nothing of its collider while no collider's settings changed.
struct alignas(64) ColliderProxy {
    static constexpr int kChainLinks = 4;
    // What queries read first, ahead of Bullet's object.
    Collider* collider = nullptr;
    std::uint64_t stamp = 0;   // marks the proxy as already taken by the running query
    std::uint64_t order = 0;   // when it joined; ties in results go by it
    // The placed shape's core: a capsule's cap centres, a sphere's centre twice (the exact sphere test).
    // Side by side: the grid reads the two as lanes.
    Vector3 segmentStart;
    Vector3 segmentEnd;
    ColliderShape placed;      // as last given to Bullet
    std::uint32_t index = 0;   // in the world's proxy list
    int gridIndex = -1;        // in the world's shape grid, or -1 when Bullet alone answers for it
    // The object's broadphase proxy, beside what a removal reads of this one. Grid members have none.
    btBroadphaseProxy* handle = nullptr;
    // The length of the chain below (0: longer, always rebuilt) and the collider's settings version,
    // at the last sync.
    int links = 0;
    unsigned settingsVersion = 0;
    // The transforms' change count at the last sync: a chain none of whose links changed since
    // needs no comparing.
    std::uint64_t syncedStamp = 0;
    // The collider's transform, which is its object's for as long as it is in the world.
    const Transform* transform = nullptr;
    // Without a proxy: the box Bullet's tree would hold for the object, kept by the tree's own rules,
    // so that the world's bounds and a later joining come out as if it had been there all along.
    btDbvtVolume leafBox;
    // A sphere collider's centre and radius as of settingsVersion: a moved sphere is placed without
    // reading its collider.
    Vector3 sphereCenter;
    float sphereRadius = 0.0f;
    // The transform and its parents at the last sync.
    std::array<PoseLink, kChainLinks> chain;
    // What worker-thread queries read instead of the collider and its object, as of the last freeze.
    // Ahead of the object, so that the object's origin, which a moved sphere's sync writes, lies
    // within one line.
    struct Frozen {
        std::uint32_t layerBit = 0;
        bool trigger = false;
        bool live = false;
        Ref<Collider> ref;
    } frozen;
    btCollisionObject object;
    BulletShapeSlot shape;
};

// What one query found.
struct ProxyHit {
    ColliderProxy* proxy = nullptr;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = true;
};

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, made (with its fixed-step routine) on first use; null without a runtime
    // or while it tears down.
    static std::shared_ptr<PhysicsWorld> For(Runtime* runtime);
    static PhysicsWorld* Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Also ties both colliders to this world, so that their ends drop the pair.
    void SetIgnored(Collider& collider1, Collider& collider2, bool ignore);
    bool IsIgnored(int colliderId1, int colliderId2) const;
    // Drops the ignored pairs of a collider that is going away.
    void Forget(int colliderId);

    void SyncTransforms();
    void Step(float dt);

    // Worker-thread reads. Freeze (main thread) records what they read of the colliders and their
    // objects; RaycastFrozen (any thread) reads only the tree, the grid, the proxies and that record.
    // Every change of the tree, the grid, the proxies or the record first waits for the readers (the
    // fence), so a batch always sees the world as it stood at its freeze. `mutations()` grows with
    // each change.
    void Freeze();
    void RaycastFrozen(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                       std::vector<ProxyHit>& out, btAlignedObjectArray<const btDbvtNode*>& stack,
                       std::vector<std::uint32_t>& gridCandidates) const;
    std::uint64_t mutations() const { return mutations_; }
    // Tells this world apart from any made before it, wherever it was.
    std::uint64_t serial() const { return serial_; }
    // The colliders' settings change count, which a sync follows along with the transforms' moves.
    static std::uint64_t ColliderSettingsChanges() { return Collider::SettingsChangeCount(); }
    // Waits for every worker-thread reader (the job layer installs how). Main thread.
    static void SetReaderFence(void (*fence)());
    static void WaitForReaders();

    // Hits in the order of the shared rules (nearest first, then join order).
    void Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter, std::vector<ProxyHit>& out);
    // Sweeps `shape` along a unit direction; colliders it starts in come first when reportStartOverlaps is
    // set and are skipped otherwise.
    void Sweep(const ColliderShape& shape, Vector3 direction, float maxDistance, QueryFilter filter,
               bool reportStartOverlaps, std::vector<ProxyHit>& out);
    // Sweep of ColliderShape::Sphere(center, radius). `gridFresh`: the caller knows that nothing
    // changed since a sync that left the grid tidy, so the grid needs no refresh.
    // Inline: the sphere casts of every flying bullet come through here, and most meet nothing.
    void SweepSphere(Vector3 center, float radius, Vector3 direction, float maxDistance, QueryFilter filter,
                     bool reportStartOverlaps, std::vector<ProxyHit>& out, bool gridFresh = false) {
        out.clear();
        startScratch_.clear();
        if (!gridFresh) RefreshGrid();
        if (outsideCount_ > 0) {
            SweepSphereWithBullet(center, radius, direction, maxDistance, filter, reportStartOverlaps, out);
            return;
        }
        // The grid answers alone: what the sphere meets goes straight to the results, behind what it
        // starts in.
        grid_.SphereSweep(center, radius, direction, maxDistance, filter, NextStamp(), startScratch_, out);
        if (out.size() > 1 || !startScratch_.empty()) FinishGridSweep(direction, reportStartOverlaps, out);
    }
    // The first of SweepSphere's results with its starts reported, without the list: its collider,
    // null if none. `scratch` takes the list where Bullet is asked too. `gridPlain`: the caller knows
    // that nothing changed since a sync that left the grid tidy and GridPlain, so none of the checks
    // below are needed.
    Collider* SweepSphereNearest(Vector3 center, float radius, Vector3 direction,
                                                        float maxDistance, QueryFilter filter, ProxyHit& nearest,
                                                        std::vector<ProxyHit>& scratch, bool gridFresh,
                                                        bool gridPlain) {
        if (gridPlain) {
            return grid_.SphereSweepNearest(center, radius, direction, maxDistance, filter, nearest);
        }
        return SweepSphereNearestChecked(center, radius, direction, maxDistance, filter, nearest, scratch, gridFresh);
    }
    // SweepSphereNearest's hit among the first `most` results, passing over the colliders PassesOver
    // names for skipA and skipB.
    bool SweepSphereNearestPast(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                QueryFilter filter, const Transform* skipA, const Transform* skipB, std::size_t most,
                                ProxyHit& nearest, std::vector<ProxyHit>& scratch, bool gridFresh) {
        if (!gridFresh) RefreshGrid();
        if (outsideCount_ == 0) {
            std::size_t skipped;
            const bool met = grid_.SphereSweepNearestPast(center, radius, direction, maxDistance, filter, skipA,
                                                          skipB, nearest, skipped);
            // The winner ranks behind at most `skipped` others.
            if (!met || skipped < most) return met;
        }
        SweepSphere(center, radius, direction, maxDistance, filter, true, scratch, true);
        const std::size_t read = std::min(most, scratch.size());
        for (std::size_t i = 0; i < read; ++i) {
            if (PassesOver(scratch[i].proxy->collider->transform(), skipA, skipB)) continue;
            nearest = scratch[i];
            return true;
        }
        return false;
    }
    // Colliders touching `shape`, in join order; stops after the first when firstOnly.
    void Overlap(const ColliderShape& shape, QueryFilter filter, bool firstOnly, std::vector<ColliderProxy*>& out);
    // Overlap of ColliderShape::Sphere(center, radius); `gridFresh` as for SweepSphere.
    void OverlapSphere(Vector3 center, float radius, QueryFilter filter, bool firstOnly,
                       std::vector<ColliderProxy*>& out, bool gridFresh = false);
    // Its colliders, the first of them written into `results`; how many it found. Where the grid alone
    // answers, the proxies are not read; otherwise the overlap goes through `scratch`.
    std::size_t OverlapSphereColliders(Vector3 center, float radius, QueryFilter filter, std::span<Collider*> results,
                                       std::vector<ColliderProxy*>& scratch, bool gridFresh);
    // Whether the grid holds nothing a refresh would put in order.
    bool GridTidy() const { return !grid_.Untidy(); }
    // Whether the grid alone answers sphere sweeps, as ShapeGrid::Plain: every collider is in it.
    bool GridPlain() const { return outsideCount_ == 0 && grid_.Plain(); }
    bool Penetration(const ColliderShape& a, const ColliderShape& b, Vector3& direction, float& distance);

    // The grid's sphere sweeps test a copy of what this reads (ShapeGrid::Passes): the two go together.
    bool Accepts(const ColliderProxy& proxy, QueryFilter filter) const { return Accepts(proxy.collider, filter); }
    bool Accepts(const Collider* collider, QueryFilter filter) const {
        if (!collider || collider->IsDestroyed()) return false;
        const GameObject* object = collider->gameObject();
        if (!object || object->IsDestroyed()) return false;
        if ((static_cast<unsigned>(filter.layerMask) & (1u << (object->layer & 31))) == 0) return false;
        return filter.hitTriggers || !collider->isTrigger;
    }

private:
    using SyncKeyChain = std::array<const Transform*, ColliderProxy::kChainLinks>;

    void Place(ColliderProxy& proxy, const ColliderShape& shape);
    // Place for a sphere, whose placed shape and new one differ in their centre and radius alone.
    void PlaceSphere(ColliderProxy& proxy, const ColliderShape& shape);
    // The boxes that follow a new placement: Bullet's, the kept tree box, the grid's.
    void FitBoxes(ColliderProxy& proxy, bool sameSize);
    // The object's proxy in the broadphase, made (with the kept box) or let go (keeping its box).
    void JoinBroadphase(ColliderProxy& proxy);
    void LeaveBroadphase(ColliderProxy& proxy);
    // Grid members stay out of Bullet's tree: the queries that Bullet answers for everything take
    // them from the grid: those touching the ball round what the query covers (`center`, `reach`)
    // whose tree box meets the query's box from low to high, each then tested by Bullet.
    void NearMembers(Vector3 low, Vector3 high, Vector3 center, float reach, QueryFilter filter,
                     std::vector<ColliderProxy*>& out);
    // How far a shape reaches from its centre.
    static float ReachOf(const ColliderShape& shape);
    // The union of the members' kept boxes, which the world's bounds take in.
    void GatherMemberBounds();
    // SweepSphere's two rarer ends: Bullet asked too, and the grid's results sorted and joined.
    void SweepSphereWithBullet(Vector3 center, float radius, Vector3 direction, float maxDistance, QueryFilter filter,
                               bool reportStartOverlaps, std::vector<ProxyHit>& out);
    void FinishGridSweep(Vector3 direction, bool reportStartOverlaps, std::vector<ProxyHit>& out);
    // SweepSphereNearest where the grid may need a refresh, Bullet may be asked too, or the grid's
    // entry checks are needed.
    Collider* SweepSphereNearestChecked(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                        QueryFilter filter, ProxyHit& nearest, std::vector<ProxyHit>& scratch,
                                        bool gridFresh);
    // Follows the collider's transform; cheap when neither it nor its settings changed.
    // `settingsKept`: no collider's settings changed since the last walk, so the proxy's are its
    // collider's.
    void Sync(ColliderProxy& proxy, bool settingsKept = false);
    void ResolveContacts(Rigidbody& body);
    // Puts the proxy in the grid or takes it out, by its layer and the grid's layers.
    void Enlist(ColliderProxy& proxy);
    // Copies what the walk reads of the proxy's sync into its key, and files its links unless
    // `sameChain`: its recorded chain is the key's already.
    void KeepKey(const ColliderProxy& proxy, bool sameChain);
    // Files or unfiles the proxy under each transform of its recorded chain. Unfiling waits in a
    // list until the filed links are next read or added to.
    void FileLinks(const SyncKeyChain& chain, int links, ColliderProxy* proxy, bool file);
    void Unfile(const SyncKeyChain& chain, int links, ColliderProxy* proxy);
    // Takes the waiting unfiled links out of the filed ones, in one pass.
    void DropUnfiled();
    // Syncs only the proxies filed under the transforms moved since the last walk, in proxy order;
    // false when the moves are no longer all on record (a full walk is due).
    bool SyncMoved(std::uint64_t moves);
    // Follows a change of the grid's settings.
    void RefreshGrid();
    // Ray or sweep length: the given distance, cut where it leaves everything the world holds.
    float ReachWithinWorld(Vector3 origin, float maxDistance, float pad) const;
    std::uint64_t NextStamp() { return ++stamp_; }
    // Before any change that worker-thread readers could see.
    void BeginChange() {
        if (!readersAway_) {
            WaitForReaders();
            // Readers start only on the main thread, so none does before the running walk ends.
            readersAway_ = walking_;
        }
        ++mutations_;
    }
    // A sync walk is running, and has waited for the readers (its moved proxies would each wait).
    bool walking_ = false;
    bool readersAway_ = false;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    // No pair cache: nothing here asks Bullet for persistent pairs.
    btNullPairCache pairs_;
    RecyclingBroadphase broadphase_;
    btCollisionWorld world_;
    // The proxies live in chunks, each as large as all before it, so that their addresses stay put
    // and a new peak of colliders allocates once a doubling; the one that leaves waits for the next
    // to join.
    std::vector<std::unique_ptr<ColliderProxy[]>> proxyChunks_;
    std::vector<ColliderProxy*> proxies_;
    // By proxy index, side by side: what the walk over every proxy reads to tell that one neither
    // moved nor changed layer, so that it reads nothing else of a proxy that stands still.
    struct SyncKey {
        SyncKeyChain chain{};
        std::uint64_t syncedStamp = 0;
        const GameObject* object = nullptr;
        int links = 0;
        int layer = -1;  // at the last Enlist
    };
    std::vector<SyncKey> syncKeys_;
    // No link of the key's chain changed since its sync, its settings being as they were then.
    static bool StandsStill(const SyncKey& key, bool settingsKept) {
        bool still = settingsKept && key.links > 0;
        for (int link = 0; still && link < key.links; ++link) {
            still = key.chain[static_cast<std::size_t>(link)]->changeStamp() <= key.syncedStamp;
        }
        return still;
    }
    std::vector<ColliderProxy*> spareProxies_;
    // A new chunk, its proxies spare; the lists get room for every proxy made.
    void GrowProxies();
    // Every (transform, proxy) of the proxies' recorded chains, sorted: which proxies a moved
    // transform may have moved. Proxies whose chain is too long to record are counted instead.
    struct Link {
        const Transform* transform;
        ColliderProxy* proxy;
        auto operator<=>(const Link&) const = default;
    };
    std::vector<Link> links_;
    // Unfiled links not yet taken out: a batch of colliders that leave (a wave cleared at once)
    // would otherwise shift the filed list once a link.
    std::vector<Link> unfiled_;
    std::size_t unrecordedChains_ = 0;
    // The proxy indices a walk of the moved visits.
    std::vector<std::size_t> movedScratch_;
    // The change counts as of the last walk.
    bool synced_ = false;
    std::uint64_t syncedMoves_ = 0;
    std::uint64_t syncedSettings_ = 0;
    std::uint64_t syncedLayers_ = 0;
    // What the last freeze's record followed from.
    struct FreezeCounts {
        std::uint64_t joined = 0;
        std::uint64_t destroyedMarks = 0;
        std::uint64_t layerChanges = 0;
        std::uint64_t triggerChanges = 0;
        bool operator==(const FreezeCounts&) const = default;
    };
    FreezeCounts frozenCounts_;
    bool frozen_ = false;
    std::vector<Rigidbody*> bodies_;
    std::set<std::pair<int, int>> ignoredPairs_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t stamp_ = 0;
    std::uint64_t mutations_ = 0;
    static inline std::uint64_t madeWorlds_ = 0;
    const std::uint64_t serial_ = ++madeWorlds_;
    // Rays, sphere casts and sphere overlaps ask the grid for its members and Bullet for the rest
    // (only while there are any).
    ShapeGrid grid_;
    int gridLayers_ = 0;
    std::size_t outsideCount_ = 0;
    // The members' part of the world's bounds: `memberBoundsDirty_` until gathered again after a
    // change (on the main thread, before readers could start: each change waits for them).
    btDbvtVolume memberBounds_;
    bool hasMemberBounds_ = false;
    bool memberBoundsDirty_ = true;
    // Kept across queries so that they allocate nothing once warm.
    std::vector<ColliderProxy*> nearScratch_;
    std::vector<ColliderProxy*> sweepNearScratch_;
    std::vector<ColliderProxy*> startScratch_;
    std::vector<ProxyHit> sweptScratch_;
    // The colliders of the body whose contacts are resolved; kept so that a step allocates nothing.
    std::vector<Collider*> resolveScratch_;
    BulletShapeSlot queryShape_;
    btCollisionObject queryObject_;
};

// World position, rotation and lossy scale of a transform in one walk up its parents (the
// composition Transform uses); `visit` sees each transform on the way, child first.
template <class Visit>
void WalkPose(const Transform* transform, Vector3& position, Quaternion& rotation, Vector3& scale, Visit&& visit) {
    position = transform->localPosition();
    rotation = transform->localRotation();
    scale = transform->localScale();
    visit(*transform);
    for (const Transform* up = transform->parent(); up; up = up->parent()) {
        Vector3 upScale = up->localScale();
        position = up->localPosition() + up->localRotation() * Vector3::Scale(upScale, position);
        rotation = up->localRotation() * rotation;
        scale = Vector3::Scale(upScale, scale);
        visit(*up);
    }
}

// Bullet and engine values.
inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's placement of a world shape.
btTransform BulletPlacement(const ColliderShape& shape);

}  // namespace engine

#include "engine/physics/bullet/ShapeGridSweepInline.h"
