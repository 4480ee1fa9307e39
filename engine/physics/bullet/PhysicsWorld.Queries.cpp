// Ray, sweep, overlap and penetration queries of the physics world.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {

// Relies on the user pointer of a Bullet object being its ColliderProxy. An object without one
// reads as null, which the needsCollision filters pass over.
ColliderProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

ColliderProxy* ProxyOf(const btBroadphaseProxy* handle) {
    return ProxyOf(static_cast<const btCollisionObject*>(handle->m_clientObject));
}

void SortHits(std::vector<ProxyHit>::iterator begin, std::vector<ProxyHit>::iterator end) {
    // Distances are compared exactly, without a tolerance, which keeps this a valid ordering for
    // the sort. Join order settles ties, so the result does not depend on the order in which the
    // grid or Bullet found the hits.
    SortFew(begin, end, [](const ProxyHit& a, const ProxyHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.proxy->order < b.proxy->order;
    });
}

// Inline: most short casts meet one collider or none, and then only the count is read.
inline void SortByDistance(std::vector<ProxyHit>::iterator begin,
                                                  std::vector<ProxyHit>::iterator end) {
    if (end - begin >= 2) SortHits(begin, end);
}

void SortByOrder(std::vector<ColliderProxy*>& proxies) {
    if (proxies.size() < 2) return;
    SortFew(proxies.begin(), proxies.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
}

// A surface normal faces the way the query came from.
Vector3 FacingNormal(const btVector3& normal, Vector3 direction) {
    // A normal pointing along the cast is turned round: (0, 1, 0) met by a cast going up becomes
    // (0, -1, 0). One at right angles to the cast is left alone.
    Vector3 n = FromBullet(normal).normalized();
    return Vector3::Dot(n, direction) > 0.0f ? -n : n;
}

// Every hit along the ray; rays that start inside a collider skip it.
struct RayHits final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld& world;
    QueryFilter filter;
    Vector3 origin;
    Vector3 direction;
    // Length of the ray handed to Bullet, which may be shorter than the caller's maxDistance. Hit
    // fractions are parts of this length, so a fraction of 0.25 on a ray of 40 is a distance of
    // 10.
    float length;
    std::vector<ProxyHit>& out;

    RayHits(const PhysicsWorld& world_, QueryFilter filter_, Vector3 origin_, Vector3 direction_, float length_,
            std::vector<ProxyHit>& out_)
        : world(world_), filter(filter_), origin(origin_), direction(direction_), length(length_), out(out_) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        ColliderProxy* proxy = ProxyOf(handle);
        // Grid members are left out because the grid has already put its own hits in the list;
        // taking them here would report them twice.
        return proxy && proxy->gridIndex < 0 && world.Accepts(*proxy, filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        ColliderProxy* proxy = ProxyOf(result.m_collisionObject);
        // The fraction is returned unchanged, here and below, so it stays at its starting value of
        // 1 and Bullet never shortens the ray to the nearest hit.
        if (proxy->placed.Contains(origin)) return m_closestHitFraction;
        float distance = result.m_hitFraction * length;
        Vector3 point = origin + direction * distance;
        // The shape's own normal is exact where Bullet's iterative one is only close.
        Vector3 normal = proxy->placed.SurfaceNormal(point);
        // A zero normal means the shape had none to give at this point, so Bullet's is used,
        // turned to face the ray.
        if (normal == Vector3::zero) normal = FacingNormal(result.m_hitNormalLocal, direction);
        out.push_back({proxy, distance, point, normal});
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

// The broadphase walk of a worker-thread ray: Bullet's own walk shares one stack per broadphase,
// so each thread brings its stack and the leaves are tested against the frozen record.
struct FrozenRayWalk final : btDbvt::ICollide {
    QueryFilter filter;
    btTransform from;
    btTransform to;
    btCollisionWorld::RayResultCallback& hits;

    FrozenRayWalk(QueryFilter filter_, const btTransform& from_, const btTransform& to_,
                  btCollisionWorld::RayResultCallback& hits_)
        : filter(filter_), from(from_), to(to_), hits(hits_) {}

    void Process(const btDbvtNode* leaf) override {
        auto* handle = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
        const ColliderProxy* proxy = ProxyOf(object);
        // These three checks take the place of Accepts, which reads the live collider and its
        // object. A worker has only the frozen record to go by.
        if (!proxy || !proxy->frozen.live || proxy->gridIndex >= 0) return;
        // The mask is signed, with -1 for all layers; as unsigned it is a plain set of bits to
        // test layerBit against.
        if ((static_cast<std::uint32_t>(filter.layerMask) & proxy->frozen.layerBit) == 0) return;
        if (!filter.hitTriggers && proxy->frozen.trigger) return;
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                                        hits);
    }
};

// Collects every hit of a swept shape. Colliders it starts in carry skipStamp and are passed over,
// since they are reported separately or not at all.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld& world;
    QueryFilter filter;
    std::uint64_t skipStamp;  // colliders the sweep starts in
    bool skipGrid;            // the grid answers for its members
    Vector3 direction;
    float length;
    std::vector<ProxyHit>& out;

    SweepHits(const PhysicsWorld& world_, QueryFilter filter_, std::uint64_t skipStamp_, bool skipGrid_,
              Vector3 direction_, float length_, std::vector<ProxyHit>& out_)
        : world(world_), filter(filter_), skipStamp(skipStamp_), skipGrid(skipGrid_), direction(direction_),
          length(length_), out(out_) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        ColliderProxy* proxy = ProxyOf(handle);
        return proxy && proxy->stamp != skipStamp && !(skipGrid && proxy->gridIndex >= 0) &&
               world.Accepts(*proxy, filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        ColliderProxy* proxy = ProxyOf(result.m_hitCollisionObject);
        // For a convex collider Bullet gives the hit point in world space, despite the field's
        // name, so it needs no transform.
        out.push_back({proxy, result.m_hitFraction * length, FromBullet(result.m_hitPointLocal),
                       FacingNormal(result.m_hitNormalLocal, direction)});
        return m_closestHitFraction;
    }
};

// Colliders a sphere touches, decided exactly: against a sphere or capsule's core segment, or a box's
// closest point.
struct SphereTouches final : btBroadphaseAabbCallback {
    const PhysicsWorld& world;
    QueryFilter filter;
    std::uint64_t stamp;
    Vector3 center;
    float radius;
    bool firstOnly;
    std::vector<ColliderProxy*>& out;

    SphereTouches(const PhysicsWorld& world_, QueryFilter filter_, std::uint64_t stamp_, Vector3 center_,
                  float radius_, bool firstOnly_, std::vector<ColliderProxy*>& out_)
        : world(world_), filter(filter_), stamp(stamp_), center(center_), radius(radius_), firstOnly(firstOnly_),
          out(out_) {}

    bool process(const btBroadphaseProxy* handle) override {
        // Bullet's tree walk takes no notice of the value returned and goes on to further leaves,
        // so this check at the top is what keeps firstOnly to one entry.
        if (firstOnly && !out.empty()) return false;
        ColliderProxy* proxy = ProxyOf(handle);
        // Grid members are the grid's to answer for.
        if (!proxy || proxy->stamp == stamp || proxy->gridIndex >= 0) return true;
        // The shape test first: it reads only the proxy, the filter reads the collider and its object.
        if (SphereTouchesShape(center, radius, proxy->placed, proxy->segmentStart, proxy->segmentEnd) &&
            world.Accepts(*proxy, filter)) {
            // Marks the collider as found. Sweep passes the same stamp on to SweepHits, which is
            // how a collider the sphere starts in stays out of its sweep hits.
            proxy->stamp = stamp;
            out.push_back(proxy);
        }
        return true;
    }
};

// Colliders another shape touches, from Bullet's contact tests.
struct ShapeTouches final : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld& world;
    QueryFilter filter;
    std::uint64_t stamp;
    const btCollisionObject* query;
    bool firstOnly;
    std::vector<ColliderProxy*>& out;

    ShapeTouches(const PhysicsWorld& world_, QueryFilter filter_, std::uint64_t stamp_,
                 const btCollisionObject* query_, bool firstOnly_, std::vector<ColliderProxy*>& out_)
        : world(world_), filter(filter_), stamp(stamp_), query(query_), firstOnly(firstOnly_), out(out_) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        // Once one collider is found, the remaining candidates are refused before any contact is
        // worked out for them.
        if (firstOnly && !out.empty()) return false;
        ColliderProxy* proxy = ProxyOf(handle);
        return proxy && proxy->stamp != stamp && world.Accepts(*proxy, filter);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // A positive distance is a gap: Bullet also reports points of pairs that are close but
        // apart. Gaps up to kTouchSlack still count as touching.
        if (point.getDistance() > kTouchSlack) return 0;
        // Bullet may put the query object on either side of the pair, so the other one is picked
        // by comparison.
        const btCollisionObject* other =
            first->getCollisionObject() == query ? second->getCollisionObject() : first->getCollisionObject();
        ColliderProxy* proxy = ProxyOf(other);
        // One pair can give several contact points; the stamp lets only the first add the
        // collider.
        if (proxy && proxy->stamp != stamp) {
            proxy->stamp = stamp;
            out.push_back(proxy);
        }
        return 0;
    }
};

// Keeps the deepest contact of a pair and the way to push `a` out along it. Depth stays 0 when
// nothing overlaps.
struct DeepestPoint final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a;
    float depth = 0.0f;
    Vector3 direction;

    explicit DeepestPoint(const btCollisionObject* a_) : a(a_) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float distance = point.getDistance();
        // Gaps and bare touches are dropped, and a later point must be strictly deeper to win:
        // distances -0.1, -0.3 and -0.2 leave a depth of 0.3.
        if (distance >= 0.0f || -distance <= depth) return 0;
        depth = -distance;
        Vector3 n = FromBullet(point.m_normalWorldOnB);  // from the second object to the first
        // Turned round when `a` is the second object of the pair, so that the direction moves `a`
        // and not the other one.
        direction = first->getCollisionObject() == a ? n : -n;
        return 0;
    }
};

}  // namespace

// Cuts a cast, possibly an infinite one, to a finite length that still passes everything in the
// world, since Bullet needs an end point. It gives 0, meaning no cast, for an empty world or a
// maxDistance that is not above zero. `pad` is the reach of the cast shape about its centre.
float PhysicsWorld::ReachWithinWorld(Vector3 origin, float maxDistance, float pad) const {
    if (proxies_.empty() || !(maxDistance > 0.0f)) return 0.0f;
    btVector3 low;
    btVector3 high;
    // The tree's bounds are its leaves' union; the members' kept boxes join it as if they were leaves.
    if (hasMemberBounds_ && broadphase_.m_sets[0].empty() && broadphase_.m_sets[1].empty()) {
        // With both trees empty Bullet gives a box of no size at the world origin, which would
        // stretch the union to there; the members' box is used alone instead.
        low = memberBounds_.Mins();
        high = memberBounds_.Maxs();
    } else {
        broadphase_.getBroadphaseAabb(low, high);
        if (hasMemberBounds_) {
            low.setMin(memberBounds_.Mins());
            high.setMax(memberBounds_.Maxs());
        }
    }
    Vector3 far;
    for (int axis = 0; axis < 3; ++axis) {
        // The farther face on each axis together make the farthest corner, and no point of the box
        // is farther from the origin. For bounds (-3, 0, 0) to (1, 4, 0) seen from zero that is
        // (3, 4, 0), so an infinite ray without pad becomes 5 + 1 = 6 long.
        far[axis] = std::max(std::fabs(origin[axis] - low[axis]), std::fabs(origin[axis] - high[axis]));
    }
    return std::min(maxDistance, far.magnitude() + pad + 1.0f);
}

void PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                           std::vector<ProxyHit>& out) {
    out.clear();
    // Comes before outsideCount_ is read, because the refresh can move colliders between the grid
    // and Bullet.
    RefreshGrid();
    grid_.Raycast(*this, origin, direction, maxDistance, filter, out);
    // ReachWithinWorld reads the members' bounds, so they are gathered first. With no collider
    // outside the grid, Bullet is not asked at all.
    if (outsideCount_ > 0) GatherMemberBounds();
    float length = outsideCount_ > 0 ? ReachWithinWorld(origin, maxDistance, 0.0f) : 0.0f;
    if (length > 0.0f) {
        RayHits hits(*this, filter, origin, direction, length, out);
        world_.rayTest(ToBullet(origin), ToBullet(origin + direction * length), hits);
    }
    SortByDistance(out.begin(), out.end());
}

// Gives Raycast's hits without writing to the world: the stack and both lists are the caller's,
// and must not be shared between threads. It neither refreshes the grid nor gathers the members'
// bounds, so both must be up to date before the first worker ray.
void PhysicsWorld::RaycastFrozen(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                                 std::vector<ProxyHit>& out, btAlignedObjectArray<const btDbvtNode*>& stack,
                                 std::vector<std::uint32_t>& gridCandidates) const {
    out.clear();
    // The grid answers for its members as on the main thread, so both give the same hits.
    grid_.RaycastFrozen(origin, direction, maxDistance, filter, gridCandidates, out);
    float length = outsideCount_ > 0 ? ReachWithinWorld(origin, maxDistance, 0.0f) : 0.0f;
    if (!(length > 0.0f)) {
        SortByDistance(out.begin(), out.end());
        return;
    }
    // Acceptance was checked by the walk, against the frozen record.
    RayHits hits(*this, {-1, true}, origin, direction, length, out);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * length);
    btTransform fromPlace;
    fromPlace.setIdentity();
    fromPlace.setOrigin(from);
    btTransform toPlace;
    toPlace.setIdentity();
    toPlace.setOrigin(to);
    // The broadphase's own set-up of a ray walk.
    btVector3 unit = to - from;
    // The two ends differ because length is above zero here and the direction is expected to have
    // unit length; otherwise this would divide by zero.
    unit.normalize();
    btVector3 inverse;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis the ray does not move along gets a huge value instead of a division by zero.
        inverse[axis] = unit[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / unit[axis];
    }
    // Tells the box test which face the ray enters by on each axis: going down, inverse y is
    // negative, the sign is 1 and the upper face comes first.
    unsigned int signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
    const btScalar lambdaMax = unit.dot(to - from);
    // Extra size to add to the tree's boxes, as a swept shape would need; a ray has none.
    const btVector3 none(0, 0, 0);
    FrozenRayWalk walk(filter, fromPlace, toPlace, hits);
    // Bullet spreads its leaves over two trees, one for objects moved lately and one for settled
    // ones, so both are walked.
    for (const btDbvt& set : broadphase_.m_sets) {
        set.rayTestInternal(set.m_root, from, to, inverse, signs, lambdaMax, none, none, stack, walk);
    }
    SortByDistance(out.begin(), out.end());
}

void PhysicsWorld::SweepSphereWithBullet(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                         QueryFilter filter, bool reportStartOverlaps, std::vector<ProxyHit>& out) {
    // Despite the name this is the general Sweep, which asks the grid for its members too.
    Sweep(ColliderShape::Sphere(center, radius), direction, maxDistance, filter, reportStartOverlaps, out);
}

Collider* PhysicsWorld::SweepSphereNearestChecked(Vector3 center, float radius, Vector3 direction,
                                                  float maxDistance, QueryFilter filter, ProxyHit& nearest,
                                                  std::vector<ProxyHit>& scratch, bool gridFresh) {
    // A caller passing gridFresh must have refreshed the grid since the last change to the
    // colliders.
    if (!gridFresh) RefreshGrid();
    if (outsideCount_ > 0) {
        // Colliders outside the grid need the full list, whose first entry is the nearest. Start
        // overlaps are asked for, so one of them, at distance 0, wins over anything farther along.
        // `nearest` is not written when the list is empty.
        SweepSphere(center, radius, direction, maxDistance, filter, true, scratch, true);
        if (scratch.empty()) return nullptr;
        nearest = scratch.front();
        return nearest.proxy->collider;
    }
    return grid_.SphereSweepNearest(center, radius, direction, maxDistance, filter, nearest);
}

// Turns the grid's raw results into the final list: `out` holds the hits along the way and
// startScratch_ the colliders the sphere began in, both in any order on entry.
void PhysicsWorld::FinishGridSweep(Vector3 direction, bool reportStartOverlaps, std::vector<ProxyHit>& out) {
    // The hits' order is their distances' and join orders', whatever the walk's: sorted before the
    // starts go in front of them, they end where they would after.
    SortByDistance(out.begin(), out.end());
    if (!reportStartOverlaps || startScratch_.empty()) return;
    SortByOrder(startScratch_);
    const std::size_t met = out.size();
    const std::size_t starting = startScratch_.size();
    const Vector3 back = -direction;
    if (met == 0) {
        for (ColliderProxy* proxy : startScratch_) out.push_back({proxy, 0.0f, Vector3::zero, back});
        return;
    }
    // With 3 hits and 2 starts the list grows to 5, the hits move from 0..2 to 2..4 and the starts
    // fill 0..1. The move runs from the back because the two ranges overlap, and going forwards
    // would overwrite hits not yet moved.
    out.resize(met + starting);
    // The hits make room in front of them for the starts.
    std::move_backward(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(met), out.end());
    for (std::size_t i = 0; i < starting; ++i) out[i] = {startScratch_[i], 0.0f, Vector3::zero, back};
}

// First finds what the shape starts in, then writes those entries if they are wanted, and last
// adds the hits along the way from the grid and from Bullet. Starts are looked for even when not
// reported, because they must be kept out of the sweep hits either way. The direction must have
// unit length.
void PhysicsWorld::Sweep(const ColliderShape& shape, Vector3 direction, float maxDistance, QueryFilter filter,
                         bool reportStartOverlaps, std::vector<ProxyHit>& out) {
    out.clear();
    sweptScratch_.clear();
    const bool sphere = shape.kind == ShapeKind::Sphere;
    bool sweptNearMembers = false;
    std::uint64_t skip = 0;
    // How far Bullet is asked to sweep: none for a sphere the grid alone answers for.
    float length = 0.0f;
    if (sphere) {
        // The grid finds what the sphere starts in and what it meets in one pass; Bullet the same for the rest.
        startScratch_.clear();
        RefreshGrid();
        skip = NextStamp();
        grid_.SphereSweep(shape.center, shape.radius, direction, maxDistance, filter, skip, startScratch_,
                          sweptScratch_);
        if (outsideCount_ > 0) {
            Bounds box = shape.bounds();
            // Uses the stamp given to the grid's sweep, so the starts from both sources carry one
            // mark that SweepHits can test.
            SphereTouches touches(*this, filter, skip, shape.center, shape.radius, false, startScratch_);
            broadphase_.aabbTest(ToBullet(box.min()), ToBullet(box.max()), touches);
        }
        SortByOrder(startScratch_);
    } else {
        // The members it may meet, gathered before the overlap below stamps the ones it starts in.
        RefreshGrid();
        GatherMemberBounds();
        const Bounds box = shape.bounds();
        length = ReachWithinWorld(shape.center, maxDistance, box.extents.magnitude());
        sweptNearMembers = grid_.size() > 0;
        if (sweptNearMembers) {
            // The box of the whole way is the start box joined with the end box: x from -1 to 1
            // moved by 10 gives -1 to 11. The sphere handed over with it is centred halfway and
            // reaches half the length plus the shape's own reach.
            const Vector3 reach = direction * length;
            NearMembers(Vector3::Min(box.min(), box.min() + reach), Vector3::Max(box.max(), box.max() + reach),
                        shape.center + reach * 0.5f, ReachOf(shape) + length * 0.5f, filter, sweepNearScratch_);
        }
        Overlap(shape, filter, false, startScratch_);
        // Overlap marks its finds with a stamp it does not hand back, so the starts are marked
        // again with one known here. Overlap also refills nearScratch_, which is why the sweep's
        // candidates have a list of their own.
        skip = NextStamp();
        for (ColliderProxy* proxy : startScratch_) proxy->stamp = skip;
    }
    if (reportStartOverlaps) {
        for (ColliderProxy* proxy : startScratch_) out.push_back({proxy, 0.0f, Vector3::zero, -direction});
    }
    // Where the starts end. Only the entries after this are sorted at the end, so the starts stay
    // in front even of a hit at distance 0.
    const std::size_t swept = out.size();
    out.insert(out.end(), sweptScratch_.begin(), sweptScratch_.end());
    if (sphere && outsideCount_ > 0) {
        GatherMemberBounds();
        // For a sphere the length is worked out only when something lies outside the grid;
        // otherwise it stays 0 and the Bullet part is skipped.
        length = ReachWithinWorld(shape.center, maxDistance, shape.bounds().extents.magnitude());
    }
    if (length > 0.0f) {
        // Set after the overlap above, which puts its shape in the same slot; the pointer is used
        // only until the next Set.
        btConvexShape* cast = queryShape_.Set(shape);
        btTransform from = BulletPlacement(shape);
        btTransform to = from;
        to.setOrigin(ToBullet(shape.center + direction * length));
        SweepHits hits(*this, filter, skip, sphere, direction, length, out);
        world_.convexSweepTest(cast, from, to, hits, 0.0f);
        if (sweptNearMembers) {
            // The members whose tree box the swept shape's way meets, as Bullet's sweep walks its tree,
            // each tested as the sweep tests what the tree gives it.
            btVector3 linear;
            btVector3 angular;
            btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
            btTransform turn;
            turn.setIdentity();
            turn.setRotation(from.getRotation());
            btVector3 castLow;
            btVector3 castHigh;
            // Taken without linear motion and about the origin, so this is the turned shape's own
            // box around its centre. The travel is left to the ray test below.
            cast->calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, castLow, castHigh);
            const btVector3 way = to.getOrigin() - from.getOrigin();
            // A way too short to normalize gets a zero direction instead of a division by almost
            // nothing.
            const btVector3 unit = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
            btVector3 inverse;
            unsigned int signs[3];
            for (int axis = 0; axis < 3; ++axis) {
                inverse[axis] = unit[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / unit[axis];
                signs[axis] = inverse[axis] < 0.0;
            }
            const btScalar lambdaMax = unit.dot(way);
            for (ColliderProxy* member : sweepNearScratch_) {
                // objectQuerySingle does not ask needsCollision, so the starts and the filter are
                // checked here. The starts got their stamp after these members were gathered, so
                // the list can still hold them.
                if (member->stamp == skip || !Accepts(*member, filter)) continue;
                // Growing the member's box by the cast's box lets the shape be tested as a ray
                // from its centre: 5 to 6 on x against a cast box of -1 to 1 becomes 4 to 7.
                const btVector3 bounds[2] = {member->leafBox.Mins() - castHigh, member->leafBox.Maxs() - castLow};
                btScalar nearest = 1.0f;
                if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, nearest, 0.0f, lambdaMax)) continue;
                btCollisionWorld::objectQuerySingle(cast, from, to, &member->object,
                                                    member->object.getCollisionShape(),
                                                    member->object.getWorldTransform(), hits, 0.0f);
            }
        }
    }
    SortByDistance(out.begin() + static_cast<std::ptrdiff_t>(swept), out.end());
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, QueryFilter filter, bool firstOnly,
                                 std::vector<ColliderProxy*>& out, bool gridFresh) {
    out.clear();
    if (proxies_.empty()) return;
    if (!gridFresh) RefreshGrid();
    // A fresh stamp for each query makes all earlier marks stale at once, with no pass to clear
    // them.
    const std::uint64_t stamp = NextStamp();
    // The grid's part comes in join order; only Bullet's additions need the sort.
    grid_.OverlapSphere(*this, center, radius, filter, stamp, firstOnly, out);
    const std::size_t fromGrid = out.size();
    // With firstOnly a find from the grid is enough, so the entry returned is some collider
    // touched, not always the first to have joined.
    if (outsideCount_ > 0 && !(firstOnly && !out.empty())) {
        // A sphere's bounds are its centre and radius alone.
        const Bounds box = ColliderShape::Sphere(center, radius).bounds();
        SphereTouches touches(*this, filter, stamp, center, radius, firstOnly, out);
        broadphase_.aabbTest(ToBullet(box.min()), ToBullet(box.max()), touches);
    }
    if (out.size() == fromGrid) return;
    SortByOrder(out);
}

// Returns how many colliders were found, which can be more than were written, so that a caller can
// tell a full buffer from an overflow: 5 found with room for 3 writes 3 and returns 5.
std::size_t PhysicsWorld::OverlapSphereColliders(Vector3 center, float radius, QueryFilter filter,
                                                 std::span<Collider*> results, std::vector<ColliderProxy*>& scratch,
                                                 bool gridFresh) {
    if (proxies_.empty()) return 0;
    // The refresh first: it may move colliders between the grid and Bullet.
    if (!gridFresh) RefreshGrid();
    // With everything in the grid the results go straight into the caller's buffer and scratch is
    // not touched.
    if (outsideCount_ == 0) return grid_.OverlapSphereColliders(center, radius, filter, results);
    OverlapSphere(center, radius, filter, false, scratch, true);
    const std::size_t count = std::min(scratch.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = scratch[i]->collider;
    return scratch.size();
}

// Asks Bullet's contact tests twice for shapes other than spheres: contactTest covers what is in
// Bullet's world, then the grid members near the shape are tested pair by pair. One `touches`
// serves both, so its stamp keeps a collider from being listed twice.
void PhysicsWorld::Overlap(const ColliderShape& shape, QueryFilter filter, bool firstOnly,
                           std::vector<ColliderProxy*>& out) {
    if (shape.kind == ShapeKind::Sphere) {
        OverlapSphere(shape.center, shape.radius, filter, firstOnly, out);
        return;
    }
    out.clear();
    if (proxies_.empty()) return;
    RefreshGrid();
    const std::uint64_t stamp = NextStamp();
    queryObject_.setCollisionShape(queryShape_.Set(shape));
    queryObject_.setWorldTransform(BulletPlacement(shape));
    ShapeTouches touches(*this, filter, stamp, &queryObject_, firstOnly, out);
    world_.contactTest(&queryObject_, touches);
    if (grid_.size() > 0 && !(firstOnly && !out.empty())) {
        btVector3 low;
        btVector3 high;
        queryObject_.getCollisionShape()->getAabb(queryObject_.getWorldTransform(), low, high);
        NearMembers(FromBullet(low), FromBullet(high), shape.center, ReachOf(shape), filter, nearScratch_);
        for (ColliderProxy* member : nearScratch_) {
            // contactPairTest does not ask needsCollision, where firstOnly is otherwise checked,
            // so the loop has to stop by itself.
            if (firstOnly && !out.empty()) break;
            world_.contactPairTest(&queryObject_, &member->object, touches);
        }
    }
    SortByOrder(out);
}

// Tests two shapes placed only for this call; neither object is added to the world. Both outputs
// are written even when the result is false, with distance 0. Shapes that merely touch have no
// depth and give false.
bool PhysicsWorld::Penetration(const ColliderShape& a, const ColliderShape& b, Vector3& direction, float& distance) {
    // The slots are declared before the objects that point at their shapes, so they are destroyed
    // after them.
    BulletShapeSlot shapeA;
    BulletShapeSlot shapeB;
    btCollisionObject objectA;
    objectA.setCollisionShape(shapeA.Set(a));
    objectA.setWorldTransform(BulletPlacement(a));
    btCollisionObject objectB;
    objectB.setCollisionShape(shapeB.Set(b));
    objectB.setWorldTransform(BulletPlacement(b));
    DeepestPoint deepest(&objectA);
    world_.contactPairTest(&objectA, &objectB, deepest);
    direction = deepest.direction;
    distance = deepest.depth;
    return deepest.depth > 0.0f;
}

}  // namespace engine
