#pragma once
// Engine internal: a uniform grid over the placed shapes of a world's colliders, answering rays,
// sphere casts and sphere overlaps with exact shape tests instead of Bullet's broadphase and
// iterative narrowphase. Cells hash into a fixed table of buckets that keep their storage, so
// joining, moving and leaving allocate nothing once warm. Shapes too big for a few cells sit in a
// list every query reads. Results go into the world's hit lists unsorted; the world sorts them by the
// shared rules, so a query may mix grid and Bullet results.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class GameObject;
struct ColliderProxy;
struct ProxyHit;
struct QueryFilter;
class PhysicsWorld;
class Transform;

// std::sort, whose lists of up to 16 go by its own insertion steps: those steps alone, without its
// set-up, for the few hits and starts of most queries.
template <class Iterator, class Less>
void SortFew(Iterator begin, Iterator end, Less less) {
    if (end - begin < 2) return;
    if (end - begin > 16) {
        std::sort(begin, end, less);
        return;
    }
    for (Iterator at = begin + 1; at < end; ++at) {
        auto moving = std::move(*at);
        if (less(moving, *begin)) {
            std::move_backward(begin, at, at + 1);
            *begin = std::move(moving);
            continue;
        }
        Iterator to = at;
        for (; less(moving, *(to - 1)); --to) *to = std::move(*(to - 1));
        *to = std::move(moving);
    }
}

// Overlaps count shapes this close as touching (on both query paths).
inline constexpr float kTouchSlack = 1e-5f;

// Whether a sphere touches a placed shape whose core segment (a sphere's centre twice) is given.
bool SphereTouchesShape(Vector3 center, float radius, const ColliderShape& shape, Vector3 segmentStart,
                        Vector3 segmentEnd);

class ShapeGrid {
public:
    explicit ShapeGrid(float cellSize);

    float cellSize() const { return cellSize_; }
    // Empties the grid and takes a new cell size (only while it holds nothing is cheap).
    void Reset(float cellSize);
    std::size_t size() const { return live_; }

    // The proxy's placed shape joins, follows it, or leaves; proxy->gridIndex says where it is.
    void Add(ColliderProxy& proxy);
    void Update(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    // Whether colliders rejoined out of their join order, or more than half the slots are empty, which
    // Tidy puts right (while the world changes: it renumbers every entry), or leavers are still listed
    // in their cells, which Tidy takes out. Leaving only marks the grid, so that a mass clear squeezes
    // once, at the world's next refresh; every walk of the cells comes after that refresh (the world
    // refreshes before a freeze too), and an emptied slot keeps bounds that meet nothing.
    bool Untidy() const { return !leaving_.empty() || NeedsRebuild(); }
    void Tidy();
    // Whether a sphere sweep needs no test of the grid's state: it holds something within a reach, has
    // no every-query list, and no bucket lists an entry twice. Changes only with what the grid holds.
    bool Plain() const { return !entries_.empty() && hasReach_ && oversize_.empty() && !doubled_; }

    // Hits along a unit direction; colliders containing the origin are not reported.
    void Raycast(const PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                 std::vector<ProxyHit>& out);
    // The same rays from any thread while nothing changes the grid: it writes no marks (the candidates
    // gather in the caller's list) and takes a collider by its frozen record.
    void RaycastFrozen(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                       std::vector<std::uint32_t>& candidates, std::vector<ProxyHit>& out) const;
    // A sphere swept along a unit direction, in one pass: the colliders it starts in (touching counts) are
    // stamped `stamp` and go to `starts`, the ones it meets on its way to `hits`.
    void SphereSweep(Vector3 center, float radius, Vector3 direction, float maxDistance, QueryFilter filter,
                     std::uint64_t stamp, std::vector<ColliderProxy*>& starts, std::vector<ProxyHit>& hits);
    // The same sweep's first result once its starts (in join order, at distance 0 and facing back) go
    // ahead of its hits (by distance, then join order): the one a caller wanting the nearest reads.
    // Stamps nothing. The winner's collider, or null (and `nearest` without a proxy) if it finds nothing.
    Collider* SphereSweepNearest(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                 QueryFilter filter, ProxyHit& nearest);
    // The same for the sweep's results without the colliders on no transform or on or under skipA or
    // skipB (either may be null). `skipped`: how many left out ranked ahead of the best so far when met,
    // at least as many as rank ahead of `nearest` in the full results.
    bool SphereSweepNearestPast(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                QueryFilter filter, const Transform* skipA, const Transform* skipB,
                                ProxyHit& nearest, std::size_t& skipped);
    // Colliders the sphere touches, each stamped `stamp` and appended once, in the order they joined the
    // world; stops after the first one the walk meets when firstOnly.
    void OverlapSphere(const PhysicsWorld& world, Vector3 center, float radius, QueryFilter filter,
                       std::uint64_t stamp, bool firstOnly, std::vector<ColliderProxy*>& out);
    // The same colliders in the same order, the first of them written into `results`, without reading
    // or stamping their proxies; how many it found (more than fit: the rest are left out).
    std::size_t OverlapSphereColliders(Vector3 center, float radius, QueryFilter filter, std::span<Collider*> results);

private:
    struct CellRange {
        std::array<int, 3> low{};
        std::array<int, 3> high{};
    };
    struct Entry {
        ColliderProxy* proxy = nullptr;
        // The proxy's collider and its object, neither of which changes while it is listed: a query
        // may fetch them ahead of the test that reads them, or read them instead of the proxy.
        Collider* collider = nullptr;
        const GameObject* object = nullptr;
        std::uint64_t order = 0;  // the proxy's join order
        ColliderShape shape;
        Vector3 segmentStart;
        Vector3 segmentEnd;
        Vector3 low;   // world-aligned bounds
        Vector3 high;
        CellRange cells;
        bool oversize = false;  // in the list every query reads instead of cells
    };
    // What the walk over the cells reads, apart from the rest: the bounds, and for spheres and
    // capsules the core segment and radius, so the exact sphere test needs nothing else.
    // One cache line each.
    struct alignas(64) Hot {
        Vector3 low;
        Vector3 high;
        Vector3 segmentStart;
        Vector3 segmentEnd;
        float radius = 0;
        bool box = false;
        bool point = false;  // a sphere: its core segment is its centre
        // What the collider filter (PhysicsWorld::Accepts) reads of the collider and its object, as of
        // filtersAsOf_: the object's layer, or -1 once either is destroyed; and the trigger flag. A
        // sweep's candidates pass or fail on this line alone.
        std::int8_t layer = -1;
        bool trigger = false;
        std::uint64_t seen = 0;
    };

    bool NeedsRebuild() const {
        const std::size_t empty = entries_.size() - live_;
        return !inOrder_ || (empty > 16 && empty * 2 > entries_.size());
    }
    void Insert(std::uint32_t index);
    // Empties the records of the leavers' slots (Remove leaves them as they were), their bounds too
    // when the slots stay, and forgets them.
    void EmptyLeavers(bool slotsStay);
    // Takes the entry out of the cells (or the every-query list) it was filed under.
    void Erase(std::uint32_t index, const CellRange& cells, bool oversize);
    bool RangeOf(Vector3 low, Vector3 high, CellRange& range) const;
    static long long CellsIn(const CellRange& range);
    // Whether RangeOf gives a single cell, and its bucket.
    bool OneCellBucket(Vector3 low, Vector3 high, std::size_t& bucket) const;
    std::size_t BucketOf(int x, int y, int z) const;
    std::vector<std::uint32_t>& Bucket(int x, int y, int z) { return buckets_[BucketOf(x, y, z)]; }
    // Where the ray first meets the entry's shape within `length` (a shape holding the origin is not
    // met); false if it does not.
    bool RayMeets(const Entry& entry, Vector3 origin, Vector3 direction, float length, ProxyHit& hit) const;
    // The ray's length within everything the grid holds, and the box around it; false if it finds nothing.
    bool RaySpan(Vector3 origin, Vector3 direction, float maxDistance, float& length, Vector3& low,
                 Vector3& high) const;
    void Fill(Entry& entry, const ColliderProxy& proxy);
    // Fill's placement part: the shape, its bounds and cells, and the reach. In three steps, so that a
    // move within its cells keeps them without working them out again.
    void Place(Entry& entry, const ColliderProxy& proxy);
    void PlaceBounds(Entry& entry, const ColliderProxy& proxy);
    void PlaceCells(Entry& entry);
    void FollowReach(const Entry& entry);
    // Whether RangeOf gives `cells` for the bounds, `cells` being a range it gave for a shape that was
    // not oversize.
    bool StaysInCells(Vector3 low, Vector3 high, const CellRange& cells) const;
    // Update's end for an entry that keeps its listings: the bounds of its `cells` listings follow, and
    // their buckets' height spans if its height changed from the one given.
    void PutLanes(std::uint32_t index, long long cells, float wasLowY, float wasHighY);
    // Writes a listing's bounds into its bucket's lane.
    void PutLane(std::size_t bucket, std::uint32_t at, Vector3 low, Vector3 high);
    // Widens the bucket's height span to take in a listing's bounds.
    void WidenHeights(std::size_t bucket, Vector3 low, Vector3 high);
    // Calls take(index) for each listing of the bucket whose bounds meet the query's, in list order.
    template <class Query, class Take>
    void WalkBucket(std::size_t bucket, const Query& query, Take&& take);
    // Calls visit(index, hot) once for every entry whose bounds meet [low, high].
    template <class Visit>
    void Candidates(Vector3 low, Vector3 high, Visit&& visit);
    void FillHot(std::uint32_t index);
    // OverlapSphere's walk, handing each entry whose shape the sphere touches to `sink` (see its two
    // sinks in ShapeGrid.cpp), which filters and keeps it.
    template <class Sink>
    void OverlapSphereInto(Vector3 center, float radius, bool firstOnly, Sink& sink);
    struct ProxySink;
    struct ColliderSink;
    // The hot records' filter fields, of one entry or of all, from its collider and object.
    void KeepFilter(std::uint32_t index);
    void KeepFilters(std::uint64_t changes);
    // Brings the filter fields up to date if a destroyed mark, layer or trigger flag changed since.
    void FollowFilters();
    static bool Passes(const Hot& hot, QueryFilter filter);
    // A sphere sweep as its exact test reads it, and where its results go.
    struct Sweep;
    struct Nearest;
    struct NearestPast;
    // The exact test of one candidate of a sweep, which files it under starts or hits.
    template <bool kNearest, bool kSkip>
    void SweepVisit(const Sweep& sweep, std::uint32_t index, const Hot& hot);
    // Its part for a sphere or capsule, inline where the walk calls it: most end on whether the sweep
    // starts in the shape. The rest, where it may meet the shape on its way, goes out of line.
    template <bool kNearest, bool kSkip>
    void VisitRound(const Sweep& sweep, std::uint32_t index, const Hot& hot);
    template <bool kNearest, bool kSkip>
    void SweepRoundAhead(const Sweep& sweep, std::uint32_t index, const Hot& hot);
    // The cells' walk of a sweep whose length is its maximum distance.
    template <bool kNearest, bool kSkip>
    void SweepCells(const Sweep& sweep);
#if defined(__SSE2__)
    // Its part for a sweep over a few cells, given its bounds and their cells as lanes: out of line, so
    // that the one-cell part, which most sweeps take, stays small.
    template <bool kNearest, bool kSkip>
    void SweepFewCells(const Sweep& sweep, __m128 low, __m128 high, __m128i lowCells, __m128i highCells);
#endif
    // The walk for any sweep: where it may leave the reach or meet many cells.
    template <bool kNearest, bool kSkip>
    void SweepAnywhere(const Sweep& sweep);

    static constexpr std::size_t kBuckets = 4096;  // a power of two
    static constexpr std::size_t kBucketStep = 64;  // the least a bucket grows to
    static constexpr int kMostCellsPerShape = 27;
    static constexpr int kMostCellsPerQuery = 64;
    // Overlaps of at most this many cells gather their candidates by the walk's stamps, not the marks.
    static constexpr long long kFewCells = 8;
    static constexpr std::size_t kWholeWords = 16;  // of the overlap marks, read whole by every overlap

    float cellSize_;
    float inverseCell_;
    std::vector<Entry> entries_;
    std::vector<Hot> hot_;  // by entry
    // Each bucket lists its entries in one array, read straight through by the walks; the arrays keep
    // their storage, so it only grows while the cells held at once do.
    std::vector<std::vector<std::uint32_t>> buckets_;
    // Beside each bucket's list, which of its entry's cells (in ForCells order) each listing is; and by
    // entry (listings_), where each of its cells lists it (the first: where the every-query list does).
    // Leaving or moving costs a step a cell, however crowded the cells are.
    std::vector<std::vector<std::uint8_t>> cellOrdinals_;
    // Beside each bucket's list too, its entries' bounds four to a block, a lane a listing in list
    // order (lanes past the end hold not-a-number, which meets nothing), with the listings' entries: the
    // walks test four listings at once and read an entry's record only when its bounds meet the query's.
    // The first line of a block is what every walk reads, the second what one reads for a listing
    // that meets it on those axes, or for the height.
    struct alignas(64) BoundsBlock {
        float lowX[4];
        float highX[4];
        float lowZ[4];
        float highZ[4];
        float lowY[4];
        float highY[4];
        std::uint32_t index[4];
    };
    // The lowest top and the highest bottom of every listing written into a bucket since it was last
    // empty: a sweep whose height span lies within both meets every listing there in height, so its
    // walk tests the other two axes only. Only ever widened while the bucket holds something.
    struct HeightSpan {
        float lowestHigh = std::numeric_limits<float>::infinity();
        float highestLow = -std::numeric_limits<float>::infinity();
    };
    // By bucket, two to a line: a walk reads where its blocks are and its span from one, and a bucket
    // of one listing from it alone. The blocks in use hold the listings; they keep their storage.
    struct alignas(32) BucketLanes {
        std::unique_ptr<BoundsBlock[]> blocks;
        std::uint32_t count = 0;  // listings
        std::uint32_t room = 0;   // blocks
        HeightSpan heights;
        std::uint32_t first = 0;  // the first listing's entry
    };
    // Doubles the bucket's room for blocks, keeping those in use.
    static void GrowLanes(BucketLanes& lanes);
    std::vector<BucketLanes> bucketLanes_;
    // By entry, each of its cells (in ForCells order): where its bucket lists it, and the bucket, so
    // its bounds follow a move within its cells without the cells' walk. Side by side, eight cells to
    // a line: the move of a shape of a few cells reads one line of them.
    struct CellListing {
        std::uint32_t at = 0;
        std::uint16_t bucket = 0;
    };
    struct alignas(64) Listings {
        std::array<CellListing, kMostCellsPerShape> cells;
    };
    std::vector<Listings> listings_;
    std::vector<std::uint32_t> oversize_;
    // Grows with every shape that joins or moves; rays without an end stop where it ends.
    Vector3 reachLow_;
    Vector3 reachHigh_;
    // The reach shrunk by a margin: sweeps with both ends in it need no test of where they leave it.
    Vector3 innerLow_;
    Vector3 innerHigh_;
    bool hasReach_ = false;
    std::uint64_t visit_ = 0;
    // The sum of the destroyed marks', layers' and trigger flags' change counts (each only grows) when
    // the hot records' filter fields were last all written; kFiltersUnknown after a rebuild.
    static constexpr std::uint64_t kFiltersUnknown = ~std::uint64_t{0};
    std::uint64_t filtersAsOf_ = kFiltersUnknown;
    // Entries a sphere overlap's shape test passed, before the collider filter reads them.
    std::vector<std::uint32_t> passed_;
    // A collider overlap's finds with their join order, before the sort.
    std::vector<std::pair<std::uint64_t, Collider*>> found_;
    // One bit a slot, all clear between sphere overlaps.
    std::vector<std::uint64_t> marks_;
    std::size_t live_ = 0;  // slots in use; a leaving collider empties its slot until Tidy
    // Emptied slots still listed in their cells, until Tidy: a wave cleared at once is rebuilt from
    // what stays instead of taken out of its cells one collider at a time.
    std::vector<std::uint32_t> leaving_;
    std::uint64_t newestOrder_ = 0;
    bool inOrder_ = true;  // slots hold their colliders in join order
    // Some bucket lists an entry twice (two of its cells hash alike); until the next Tidy or Reset.
    bool doubled_ = false;
};

}  // namespace engine
