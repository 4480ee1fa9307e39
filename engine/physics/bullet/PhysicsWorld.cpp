#include "engine/physics/bullet/PhysicsWorld.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

// Host id of the stepping routine; no script has a negative instance id.
constexpr int kStepHostId = -'P';
// Thinnest shape handed to Bullet.
constexpr float kMinSize = 1e-4f;
// Contact passes per body and step.
constexpr int kResolvePasses = 4;
constexpr std::size_t kScratchRoom = 128;
// Proxies in the first chunk, room for a battle's usual colliders (its map's cells, its actors and
// their drops); each later one holds as many as all before it, so a few dozen chunks hold more than
// there is memory for.
constexpr std::size_t kFirstProxies = 256;
constexpr std::size_t kMostChunks = 32;
// Room for a battle's usual bodies at once.
constexpr std::size_t kFirstBodies = 256;
// Room for the filed links of the proxies, and for the proxies one walk of the moved visits (more
// call for a full walk).
constexpr std::size_t kLinkRoom = 4 * 4096;
constexpr std::size_t kMovedRoom = 1024;
// More moves since the last walk than one in this many proxies call for a full walk.
constexpr std::size_t kMovesForAFullWalk = 4;

struct WorldEntry {
    Runtime* runtime;
    std::weak_ptr<PhysicsWorld> world;
};

std::vector<WorldEntry>& Worlds() {
    static std::vector<WorldEntry> worlds;
    return worlds;
}

// The world found last: every query asks for it again. Plain pointers, constant-initialised, so that
// the ask reads two words with no guard or count; a world forgets itself here as it goes.
struct LastEntry {
    Runtime* runtime = nullptr;
    PhysicsWorld* world = nullptr;
};

constinit LastEntry lastWorld;

LastEntry& LastWorld() { return lastWorld; }

// The routine owns the world: the runtime's teardown ends routines after its objects are gone.
Routine StepLoop(std::shared_ptr<PhysicsWorld> world, Runtime* runtime) {
    for (;;) {
        co_await WaitForFixedUpdate{};
        world->Step(runtime->time().fixedDeltaTime);
    }
}

bool SameSize(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis &&
           a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z;
}

bool SamePlace(const ColliderShape& a, const ColliderShape& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

bool SameLocal(const Transform& transform, const PoseLink& was) {
    Vector3 p = transform.localPosition();
    Quaternion r = transform.localRotation();
    Vector3 s = transform.localScale();
    return p.x == was.position.x && p.y == was.position.y && p.z == was.position.z && r.x == was.rotation.x &&
           r.y == was.rotation.y && r.z == was.rotation.z && r.w == was.rotation.w && s.x == was.scale.x &&
           s.y == was.scale.y && s.z == was.scale.z;
}

// How many proxies ahead the walk fetches what it reads of one, and of one that moved.
constexpr std::size_t kKeyFetchAhead = 32;
constexpr std::size_t kProxyFetchAhead = 8;
constexpr std::size_t kColliderFetchAhead = 4;
// Room for the walk's answers from its look ahead to its turn (a power of two).
constexpr std::size_t kStillRing = 16;
static_assert(kProxyFetchAhead < kStillRing && kColliderFetchAhead < kProxyFetchAhead);

template <class Key>
void FetchKey(const Key& key, bool layer) {
    for (int link = 0; link < key.links; ++link) {
        // A transform's change stamp is among its last members.
        const char* transform = reinterpret_cast<const char*>(key.chain[static_cast<std::size_t>(link)]);
        __builtin_prefetch(transform + sizeof(Transform) - sizeof(std::uint64_t) * 2);
    }
    if (layer && key.object) __builtin_prefetch(&key.object->layer);
}

// What Bullet's box update would do with the object's broadphase leaf. It works out a box (the
// shape's, grown by the contact threshold), given in low and high unless Bullet is to be asked
// itself. Holds: the box still lies within the fattened box the leaf has, so the tree keeps every
// node, and what the update would still write (the proxy's own box and its place in the
// pair-finding lists) is read only by the pair finding, which never runs here. Moves: the update
// hands that very box to the broadphase, which may as well be given it at once.
enum class LeafFit { Holds, Moves, AskBullet };

// The box Bullet's box update works out for a sphere at `origin`: Bullet's sphere box (the origin
// padded by the radius, its margin), without the virtual calls, grown by the contact threshold.
inline void UpdatedSphereBox(const btVector3& origin, btScalar radius, btVector3& low,
                                                    btVector3& high) {
    const btVector3 pad(radius, radius, radius);
    low = origin - pad;
    high = origin + pad;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
}

// The box Bullet's box update works out for the object: the shape's, grown by the contact threshold.
inline void UpdatedBox(const btCollisionObject& object, btVector3& low, btVector3& high) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        UpdatedSphereBox(object.getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(),
                         low, high);
        return;
    }
    shape->getAabb(object.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
}

LeafFit FitLeaf(const btCollisionObject& object, const btDbvtBroadphase& broadphase, btVector3& low, btVector3& high) {
    const auto* handle = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    if (!handle || !handle->leaf || handle->stage == btDbvtBroadphase::STAGECOUNT || broadphase.m_prediction != 0 ||
        object.getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) {
        return LeafFit::AskBullet;
    }
    UpdatedBox(object, low, high);
    // A box this big is refused by the update, which reports it.
    if (!((high - low).length2() < btScalar(1e12))) return LeafFit::AskBullet;
    return handle->leaf->volume.Contain(btDbvtVolume::FromMM(low, high)) ? LeafFit::Holds : LeafFit::Moves;
}

// What the tree's box update would make of the leaf of an object kept out of it, in `leaf`: the
// updated box is kept while the leaf holds it, fattened by the tree's margin when it still meets the
// leaf, and taken as it is when it jumped clear. False when the leaf holds.
inline bool FollowLeaf(const btVector3& low, const btVector3& high, btDbvtVolume& leaf) {
    btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    if (leaf.Contain(box)) return false;
    if (Intersect(leaf, box)) box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    leaf = box;
    return true;
}

std::pair<int, int> PairKey(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

void (*gReaderFence)() = nullptr;

}  // namespace

void PhysicsWorld::SetReaderFence(void (*fence)()) { gReaderFence = fence; }

void PhysicsWorld::WaitForReaders() {
    if (gReaderFence) gReaderFence();
}

void PhysicsWorld::Freeze() {
    // The readers' rays read the world's bounds where Bullet answers too.
    if (outsideCount_ > 0) GatherMemberBounds();
    // The readers walk the grid's cells as they stand: leavers go first.
    if (grid_.Untidy()) {
        BeginChange();
        grid_.Tidy();
    }
    // The record follows from the colliders' destroyed marks, layers and trigger flags alone, and every
    // proxy that joined since the last freeze has a new order: with none of their counts moved, the
    // walk below would change nothing.
    const FreezeCounts counts{nextOrder_, Object::DestroyedMarkCount(), GameObject::LayerChangeCount(),
                              TriggerFlag::ChangeCount()};
    if (frozen_ && counts == frozenCounts_) return;
    frozen_ = true;
    frozenCounts_ = counts;
    // Readers of an earlier freeze may still run: rewrite the record only after they are done, and
    // only when something in it changed.
    bool changed = false;
    for (const auto& proxy : proxies_) {
        const Collider* collider = proxy->collider;
        const GameObject* object = collider ? collider->gameObject() : nullptr;
        ColliderProxy::Frozen now;
        now.live = collider && !collider->IsDestroyed() && object && !object->IsDestroyed();
        now.layerBit = object ? 1u << (object->layer & 31) : 0u;
        now.trigger = collider && collider->isTrigger;
        now.ref = collider;
        const ColliderProxy::Frozen& was = proxy->frozen;
        if (now.live != was.live || now.layerBit != was.layerBit || now.trigger != was.trigger || !(now.ref == was.ref)) {
            if (!changed) BeginChange();
            changed = true;
            proxy->frozen = now;
        }
    }
}

btConvexShape* BulletShapeSlot::Set(const ColliderShape& shape) {
    Clear();
    switch (shape.kind) {
        case ShapeKind::Box: {
            Vector3 half = Vector3::Max(shape.halfExtents, Vector3::one * kMinSize);
            auto* box = new (storage_) btBoxShape(ToBullet(half));
            // A small margin keeps the corners nearly sharp (the margin rounds them).
            box->setMargin(std::min({0.001f, half.x * 0.5f, half.y * 0.5f, half.z * 0.5f}));
            shape_ = box;
            break;
        }
        case ShapeKind::Capsule: {
            float radius = std::max(shape.radius, kMinSize);
            float length = shape.halfSegment * 2.0f;
            if (shape.axis == 0) {
                shape_ = new (storage_) btCapsuleShapeX(radius, length);
            } else if (shape.axis == 2) {
                shape_ = new (storage_) btCapsuleShapeZ(radius, length);
            } else {
                shape_ = new (storage_) btCapsuleShape(radius, length);
            }
            break;
        }
        case ShapeKind::Sphere:
            shape_ = new (storage_) btSphereShape(std::max(shape.radius, kMinSize));
            break;
    }
    return shape_;
}

void BulletShapeSlot::Clear() {
    if (shape_) shape_->~btConvexShape();
    shape_ = nullptr;
}

RecyclingBroadphase::~RecyclingBroadphase() {
    while (btDbvtProxy* proxy = spare_) {
        spare_ = proxy->links[1];
        btAlignedFree(proxy);
    }
    while (btDbvtNode* node = spareNodes_) {
        spareNodes_ = node->parent;
        btAlignedFree(node);
    }
}

void RecyclingBroadphase::KeepFreeNode(btDbvt& tree) {
    btDbvtNode* node = tree.m_free;
    if (!node) return;
    tree.m_free = nullptr;
    node->parent = spareNodes_;
    spareNodes_ = node;
}

void RecyclingBroadphase::GiveFreeNode(btDbvt& tree) {
    if (tree.m_free || !spareNodes_) return;
    tree.m_free = spareNodes_;
    spareNodes_ = spareNodes_->parent;
}

btBroadphaseProxy* RecyclingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                    void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                    btDispatcher* dispatcher) {
    // Pairs found at once need Bullet's own tree collider.
    if (!m_deferedcollide) {
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    void* memory = spare_;
    if (spare_) {
        spare_ = spare_->links[1];
    } else {
        memory = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    }
    auto* proxy = new (memory) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    // The leaf takes a node that left before; only the new branch node is allocated.
    GiveFreeNode(m_sets[0]);
    proxy->leaf = m_sets[0].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    // Linked into no stage list (its links stay null): a box update unlinks and relinks the proxy it
    // moves, which for an unlinked one only points the list's root at it, so every proxy stays
    // unlinked, and a leaver has no neighbours to write.
    return proxy;
}

void RecyclingBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    // With no node kept by the tree, the removal frees only the branch node and keeps the leaf,
    // which joins the spare nodes.
    btDbvt& tree = m_sets[proxy->stage == STAGECOUNT ? 1 : 0];
    KeepFreeNode(tree);
    tree.remove(proxy->leaf);
    KeepFreeNode(tree);
    // Out of its stage list, where only a proxy that Bullet's own call made is linked.
    btDbvtProxy*& list = m_stageRoots[proxy->stage];
    if (proxy->links[0]) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else if (list == proxy) {
        list = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->links[0] = nullptr;
    proxy->links[1] = spare_;
    spare_ = proxy;
    m_needcleanup = true;
}

btTransform BulletPlacement(const ColliderShape& shape) {
    return btTransform(ToBullet(shape.rotation), ToBullet(shape.center));
}

PhysicsWorld::PhysicsWorld()
    : dispatcher_(&configuration_),
      broadphase_(&pairs_),
      world_(&dispatcher_, &broadphase_, &configuration_),
      grid_(Physics::queryGridCellSize()) {
    // Pairs are never read, so moving a proxy need not look for them.
    broadphase_.m_deferedcollide = true;
    // Room for a crowded query, so the scratch lists rarely grow in a battle.
    startScratch_.reserve(kScratchRoom);
    sweptScratch_.reserve(kScratchRoom);
    nearScratch_.reserve(kScratchRoom);
    sweepNearScratch_.reserve(kScratchRoom);
    links_.reserve(kLinkRoom);
    unfiled_.reserve(kLinkRoom);
    movedScratch_.reserve(kMovedRoom);
}

PhysicsWorld::~PhysicsWorld() {
    if (LastWorld().world == this) LastWorld() = {};
    WaitForReaders();
    // The broadphase must let go of the objects before they go.
    for (auto& proxy : proxies_) {
        LeaveBroadphase(*proxy);
        if (proxy->collider) {
            proxy->collider->proxy_ = nullptr;
            proxy->collider->proxyWorld_ = nullptr;
        }
    }
    proxies_.clear();
    spareProxies_.clear();
    syncKeys_.clear();
    links_.clear();
    unfiled_.clear();
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::For(Runtime* runtime) {
    if (!runtime || runtime->state().tearingDown) return nullptr;
    LastEntry& last = LastWorld();
    if (last.runtime == runtime && last.world) return last.world->shared_from_this();
    auto& worlds = Worlds();
    std::erase_if(worlds, [](const WorldEntry& entry) { return entry.world.expired(); });
    for (const WorldEntry& entry : worlds) {
        if (entry.runtime == runtime) {
            auto world = entry.world.lock();
            last = {runtime, world.get()};
            return world;
        }
    }
    auto world = std::make_shared<PhysicsWorld>();
    worlds.push_back({runtime, world});
    last = {runtime, world.get()};
    runtime->routines().Start(StepLoop(world, runtime), kStepHostId);
    return world;
}

PhysicsWorld* PhysicsWorld::Current() {
    // The routine keeps the world alive, and the world clears the entry as it goes, so a raw pointer
    // is safe while the entry holds it.
    Runtime* runtime = Runtime::Current();
    const LastEntry& last = LastWorld();
    if (runtime && last.runtime == runtime && last.world && !runtime->state().tearingDown) {
        return last.world;
    }
    return For(runtime).get();
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_) return;
    BeginChange();
    if (spareProxies_.empty()) GrowProxies();
    // As new: a proxy of a collider that left, or of a new chunk, made again in its own storage.
    ColliderProxy* proxy = spareProxies_.back();
    spareProxies_.pop_back();
    std::destroy_at(proxy);
    std::construct_at(proxy);
    proxy->collider = &collider;
    proxy->order = nextOrder_++;
    proxy->index = static_cast<std::uint32_t>(proxies_.size());
    syncKeys_.push_back({});
    syncKeys_.back().object = collider.gameObject();
    proxy->placed = collider.WorldShape();
    proxy->segmentStart = proxy->placed.SegmentStart();
    proxy->segmentEnd = proxy->placed.SegmentEnd();
    proxy->object.setCollisionShape(proxy->shape.Set(proxy->placed));
    proxy->object.setWorldTransform(BulletPlacement(proxy->placed));
    proxy->object.setUserPointer(proxy);
    {
        // The box the tree would take it in with; it joins the tree only if the grid does not.
        btVector3 low;
        btVector3 high;
        proxy->object.getCollisionShape()->getAabb(proxy->object.getWorldTransform(), low, high);
        proxy->leafBox = btDbvtVolume::FromMM(low, high);
    }
    collider.proxy_ = proxy;
    collider.proxyWorld_ = this;
    collider.world_ = weak_from_this();
    proxy->transform = collider.transform();
    Sync(*proxy);  // records the transform chain
    ++outsideCount_;
    RefreshGrid();
    Enlist(*proxy);
    if (proxy->gridIndex < 0) JoinBroadphase(*proxy);
    proxies_.push_back(proxy);
}

void PhysicsWorld::GrowProxies() {
    const std::size_t made = proxies_.size() + spareProxies_.size();
    const std::size_t count = std::max(kFirstProxies, made);
    if (proxyChunks_.empty()) proxyChunks_.reserve(kMostChunks);
    proxyChunks_.push_back(std::make_unique<ColliderProxy[]>(count));
    ColliderProxy* chunk = proxyChunks_.back().get();
    // Every proxy made may be in use, or spare, at once: the lists grow here, never in Add or Remove.
    proxies_.reserve(made + count);
    syncKeys_.reserve(made + count);
    spareProxies_.reserve(made + count);
    // Lowest on top, so that a chunk is taken in its order.
    for (std::size_t i = count; i-- > 0;) spareProxies_.push_back(&chunk[i]);
}

// What Bullet's world adds to and removes from its broadphase for an object, without its list of
// objects: no query of Bullet's that this world asks walks that list, and keeping it costs each
// removal a swap that writes to another object.
void PhysicsWorld::JoinBroadphase(ColliderProxy& proxy) {
    btCollisionObject& object = proxy.object;
    proxy.handle = broadphase_.createProxy(proxy.leafBox.Mins(), proxy.leafBox.Maxs(),
                                           object.getCollisionShape()->getShapeType(), &object,
                                           btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &dispatcher_);
    object.setBroadphaseHandle(proxy.handle);
}

void PhysicsWorld::LeaveBroadphase(ColliderProxy& proxy) {
    if (!proxy.handle) return;
    proxy.leafBox = static_cast<const btDbvtProxy*>(proxy.handle)->leaf->volume;
    broadphase_.destroyProxy(proxy.handle, &dispatcher_);
    proxy.handle = nullptr;
    // The object keeps its stale handle: nothing reads a spare's object, and Add makes it new.
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    BeginChange();
    LeaveBroadphase(*proxy);
    if (proxy->gridIndex >= 0) {
        grid_.Remove(*proxy);
        memberBoundsDirty_ = true;
    } else {
        --outsideCount_;
    }
    collider.proxy_ = nullptr;
    collider.proxyWorld_ = nullptr;
    const std::uint32_t index = proxy->index;
    const SyncKey& key = syncKeys_[index];
    Unfile(key.chain, key.links, proxy);
    if (key.links == 0 && key.chain[0]) --unrecordedChains_;
    if (index + 1 != proxies_.size()) {
        std::swap(proxies_[index], proxies_.back());
        proxies_[index]->index = index;
        syncKeys_[index] = syncKeys_.back();
    }
    syncKeys_.pop_back();
    // Kept for the next collider that joins: pooled objects switch theirs off and on by the hundred.
    // Left as it is until then (Add makes it new): nothing reads a spare, and a write here would
    // fetch a line that no other step of the removal touches.
    spareProxies_.push_back(proxies_.back());
    proxies_.pop_back();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        if (bodies_.capacity() == 0) bodies_.reserve(kFirstBodies);
        bodies_.push_back(&body);
    }
    body.world_ = weak_from_this();
}

void PhysicsWorld::Remove(Rigidbody& body) { std::erase(bodies_, &body); }

void PhysicsWorld::SetIgnored(Collider& collider1, Collider& collider2, bool ignore) {
    auto key = PairKey(collider1.GetInstanceID(), collider2.GetInstanceID());
    if (ignore) {
        ignoredPairs_.insert(key);
        collider1.world_ = weak_from_this();
        collider2.world_ = weak_from_this();
    } else {
        ignoredPairs_.erase(key);
    }
}

bool PhysicsWorld::IsIgnored(int colliderId1, int colliderId2) const {
    return !ignoredPairs_.empty() && ignoredPairs_.contains(PairKey(colliderId1, colliderId2));
}

void PhysicsWorld::Forget(int colliderId) {
    std::erase_if(ignoredPairs_, [colliderId](const auto& pair) {
        return pair.first == colliderId || pair.second == colliderId;
    });
}

// Inline: the sync of a moved proxy is its one caller.
inline void PhysicsWorld::Place(ColliderProxy& proxy, const ColliderShape& shape) {
    const bool sameSize = SameSize(proxy.placed, shape);
    if (sameSize && SamePlace(proxy.placed, shape)) return;
    BeginChange();
    if (!sameSize) proxy.object.setCollisionShape(proxy.shape.Set(shape));
    if (std::memcmp(&shape.rotation, &proxy.placed.rotation, sizeof shape.rotation) == 0) {
        // The object's basis was made from these very bits (it is only ever set from the placed
        // shape): kept, rather than made again from the quaternion, for a placement that only moved.
        proxy.object.setWorldTransform(btTransform(proxy.object.getWorldTransform().getBasis(), ToBullet(shape.center)));
    } else {
        proxy.object.setWorldTransform(BulletPlacement(shape));
    }
    proxy.placed = shape;
    if (shape.kind == ShapeKind::Capsule) {
        proxy.segmentStart = shape.SegmentStart();
        proxy.segmentEnd = shape.SegmentEnd();
    } else {
        // What SegmentStart and SegmentEnd give for a shape without caps, without the two calls.
        proxy.segmentStart = shape.center;
        proxy.segmentEnd = shape.center;
    }
    FitBoxes(proxy, sameSize);
}

// Inline: a moved sphere's sync ends here. Its placed shape, as the one it is given, is SphereAt's
// (Add places the collider's WorldShape, which is SphereAt's too): unturned, with no box or segment,
// so of Place's tests only the centre and the radius can fail, and only they change.
inline void PhysicsWorld::PlaceSphere(ColliderProxy& proxy, const ColliderShape& shape) {
    ColliderShape& placed = proxy.placed;
    const bool sameSize = placed.radius == shape.radius;
    if (sameSize && placed.center.x == shape.center.x && placed.center.y == shape.center.y &&
        placed.center.z == shape.center.z) {
        return;
    }
    BeginChange();
    if (!sameSize) proxy.object.setCollisionShape(proxy.shape.Set(shape));
    // Both unturned: only the origin moves, as Place keeps the basis for a placement that only moved
    // (setWorldTransform would also count an update, which nothing here reads).
    const btVector3 origin = ToBullet(shape.center);
    proxy.object.getWorldTransform().setOrigin(origin);
    placed.center = shape.center;
    placed.radius = shape.radius;
    proxy.segmentStart = shape.center;
    proxy.segmentEnd = shape.center;
    if (proxy.handle) {
        FitBoxes(proxy, sameSize);
        return;
    }
    // The box from the radius Bullet's sphere was made with, without reading the shape.
    btVector3 low;
    btVector3 high;
    UpdatedSphereBox(origin, std::max(shape.radius, kMinSize), low, high);
    if (FollowLeaf(low, high, proxy.leafBox)) memberBoundsDirty_ = true;
    if (proxy.gridIndex >= 0) grid_.Update(proxy);
}

// Inline: both placements end here.
inline void PhysicsWorld::FitBoxes(ColliderProxy& proxy, bool sameSize) {
    if (!proxy.handle) {
        btVector3 low;
        btVector3 high;
        UpdatedBox(proxy.object, low, high);
        if (FollowLeaf(low, high, proxy.leafBox)) memberBoundsDirty_ = true;
    } else if (sameSize) {
        btVector3 low;
        btVector3 high;
        const LeafFit fit = FitLeaf(proxy.object, broadphase_, low, high);
        if (fit == LeafFit::Moves) {
            broadphase_.setAabb(proxy.object.getBroadphaseHandle(), low, high, &dispatcher_);
        } else if (fit == LeafFit::AskBullet) {
            world_.updateSingleAabb(&proxy.object);
        }
    } else {
        world_.updateSingleAabb(&proxy.object);
    }
    if (proxy.gridIndex >= 0) grid_.Update(proxy);
}

void PhysicsWorld::Enlist(ColliderProxy& proxy) {
    const GameObject* object = proxy.collider->gameObject();
    const int layer = object ? object->layer & 31 : 0;
    syncKeys_[proxy.index].layer = object ? object->layer : 0;
    const bool wanted = (static_cast<unsigned>(gridLayers_) >> layer) & 1u;
    if (wanted == (proxy.gridIndex >= 0)) return;
    BeginChange();
    if (wanted) {
        grid_.Add(proxy);
        --outsideCount_;
        LeaveBroadphase(proxy);
        proxy.object.setBroadphaseHandle(nullptr);
    } else {
        grid_.Remove(proxy);
        ++outsideCount_;
        JoinBroadphase(proxy);
    }
    memberBoundsDirty_ = true;
}

void PhysicsWorld::GatherMemberBounds() {
    if (!memberBoundsDirty_) return;
    memberBoundsDirty_ = false;
    hasMemberBounds_ = false;
    for (const auto& proxy : proxies_) {
        if (proxy->handle) continue;
        if (hasMemberBounds_) {
            const btDbvtVolume was = memberBounds_;
            Merge(was, proxy->leafBox, memberBounds_);
        } else {
            memberBounds_ = proxy->leafBox;
            hasMemberBounds_ = true;
        }
    }
}

float PhysicsWorld::ReachOf(const ColliderShape& shape) {
    // Bullet's shapes are at least its thinnest; the room NearMembers adds covers that.
    switch (shape.kind) {
        case ShapeKind::Box: return shape.halfExtents.magnitude();
        case ShapeKind::Capsule: return shape.radius + shape.halfSegment;
        case ShapeKind::Sphere: break;
    }
    return shape.radius;
}

void PhysicsWorld::NearMembers(Vector3 low, Vector3 high, Vector3 center, float reach, QueryFilter filter,
                               std::vector<ColliderProxy*>& out) {
    out.clear();
    RefreshGrid();
    if (grid_.size() == 0) return;
    // With room to spare for what Bullet's tests count as touching.
    constexpr float kRoom = 0.05f;
    grid_.OverlapSphere(*this, center, reach + kRoom, filter, NextStamp(), false, out);
    // Of those, the ones whose tree box meets the box, as the tree's own walk would take them.
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(low), ToBullet(high));
    std::erase_if(out, [&](const ColliderProxy* member) { return !Intersect(member->leafBox, box); });
}

void PhysicsWorld::RefreshGrid() {
    const int layers = Physics::queryGridLayers();
    const float cellSize = Physics::queryGridCellSize();
    if (layers == gridLayers_ && cellSize == grid_.cellSize()) {
        if (grid_.Untidy()) {
            BeginChange();
            grid_.Tidy();
        }
        return;
    }
    BeginChange();
    gridLayers_ = layers;
    if (cellSize != grid_.cellSize()) {
        // The grid lets go of its members at once: they go back to Bullet's tree first.
        for (auto& proxy : proxies_) {
            if (proxy->gridIndex >= 0) JoinBroadphase(*proxy);
        }
        memberBoundsDirty_ = true;
        outsideCount_ += grid_.size();
        grid_.Reset(cellSize);
    }
    for (auto& proxy : proxies_) Enlist(*proxy);
    if (grid_.Untidy()) grid_.Tidy();
}

void PhysicsWorld::Sync(ColliderProxy& proxy, bool settingsKept) {
    const Transform* transform = proxy.transform;
    if (proxy.links > 0 && (settingsKept || proxy.settingsVersion == proxy.collider->settingsVersion_)) {
        // A reparenting changes the reparented link, so unchanged links still form the chain (and,
        // being ancestors of the collider's live transform, are alive).
        int unchanged = 0;
        while (unchanged < proxy.links &&
               proxy.chain[static_cast<std::size_t>(unchanged)].transform->changeStamp() <= proxy.syncedStamp) {
            ++unchanged;
        }
        if (unchanged == proxy.links && proxy.chain[0].transform == transform) return;
        const Transform* at = transform;
        int link = 0;
        for (; link < proxy.links && at; ++link, at = at->parent()) {
            const PoseLink& was = proxy.chain[static_cast<std::size_t>(link)];
            if (at != was.transform || !SameLocal(*at, was)) break;
        }
        if (link == proxy.links && !at) {
            proxy.syncedStamp = Transform::ChangeCount();
            syncKeys_[proxy.index].syncedStamp = proxy.syncedStamp;
            return;
        }
    }
    int links = 0;
    // The key's chain is the proxy's recorded one (KeepKey keeps it so), and the walk rewrites exactly
    // the recorded links: comparing them on the way tells whether the key's chain still holds.
    bool sameChain = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    WalkPose(transform, position, rotation, scale, [&](const Transform& at) {
        // Its moves, and a new parent's once it is reparented, must reach this proxy.
        at.Watch();
        if (links < ColliderProxy::kChainLinks) {
            PoseLink& link = proxy.chain[static_cast<std::size_t>(links)];
            sameChain = sameChain && link.transform == &at;
            link = {&at, at.localPosition(), at.localRotation(), at.localScale()};
        }
        ++links;
    });
    const int recordedLinks = links <= ColliderProxy::kChainLinks ? links : 0;
    sameChain = sameChain && recordedLinks == proxy.links;
    proxy.links = recordedLinks;
    proxy.syncedStamp = Transform::ChangeCount();
    KeepKey(proxy, sameChain);
    // A proxy's shape has been its collider's kind since it joined, and a sphere's class is final.
    const bool sphere = proxy.placed.kind == ShapeKind::Sphere;
    if (!settingsKept) {
        proxy.settingsVersion = proxy.collider->settingsVersion_;
        if (sphere) {
            const auto& collider = static_cast<const SphereCollider&>(*proxy.collider);
            proxy.sphereCenter = collider.center();
            proxy.sphereRadius = collider.radius();
        }
    }
    if (sphere) {
        PlaceSphere(proxy, SphereCollider::SphereAt(proxy.sphereCenter, proxy.sphereRadius, position, rotation, scale));
    } else {
        Place(proxy, proxy.collider->MakeShape(position, rotation, scale));
    }
}

// Inline: every moved proxy's sync ends here, mostly with its chain as it was.
inline void PhysicsWorld::KeepKey(const ColliderProxy& proxy, bool sameChain) {
    SyncKey& key = syncKeys_[proxy.index];
    // Only the links a chain records are ever read of it (a longer one records all four), so only
    // they are copied: the proxy's lines past them go unread.
    if (!sameChain) {
        const auto recorded = static_cast<std::size_t>(proxy.links > 0 ? proxy.links : ColliderProxy::kChainLinks);
        SyncKeyChain chain = key.chain;
        for (std::size_t i = 0; i < recorded; ++i) chain[i] = proxy.chain[i].transform;
        ColliderProxy* filed = const_cast<ColliderProxy*>(&proxy);
        FileLinks(key.chain, key.links, filed, false);
        if (key.links == 0 && key.chain[0]) --unrecordedChains_;
        FileLinks(chain, proxy.links, filed, true);
        if (proxy.links == 0 && chain[0]) ++unrecordedChains_;
        key.chain = chain;
    }
    key.syncedStamp = proxy.syncedStamp;
    key.links = proxy.links;
}

// Inline: every leaver's removal unfiles its links.
inline void PhysicsWorld::Unfile(const SyncKeyChain& chain, int links, ColliderProxy* proxy) {
    // Dropping the waiting ones early takes out the same links as later.
    const auto count = static_cast<std::size_t>(links);
    if (unfiled_.capacity() - unfiled_.size() < count) DropUnfiled();
    for (std::size_t i = 0; i < count; ++i) unfiled_.push_back({chain[i], proxy});
}

void PhysicsWorld::FileLinks(const SyncKeyChain& chain, int links, ColliderProxy* proxy, bool file) {
    if (!file) {
        Unfile(chain, links, proxy);
        return;
    }
    // A proxy's storage is reused by the next collider to join: what it left goes first.
    DropUnfiled();
    for (int i = 0; i < links; ++i) {
        const Link link{chain[static_cast<std::size_t>(i)], proxy};
        links_.insert(std::lower_bound(links_.begin(), links_.end(), link), link);
    }
}

void PhysicsWorld::DropUnfiled() {
    if (unfiled_.empty()) return;
    // Each waiting link takes out one filed link equal to it, if any, as erasing them one by one in
    // turn would.
    std::sort(unfiled_.begin(), unfiled_.end());
    auto out = std::lower_bound(links_.begin(), links_.end(), unfiled_.front());
    auto drop = unfiled_.begin();
    auto in = out;
    for (; in != links_.end() && drop != unfiled_.end(); ++in) {
        while (drop != unfiled_.end() && *drop < *in) ++drop;
        if (drop != unfiled_.end() && *drop == *in) {
            ++drop;
            continue;
        }
        *out++ = *in;
    }
    out = std::move(in, links_.end(), out);
    links_.erase(out, links_.end());
    unfiled_.clear();
}

bool PhysicsWorld::SyncMoved(std::uint64_t moves) {
    // Many moves are better met by the walk over every proxy, which fetches ahead as it goes.
    if (moves - syncedMoves_ > std::min<std::uint64_t>(Transform::kWatchedLog, proxies_.size() / kMovesForAFullWalk)) {
        return false;
    }
    DropUnfiled();
    movedScratch_.clear();
    const Transform* last = nullptr;
    for (std::uint64_t i = syncedMoves_; i < moves; ++i) {
        // Only compared: the transform may be gone since.
        const Transform* moved = Transform::WatchedMoved(i);
        if (moved == last) continue;
        last = moved;
        for (auto at = std::lower_bound(links_.begin(), links_.end(), Link{moved, nullptr});
             at != links_.end() && at->transform == moved; ++at) {
            if (movedScratch_.size() == kMovedRoom) return false;
            movedScratch_.push_back(at->proxy->index);
        }
    }
    std::sort(movedScratch_.begin(), movedScratch_.end());
    movedScratch_.erase(std::unique(movedScratch_.begin(), movedScratch_.end()), movedScratch_.end());
    for (const std::size_t index : movedScratch_) {
        if (!StandsStill(syncKeys_[index], true)) Sync(*proxies_[index], true);
    }
    return true;
}

void PhysicsWorld::SyncTransforms() {
    // A proxy is placed when it joins, so only moves and shape changes call for a walk.
    RefreshGrid();
    struct Walk {
        PhysicsWorld& world;
        explicit Walk(PhysicsWorld& world_) : world(world_) { world.walking_ = true; }
        ~Walk() { world.walking_ = world.readersAway_ = false; }
    } walk(*this);
    const std::uint64_t moves = Transform::WatchedChangeCount();
    const std::uint64_t settings = Collider::SettingsChangeCount();
    const std::uint64_t layers = GameObject::LayerChangeCount();
    if (synced_ && moves == syncedMoves_ && settings == syncedSettings_) return;
    // With nothing changed but moves, and every proxy's chain on file, the proxies under the moved
    // transforms are all that can have moved: the walk below would sync those alone, in the same
    // order, and find every layer as it was.
    if (synced_ && settings == syncedSettings_ && layers == syncedLayers_ && unrecordedChains_ == 0 &&
        SyncMoved(moves)) {
        syncedMoves_ = moves;
        return;
    }
    // With no collider's settings changed since the last walk, every proxy's settings version still
    // matches its collider's, and a proxy whose links have not changed since its sync is where it
    // was: its key alone tells, as Sync would. A layer change is noticed here too; it only moves
    // work between the grid and Bullet, since each answers for its own members by their layer at
    // the time of the query.
    const bool settingsKept = synced_ && settings == syncedSettings_;
    // With no layer changed since the last walk, every key's layer is its object's: that walk, and
    // each proxy's joining, left it so.
    const bool layersKept = synced_ && layers == syncedLayers_;
    const std::size_t count = proxies_.size();
    const auto standsStill = [&](const SyncKey& key) { return StandsStill(key, settingsKept); };
    // Whether each proxy stands still, told once when the walk first looks ahead at it: a sync
    // changes only its own proxy's key and no transform, so the answer holds until its turn.
    std::array<bool, kStillRing> still;
    for (std::size_t i = 0; i < std::min(count, kProxyFetchAhead); ++i) still[i] = standsStill(syncKeys_[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kKeyFetchAhead < count) FetchKey(syncKeys_[i + kKeyFetchAhead], !layersKept);
        // A proxy that moved is synced in full: its proxy, and then its collider (read only when some
        // collider's settings changed), are fetched a few turns ahead.
        if (i + kProxyFetchAhead < count) {
            const bool aheadStill = standsStill(syncKeys_[i + kProxyFetchAhead]);
            still[(i + kProxyFetchAhead) % kStillRing] = aheadStill;
            if (!aheadStill) {
                const ColliderProxy* ahead = proxies_[i + kProxyFetchAhead];
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->links);
            }
        }
        if (!settingsKept && i + kColliderFetchAhead < count && !still[(i + kColliderFetchAhead) % kStillRing]) {
            __builtin_prefetch(proxies_[i + kColliderFetchAhead]->collider);
        }
        if (!still[i % kStillRing]) Sync(*proxies_[i], settingsKept);
        if (layersKept) continue;
        const SyncKey& key = syncKeys_[i];
        const int layer = key.object ? key.object->layer : 0;
        if (layer != key.layer) Enlist(*proxies_[i]);
    }
    synced_ = true;
    syncedMoves_ = moves;
    syncedSettings_ = settings;
    syncedLayers_ = layers;
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    SyncTransforms();
    BeginChange();
    // Moved proxies gather in Bullet's dynamic tree; keep it in shape.
    broadphase_.m_sets[0].optimizeIncremental(1);
    const Vector3 gravity = Physics::gravity();
    // No game code runs in the step, so the list cannot change under the loop.
    for (Rigidbody* body : bodies_) {
        if (body->IsDestroyed()) continue;
        if (body->Integrate(gravity, dt) && !body->isKinematic) ResolveContacts(*body);
    }
}

namespace {

// The deepest contact of one collider of a body against the solid colliders it may touch.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld& world;
    const btCollisionObject* self;
    const Collider& collider;
    const Rigidbody& body;
    float depth = 0.0f;
    Vector3 normal;  // pushes the body out

    DeepestContact(const PhysicsWorld& world_, const btCollisionObject* self_, const Collider& collider_,
                   const Rigidbody& body_)
        : world(world_), self(self_), collider(collider_), body(body_) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        return Wants(static_cast<const ColliderProxy*>(
            static_cast<const btCollisionObject*>(handle->m_clientObject)->getUserPointer()));
    }

    bool Wants(const ColliderProxy* proxy) const {
        if (!proxy || !world.Accepts(*proxy, {Physics::AllLayers, false})) return false;
        const Collider& other = *proxy->collider;
        if (other.attachedRigidbody() == &body) return false;
        if (Physics::GetIgnoreLayerCollision(collider.gameObject()->layer, other.gameObject()->layer)) return false;
        return !world.IsIgnored(collider.GetInstanceID(), other.GetInstanceID());
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float distance = point.getDistance();
        if (distance >= 0.0f || -distance <= depth) return 0;
        depth = -distance;
        // The normal points from the second object to the first.
        Vector3 n = FromBullet(point.m_normalWorldOnB);
        normal = first->getCollisionObject() == self ? n : -n;
        return 0;
    }
};

}  // namespace

void PhysicsWorld::ResolveContacts(Rigidbody& body) {
    std::vector<Collider*>& colliders = resolveScratch_;
    body.GetComponentsInChildren(colliders);
    std::erase_if(colliders, [&](Collider* collider) {
        return !collider->proxy_ || collider->isTrigger || collider->attachedRigidbody() != &body;
    });
    if (colliders.empty()) return;
    Transform* transform = body.transform();
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        float deepest = 0.0f;
        Vector3 push;
        for (Collider* collider : colliders) {
            ColliderProxy& proxy = *collider->proxy_;
            Sync(proxy);
            DeepestContact contact(*this, &proxy.object, *collider, body);
            world_.contactTest(&proxy.object, contact);
            if (grid_.size() > 0) {
                btVector3 low;
                btVector3 high;
                proxy.object.getCollisionShape()->getAabb(proxy.object.getWorldTransform(), low, high);
                NearMembers(FromBullet(low), FromBullet(high), proxy.placed.center, ReachOf(proxy.placed),
                            {Physics::AllLayers, false}, nearScratch_);
                for (const ColliderProxy* member : nearScratch_) {
                    if (member == &proxy || !contact.Wants(member)) continue;
                    world_.contactPairTest(&proxy.object, const_cast<btCollisionObject*>(&member->object), contact);
                }
            }
            if (contact.depth > deepest) {
                deepest = contact.depth;
                push = contact.normal;
            }
        }
        if (deepest <= 0.0f) return;
        transform->SetPosition(transform->position() + push * deepest);
        float into = Vector3::Dot(body.velocity, push);
        if (into < 0.0f) body.velocity -= push * into;
    }
    for (Collider* collider : colliders) Sync(*collider->proxy_);
}

}  // namespace engine
