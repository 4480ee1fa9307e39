#include "engine/physics/bullet/ShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/physics/bullet/PhysicsWorld.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {
namespace {

using gridsweep::kFarthestCell;
using gridsweep::LaneBox;
using gridsweep::NearestOnSegment;
#if defined(__SSE2__)
using gridsweep::FloorToInt4;
#endif
using gridsweep::ForCells;

constexpr float kNoHit = std::numeric_limits<float>::infinity();

#if !defined(__SSE2__)
// std::floor for the cell numbers (within +-kFarthestCell), without the library call it is on
// processors without a rounding instruction.
inline int FloorToInt(float v) {
    const int truncated = static_cast<int>(v);
    return static_cast<float>(truncated) > v ? truncated - 1 : truncated;
}
#endif

// First time >= 0 at which a ray from `origin` along unit `direction` is inside the sphere; kNoHit if never.
inline float RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    Vector3 m = origin - center;
    float b = Vector3::Dot(m, direction);
    float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0.0f) return 0.0f;
    if (b > 0.0f) return kNoHit;
    float disc = b * b - c;
    if (disc < 0.0f) return kNoHit;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// The same for the capsule around segment a-b: the first entry into its cylinder part or either cap.
float RayCapsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius) {
    Vector3 ab = b - a;
    float lengthSq = ab.sqrMagnitude();
    float best = std::min(RaySphere(origin, direction, a, radius), RaySphere(origin, direction, b, radius));
    if (!(lengthSq > 0.0f) || best == 0.0f) return best;
    Vector3 m = origin - a;
    float md = Vector3::Dot(m, ab);
    float nd = Vector3::Dot(direction, ab);
    float qa = lengthSq - nd * nd;
    if (qa <= 1e-9f * lengthSq) return best;  // along the axis: only the caps can be met first
    float qb = lengthSq * Vector3::Dot(m, direction) - nd * md;
    float qc = lengthSq * (m.sqrMagnitude() - radius * radius) - md * md;
    float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return best;
    float t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0.0f) {
        if (qc > 0.0f) return best;  // outside the cylinder and moving away from it
        t = 0.0f;
    }
    float along = md + t * nd;
    if (along >= 0.0f && along <= lengthSq && t < best) best = t;
    return best;
}

// Slab test against a box centred at the local origin.
float RayBoxLocal(Vector3 origin, Vector3 direction, Vector3 half) {
    float enter = 0.0f;
    float leave = kNoHit;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = direction[axis];
        float h = half[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h) return kNoHit;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return kNoHit;
    }
    return enter;
}

// A sphere of `radius` swept against a box: a ray against the box rounded by the radius, which is the
// union of the box grown along each axis and a capsule on each of its twelve edges.
float SweptSphereBoxLocal(Vector3 origin, Vector3 direction, Vector3 half, float radius) {
    float best = kNoHit;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 grown = half;
        grown[axis] += radius;
        best = std::min(best, RayBoxLocal(origin, direction, grown));
    }
    if (!(radius > 0.0f)) return best;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a;
            a[u] = (corner & 1) ? half[u] : -half[u];
            a[v] = (corner & 2) ? half[v] : -half[v];
            Vector3 b = a;
            a[axis] = -half[axis];
            b[axis] = half[axis];
            best = std::min(best, RayCapsule(origin, direction, a, b, radius));
        }
    }
    return best;
}

// A surface normal faces the way the query came from (as on the Bullet path).
Vector3 Facing(Vector3 normal, Vector3 direction) { return Vector3::Dot(normal, direction) > 0.0f ? -normal : normal; }

// Without early outs: the walks call it for many entries, and its branches would mispredict.
bool Meets(Vector3 lowA, Vector3 highA, Vector3 lowB, Vector3 highB) {
    return static_cast<bool>(static_cast<int>(lowA.x <= highB.x) & static_cast<int>(highA.x >= lowB.x) &
                             static_cast<int>(lowA.y <= highB.y) & static_cast<int>(highA.y >= lowB.y) &
                             static_cast<int>(lowA.z <= highB.z) & static_cast<int>(highA.z >= lowB.z));
}

// A query's box, set up once, tested against the bounds of many entries: Meets, in a few vector
// instructions. `high` must have four readable bytes behind it (the hot records' layout has them).
class BoxTest {
public:
    BoxTest(Vector3 low, Vector3 high) : lowV_(low), highV_(high) {
#if defined(__SSE__)
        low_ = _mm_setr_ps(low.x, low.y, low.z, 0.0f);
        high_ = _mm_setr_ps(high.x, high.y, high.z, 0.0f);
#endif
    }
    bool Meets(const Vector3& low, const Vector3& high) const {
#if defined(__SSE__)
        // The same ordered comparisons as the scalar form (a not-a-number bound meets nothing); the
        // fourth lanes are left out.
        const __m128 entryLow = _mm_loadu_ps(&low.x);
        const __m128 entryHigh = _mm_loadu_ps(&high.x);
        const __m128 both = _mm_and_ps(_mm_cmple_ps(low_, entryHigh), _mm_cmpge_ps(high_, entryLow));
        return (_mm_movemask_ps(both) & 7) == 7;
#else
        return engine::Meets(lowV_, highV_, low, high);
#endif
    }

private:
    [[maybe_unused]] Vector3 lowV_;
    [[maybe_unused]] Vector3 highV_;
#if defined(__SSE__)
    __m128 low_;
    __m128 high_;
#endif
};

// Where a ray leaves a box it meets; kNoHit when it misses it.
float LeaveBox(Vector3 origin, Vector3 direction, Vector3 low, Vector3 high) {
    float enter = 0.0f;
    float leave = kNoHit;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = direction[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < low[axis] || o > high[axis]) return kNoHit;
            continue;
        }
        float t1 = (low[axis] - o) / d;
        float t2 = (high[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return kNoHit;
    }
    return leave;
}

// Whether both ends of a segment lie inside the box (the reach shrunk by InnerMargin).
inline bool Inside(Vector3 from, Vector3 to, Vector3 low, Vector3 high) {
    return static_cast<bool>(
        static_cast<int>(from.x >= low.x) & static_cast<int>(from.x <= high.x) & static_cast<int>(from.y >= low.y) &
        static_cast<int>(from.y <= high.y) & static_cast<int>(from.z >= low.z) & static_cast<int>(from.z <= high.z) &
        static_cast<int>(to.x >= low.x) & static_cast<int>(to.x <= high.x) & static_cast<int>(to.y >= low.y) &
        static_cast<int>(to.y <= high.y) & static_cast<int>(to.z >= low.z) & static_cast<int>(to.z <= high.z));
}

inline void SegmentBounds(Vector3 from, Vector3 to, float pad, Vector3& low, Vector3& high) {
    const Vector3 grow = Vector3::one * pad;
    low = Vector3::Min(from, to) - grow;
    high = Vector3::Max(from, to) + grow;
}

}  // namespace

bool SphereTouchesShape(Vector3 center, float radius, const ColliderShape& shape, Vector3 segmentStart,
                        Vector3 segmentEnd) {
    if (shape.kind == ShapeKind::Box) {
        float reach = radius + kTouchSlack;
        return (shape.ClosestPoint(center) - center).sqrMagnitude() <= reach * reach;
    }
    float reach = radius + shape.radius + kTouchSlack;
    return (NearestOnSegment(segmentStart, segmentEnd, center) - center).sqrMagnitude() <= reach * reach;
}

namespace {
// Colliders listed, leaving or passing one query before the grid's tables first grow.
constexpr std::size_t kEntryRoom = 512;
}  // namespace

ShapeGrid::ShapeGrid(float cellSize)
    : buckets_(kBuckets), cellOrdinals_(kBuckets), bucketLanes_(kBuckets) {
    // Every bucket starts with room: a crowd walking an endless map keeps reaching cells, and so
    // buckets, it has not been in.
    for (auto& bucket : buckets_) bucket.reserve(kBucketStep);
    for (auto& ordinals : cellOrdinals_) ordinals.reserve(kBucketStep);
    for (auto& lanes : bucketLanes_) {
        lanes.room = kBucketStep / 4;
        lanes.blocks = std::make_unique<BoundsBlock[]>(lanes.room);
    }
    // Room for a crowded overlap, so that a battle's first ones do not grow it step by step.
    found_.reserve(kBucketStep * 2);
    // Room for a battle's usual colliders at once, so that its first peaks grow no table.
    entries_.reserve(kEntryRoom);
    hot_.reserve(kEntryRoom);
    listings_.reserve(kEntryRoom);
    marks_.reserve(kEntryRoom / 64);
    leaving_.reserve(kEntryRoom);
    passed_.reserve(kEntryRoom);
    Reset(cellSize);
}

void ShapeGrid::Reset(float cellSize) {
    cellSize_ = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 4.0f;
    inverseCell_ = 1.0f / cellSize_;
    for (auto& bucket : buckets_) bucket.clear();
    for (auto& ordinals : cellOrdinals_) ordinals.clear();
    for (auto& lanes : bucketLanes_) {
        lanes.count = 0;
        lanes.heights = HeightSpan{};
    }
    // A leaver's proxy may be another collider's by now, or gone.
    EmptyLeavers(false);
    for (Entry& entry : entries_) {
        if (entry.proxy) entry.proxy->gridIndex = -1;
    }
    entries_.clear();
    hot_.clear();
    listings_.clear();
    live_ = 0;
    leaving_.clear();
    newestOrder_ = 0;
    inOrder_ = true;
    doubled_ = false;
    oversize_.clear();
    hasReach_ = false;
}

#if defined(__SSE2__)
namespace {

// The bounds in cell units, the three axes at once, with the scalar form's very operations (multiply,
// add), and where they lie within the grid's reach of cells.
struct ScaledSpan {
    ScaledSpan(Vector3 low, Vector3 high, float inverseCell) {
        const __m128 scale = _mm_set1_ps(inverseCell);
        const __m128 half = _mm_set1_ps(0.5f);
        from = _mm_add_ps(_mm_mul_ps(_mm_setr_ps(low.x, low.y, low.z, 0.0f), scale), half);
        to = _mm_add_ps(_mm_mul_ps(_mm_setr_ps(high.x, high.y, high.z, 0.0f), scale), half);
        within = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(from, _mm_set1_ps(-kFarthestCell)),
                                       _mm_cmple_ps(to, _mm_set1_ps(kFarthestCell))),
                            _mm_cmple_ps(from, to));
    }
    __m128 from;
    __m128 to;
    __m128 within;
};

// The x, y and z lanes into a Vector3, no further.
inline void StoreLanes(__m128 lanes, Vector3& v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&v.x), lanes);
    _mm_store_ss(&v.z, _mm_movehl_ps(lanes, lanes));
}

}  // namespace
#endif

// Inline: the overlaps and the longer sweeps ask it first.
inline bool ShapeGrid::RangeOf(Vector3 low, Vector3 high, CellRange& range) const {
    // Cells are centred on multiples of the size, so shapes standing on a plane at 0 keep to one layer.
#if defined(__SSE2__)
    // The three axes at once, with the scalar form's very operations (multiply, add, truncate and
    // step down), so both give the same cells.
    const ScaledSpan span(low, high, inverseCell_);
    if ((_mm_movemask_ps(span.within) & 7) != 7) return false;
    alignas(16) int lowCells[4];
    alignas(16) int highCells[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lowCells), FloorToInt4(span.from));
    _mm_store_si128(reinterpret_cast<__m128i*>(highCells), FloorToInt4(span.to));
    range.low = {lowCells[0], lowCells[1], lowCells[2]};
    range.high = {highCells[0], highCells[1], highCells[2]};
#else
    const float fromX = low.x * inverseCell_ + 0.5f;
    const float fromY = low.y * inverseCell_ + 0.5f;
    const float fromZ = low.z * inverseCell_ + 0.5f;
    const float toX = high.x * inverseCell_ + 0.5f;
    const float toY = high.y * inverseCell_ + 0.5f;
    const float toZ = high.z * inverseCell_ + 0.5f;
    const bool within = static_cast<bool>(
        static_cast<int>(fromX >= -kFarthestCell) & static_cast<int>(toX <= kFarthestCell) &
        static_cast<int>(fromX <= toX) & static_cast<int>(fromY >= -kFarthestCell) &
        static_cast<int>(toY <= kFarthestCell) & static_cast<int>(fromY <= toY) &
        static_cast<int>(fromZ >= -kFarthestCell) & static_cast<int>(toZ <= kFarthestCell) &
        static_cast<int>(fromZ <= toZ));
    if (!within) return false;
    range.low = {FloorToInt(fromX), FloorToInt(fromY), FloorToInt(fromZ)};
    range.high = {FloorToInt(toX), FloorToInt(toY), FloorToInt(toZ)};
#endif
    const long long across = static_cast<long long>(range.high[0] - range.low[0] + 1) *
                             static_cast<long long>(range.high[1] - range.low[1] + 1);
    return across <= kMostCellsPerQuery &&
           across * static_cast<long long>(range.high[2] - range.low[2] + 1) <= kMostCellsPerQuery;
}

long long ShapeGrid::CellsIn(const CellRange& range) {
    return static_cast<long long>(range.high[0] - range.low[0] + 1) * (range.high[1] - range.low[1] + 1) *
           (range.high[2] - range.low[2] + 1);
}

namespace {

// Not-a-number meets nothing in the walks' ordered comparisons.
template <class Block>
void ClearLanes(Block& block) {
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    for (int lane = 0; lane < 4; ++lane) {
        block.lowX[lane] = block.lowY[lane] = block.lowZ[lane] = none;
        block.highX[lane] = block.highY[lane] = block.highZ[lane] = none;
    }
}

// The lane `from` takes the place of `to` and is cleared.
template <class Block>
void MoveLane(Block* blocks, std::uint32_t from, std::uint32_t to) {
    Block& source = blocks[from / 4];
    Block& target = blocks[to / 4];
    const std::uint32_t a = from % 4;
    const std::uint32_t b = to % 4;
    target.lowX[b] = source.lowX[a];
    target.lowY[b] = source.lowY[a];
    target.lowZ[b] = source.lowZ[a];
    target.highX[b] = source.highX[a];
    target.highY[b] = source.highY[a];
    target.highZ[b] = source.highZ[a];
    target.index[b] = source.index[a];
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    source.lowX[a] = source.lowY[a] = source.lowZ[a] = none;
    source.highX[a] = source.highY[a] = source.highZ[a] = none;
}

}  // namespace

void ShapeGrid::GrowLanes(BucketLanes& lanes) {
    auto grown = std::make_unique<BoundsBlock[]>(std::size_t{lanes.room} * 2);
    std::copy_n(lanes.blocks.get(), (lanes.count + 3) / 4, grown.get());
    lanes.blocks = std::move(grown);
    lanes.room *= 2;
}

void ShapeGrid::WidenHeights(std::size_t bucket, Vector3 low, Vector3 high) {
    HeightSpan& span = bucketLanes_[bucket].heights;
    // A bound that is not a number fails every height test: such a bucket always tests height.
    const bool number = !std::isnan(low.y) && !std::isnan(high.y);
    span.lowestHigh = number ? std::min(span.lowestHigh, high.y) : -std::numeric_limits<float>::infinity();
    span.highestLow = number ? std::max(span.highestLow, low.y) : std::numeric_limits<float>::infinity();
}

void ShapeGrid::PutLane(std::size_t bucket, std::uint32_t at, Vector3 low, Vector3 high) {
    BoundsBlock& block = bucketLanes_[bucket].blocks[at / 4];
    const std::uint32_t lane = at % 4;
    block.lowX[lane] = low.x;
    block.lowY[lane] = low.y;
    block.lowZ[lane] = low.z;
    block.highX[lane] = high.x;
    block.highY[lane] = high.y;
    block.highZ[lane] = high.z;
}

void ShapeGrid::Fill(Entry& entry, const ColliderProxy& proxy) {
    entry.proxy = const_cast<ColliderProxy*>(&proxy);
    entry.collider = proxy.collider;
    entry.object = proxy.collider ? proxy.collider->gameObject() : nullptr;
    entry.order = proxy.order;
    Place(entry, proxy);
}

inline void ShapeGrid::Place(Entry& entry, const ColliderProxy& proxy) {
    PlaceBounds(entry, proxy);
    PlaceCells(entry);
    FollowReach(entry);
}

inline void ShapeGrid::PlaceBounds(Entry& entry, const ColliderProxy& proxy) {
    entry.shape = proxy.placed;
    entry.segmentStart = proxy.segmentStart;
    entry.segmentEnd = proxy.segmentEnd;
    if (entry.shape.kind == ShapeKind::Box) {
        const Bounds box = entry.shape.bounds();
        entry.low = box.min();
        entry.high = box.max();
    } else {
        // The shape's own bounds from the core segment the proxy already holds: the same steps as
        // bounds() and Bounds::SetMinMax, so the same bits, without working the segment out again.
#if defined(__SSE2__)
        // The three axes at once: each lane takes the scalar steps (minps and maxps pick as Min and
        // Max do, NaN included). The proxy's segment ends lie side by side and are read whole: the
        // fourth lanes, unused, take a coordinate of the other end, not the next member's bits.
        const __m128 start = _mm_loadu_ps(&proxy.segmentStart.x);
        const __m128 tail = _mm_loadu_ps(&proxy.segmentStart.z);
        const __m128 end = _mm_shuffle_ps(tail, tail, _MM_SHUFFLE(0, 3, 2, 1));
        const __m128 pad = _mm_set1_ps(entry.shape.radius);
        const __m128 low = _mm_sub_ps(_mm_min_ps(start, end), pad);
        const __m128 high = _mm_add_ps(_mm_max_ps(start, end), pad);
        const __m128 extents = _mm_mul_ps(_mm_sub_ps(high, low), _mm_set1_ps(0.5f));
        const __m128 center = _mm_add_ps(low, extents);
        StoreLanes(_mm_sub_ps(center, extents), entry.low);
        StoreLanes(_mm_add_ps(center, extents), entry.high);
#else
        const Vector3 pad = Vector3::one * entry.shape.radius;
        const Vector3 low = Vector3::Min(entry.segmentStart, entry.segmentEnd) - pad;
        const Vector3 high = Vector3::Max(entry.segmentStart, entry.segmentEnd) + pad;
        const Vector3 extents = (high - low) * 0.5f;
        const Vector3 center = low + extents;
        entry.low = center - extents;
        entry.high = center + extents;
#endif
    }
}

inline void ShapeGrid::PlaceCells(Entry& entry) {
    CellRange range;
    entry.oversize = !RangeOf(entry.low, entry.high, range);
    if (!entry.oversize) entry.oversize = CellsIn(range) > kMostCellsPerShape;
    entry.cells = range;
}

inline bool ShapeGrid::StaysInCells(Vector3 low, Vector3 high, const CellRange& cells) const {
#if defined(__SSE2__)
    // RangeOf's very operations: within the reach of cells and on the same cell numbers, it gives these
    // cells, whose count it already let pass.
    const ScaledSpan span(low, high, inverseCell_);
    const __m128i lowCells = _mm_setr_epi32(cells.low[0], cells.low[1], cells.low[2], 0);
    const __m128i highCells = _mm_setr_epi32(cells.high[0], cells.high[1], cells.high[2], 0);
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(FloorToInt4(span.from), lowCells),
                                       _mm_cmpeq_epi32(FloorToInt4(span.to), highCells));
    return ((_mm_movemask_ps(span.within) & _mm_movemask_ps(_mm_castsi128_ps(same))) & 7) == 7;
#else
    CellRange range;
    return RangeOf(low, high, range) && range.low == cells.low && range.high == cells.high;
#endif
}

inline void ShapeGrid::FollowReach(const Entry& entry) {
    if (!std::isfinite(entry.low.x + entry.low.y + entry.low.z + entry.high.x + entry.high.y + entry.high.z)) return;
    if (!hasReach_) {
        reachLow_ = entry.low;
        reachHigh_ = entry.high;
        hasReach_ = true;
    } else {
        // Most moves stay within the reach, and the inner box follows from the reach alone.
#if defined(__SSE2__)
        // Within, by the six comparisons at once: then the Min and Max below give the reach back.
        const __m128 within = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(&reachLow_.x), _mm_loadu_ps(&entry.low.x)),
                                         _mm_cmple_ps(_mm_loadu_ps(&entry.high.x), _mm_loadu_ps(&reachHigh_.x)));
        if ((_mm_movemask_ps(within) & 7) == 7) return;
#endif
        const Vector3 low = Vector3::Min(reachLow_, entry.low);
        const Vector3 high = Vector3::Max(reachHigh_, entry.high);
        if (low.x == reachLow_.x && low.y == reachLow_.y && low.z == reachLow_.z && high.x == reachHigh_.x &&
            high.y == reachHigh_.y && high.z == reachHigh_.z) {
            return;
        }
        reachLow_ = low;
        reachHigh_ = high;
    }
    // A segment this far inside the reach leaves the reach, grown by any pad, only beyond its end, and
    // LeaveBox's divisions cannot round that below its length: the margin is far above their error.
    const float scale = std::max({1.0f, std::fabs(reachLow_.x), std::fabs(reachLow_.y), std::fabs(reachLow_.z),
                                  std::fabs(reachHigh_.x), std::fabs(reachHigh_.y), std::fabs(reachHigh_.z)});
    const Vector3 margin = Vector3::one * (1e-4f * scale);
    innerLow_ = reachLow_ + margin;
    innerHigh_ = reachHigh_ - margin;
    // The short walk takes the cell numbers of anything within the reach as they come; a reach whose
    // cells lie near the far ones (or past them) leaves every sweep to the general walk instead.
    double farthest = 0.0;
    for (const float bound : {reachLow_.x, reachLow_.y, reachLow_.z, reachHigh_.x, reachHigh_.y, reachHigh_.z}) {
        farthest = std::max(farthest, std::fabs(static_cast<double>(bound)));
    }
    if (!(farthest * inverseCell_ + 1.0 < 0.5 * kFarthestCell)) {
        innerLow_ = Vector3::one * std::numeric_limits<float>::infinity();
        innerHigh_ = -innerLow_;
    }
}

inline void ShapeGrid::FillHot(std::uint32_t index) {
    const Entry& entry = entries_[index];
    Hot& hot = hot_[index];
    hot.low = entry.low;
    hot.high = entry.high;
    hot.segmentStart = entry.segmentStart;
    hot.segmentEnd = entry.segmentEnd;
    hot.radius = entry.shape.radius;
    hot.box = entry.shape.kind == ShapeKind::Box;
#if defined(__SSE2__)
    // The three equalities at once (ordered, as ==), the segment ends read whole (the fourth lane,
    // the next member's, goes unread).
    const int same = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&entry.segmentStart.x), _mm_loadu_ps(&entry.segmentEnd.x)));
    hot.point = !hot.box && (same & 7) == 7;
#else
    const Vector3 a = entry.segmentStart;
    const Vector3 b = entry.segmentEnd;
    hot.point = !hot.box && a.x == b.x && a.y == b.y && a.z == b.z;
#endif
}

void ShapeGrid::KeepFilter(std::uint32_t index) {
    const Entry& entry = entries_[index];
    Hot& hot = hot_[index];
    // Accepts' reads: the entry's collider and object are the proxy's.
    const Collider* collider = entry.collider;
    const GameObject* object = entry.object;
    const bool live = collider && !collider->IsDestroyed() && object && !object->IsDestroyed();
    hot.layer = static_cast<std::int8_t>(live ? object->layer & 31 : -1);
    hot.trigger = collider && collider->isTrigger;
}

void ShapeGrid::KeepFilters(std::uint64_t changes) {
    for (std::uint32_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].proxy) KeepFilter(index);
    }
    filtersAsOf_ = changes;
}

void ShapeGrid::Insert(std::uint32_t index) {
    static_assert(kBuckets <= 65536, "a bucket's number fits its 16-bit record");
    const Entry& entry = entries_[index];
    std::array<CellListing, kMostCellsPerShape>& listed = listings_[index].cells;
    if (entry.oversize) {
        listed[0].at = static_cast<std::uint32_t>(oversize_.size());
        oversize_.push_back(index);
        return;
    }
    std::array<std::size_t, kMostCellsPerShape> buckets;
    std::size_t cell = 0;
    ForCells(entry.cells.low, entry.cells.high, [&](int x, int y, int z) {
        const std::size_t at = BucketOf(x, y, z);
        // Two of its cells sharing a bucket list it there twice.
        for (std::size_t earlier = 0; !doubled_ && earlier < cell; ++earlier) doubled_ = buckets[earlier] == at;
        buckets[cell] = at;
        listed[cell].bucket = static_cast<std::uint16_t>(at);
        std::vector<std::uint32_t>& bucket = buckets_[at];
        std::vector<std::uint8_t>& ordinals = cellOrdinals_[at];
        BucketLanes& lanes = bucketLanes_[at];
        // A crowd wandering into new cells keeps raising some bucket's high-water mark: grow in
        // steps big enough that a warm grid stops allocating.
        if (bucket.size() == bucket.capacity()) {
            const std::size_t room = std::max<std::size_t>(kBucketStep, bucket.capacity() * 2);
            bucket.reserve(room);
            ordinals.reserve(room);
        }
        const auto listing = static_cast<std::uint32_t>(bucket.size());
        if (listing % 4 == 0) {
            if (listing / 4 == lanes.room) GrowLanes(lanes);
            ClearLanes(lanes.blocks[listing / 4]);
        }
        listed[cell].at = listing;
        bucket.push_back(index);
        ordinals.push_back(static_cast<std::uint8_t>(cell));
        PutLane(at, listing, entry.low, entry.high);
        lanes.blocks[listing / 4].index[listing % 4] = index;
        if (listing == 0) lanes.first = index;
        lanes.count = listing + 1;
        WidenHeights(at, entry.low, entry.high);
        ++cell;
    });
}

void ShapeGrid::Erase(std::uint32_t index, const CellRange& cells, bool oversize) {
    const std::array<CellListing, kMostCellsPerShape>& listed = listings_[index].cells;
    if (oversize) {
        // The last one takes its place.
        const std::uint32_t at = listed[0].at;
        const std::uint32_t moved = oversize_.back();
        oversize_[at] = moved;
        listings_[moved].cells[0].at = at;
        oversize_.pop_back();
        return;
    }
    std::size_t cell = 0;
    ForCells(cells.low, cells.high, [&](int x, int y, int z) {
        const std::size_t bucketAt = BucketOf(x, y, z);
        std::vector<std::uint32_t>& bucket = buckets_[bucketAt];
        std::vector<std::uint8_t>& ordinals = cellOrdinals_[bucketAt];
        // The bucket's last listing takes its place (the walks' order within a bucket is no query's).
        const std::uint32_t at = listed[cell].at;
        const std::uint32_t moved = bucket.back();
        const std::uint8_t movedCell = ordinals.back();
        const auto last = static_cast<std::uint32_t>(bucket.size() - 1);
        bucket[at] = moved;
        ordinals[at] = movedCell;
        listings_[moved].cells[movedCell].at = at;
        bucket.pop_back();
        ordinals.pop_back();
        BucketLanes& lanes = bucketLanes_[bucketAt];
        MoveLane(lanes.blocks.get(), last, at);
        if (at == 0) lanes.first = moved;
        lanes.count = last;
        if (bucket.empty()) lanes.heights = HeightSpan{};
        ++cell;
    });
}

void ShapeGrid::Add(ColliderProxy& proxy) {
    if (proxy.gridIndex >= 0) return;
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
    Fill(entries_.back(), proxy);
    hot_.emplace_back();
    listings_.emplace_back();
    FillHot(index);
    KeepFilter(index);
    marks_.resize((entries_.size() + 63) / 64, 0);
    proxy.gridIndex = static_cast<int>(index);
    Insert(index);
    ++live_;
    // A collider rejoining (its layer changed back) is older than the newest.
    if (index > 0 && proxy.order < newestOrder_) inOrder_ = false;
    newestOrder_ = std::max(newestOrder_, proxy.order);
}

inline void ShapeGrid::PutLanes(std::uint32_t index, long long cells, float wasLowY,
                                                       float wasHighY) {
    // The same listings: only their bounds follow.
    const Entry& entry = entries_[index];
    const std::array<CellListing, kMostCellsPerShape>& listed = listings_[index].cells;
    const auto count = static_cast<std::size_t>(cells);
    for (std::size_t cell = 0; cell < count; ++cell) PutLane(listed[cell].bucket, listed[cell].at, entry.low, entry.high);
    // Most movers keep their height.
    if (!(entry.low.y == wasLowY && entry.high.y == wasHighY)) {
        for (std::size_t cell = 0; cell < count; ++cell) WidenHeights(listed[cell].bucket, entry.low, entry.high);
    }
}

void ShapeGrid::Update(ColliderProxy& proxy) {
    if (proxy.gridIndex < 0) return;
    const auto index = static_cast<std::uint32_t>(proxy.gridIndex);
    Entry& entry = entries_[index];
    const CellRange was = entry.cells;
    const bool wasOversize = entry.oversize;
    const float wasLowY = entry.low.y;
    const float wasHighY = entry.high.y;
    // The same proxy, collider and join order: only the placement follows.
    PlaceBounds(entry, proxy);
    // Most moves keep to their cells: those are not worked out again.
    const bool keptCells = !wasOversize && StaysInCells(entry.low, entry.high, was);
    if (!keptCells) PlaceCells(entry);
    FollowReach(entry);
    FillHot(index);
    if (keptCells) {
        PutLanes(index, CellsIn(was), wasLowY, wasHighY);
        return;
    }
    // The six cell numbers as three words each side: equal words, equal numbers.
    static_assert(sizeof(CellRange) == 3 * sizeof(std::uint64_t));
    std::array<std::uint64_t, 3> nowWords;
    std::array<std::uint64_t, 3> wasWords;
    std::memcpy(nowWords.data(), &entry.cells, sizeof nowWords);
    std::memcpy(wasWords.data(), &was, sizeof wasWords);
    const bool sameCells =
        ((nowWords[0] ^ wasWords[0]) | (nowWords[1] ^ wasWords[1]) | (nowWords[2] ^ wasWords[2])) == 0;
    if (entry.oversize == wasOversize && (wasOversize || sameCells)) {
        if (!wasOversize) PutLanes(index, CellsIn(was), wasLowY, wasHighY);
        return;
    }
    Erase(index, was, wasOversize);
    Insert(index);
}

void ShapeGrid::Remove(ColliderProxy& proxy) {
    if (proxy.gridIndex < 0) return;
    const auto index = static_cast<std::uint32_t>(proxy.gridIndex);
    // Taken out of its cells, and its slot emptied, by the next Tidy, which the world runs before any
    // query or freeze: until then no walk reads the slot, and a mass clear writes none.
    leaving_.push_back(index);
    proxy.gridIndex = -1;
    --live_;
}

void ShapeGrid::EmptyLeavers(bool slotsStay) {
    for (const std::uint32_t index : leaving_) {
        Entry& entry = entries_[index];
        entry.proxy = nullptr;
        entry.collider = nullptr;
        entry.object = nullptr;
        if (!slotsStay) continue;
        // The slot stays, so the entries keep their join order; its bounds meet nothing.
        Hot& hot = hot_[index];
        hot.low = Vector3::one * std::numeric_limits<float>::infinity();
        hot.high = -hot.low;
    }
    leaving_.clear();
}

void ShapeGrid::Tidy() {
    if (!NeedsRebuild()) {
        // A few leavers: out of their cells, the other slots left as they are.
        for (const std::uint32_t index : leaving_) Erase(index, entries_[index].cells, entries_[index].oversize);
        EmptyLeavers(true);
        return;
    }
    // The slots go, and every bound is written again below.
    EmptyLeavers(false);
    // In place, so a battle's deaths allocate nothing here.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (!entries_[index].proxy) continue;
        if (kept != index) entries_[kept] = entries_[index];
        ++kept;
    }
    entries_.resize(kept);
    if (!inOrder_) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    for (auto& bucket : buckets_) bucket.clear();
    for (auto& ordinals : cellOrdinals_) ordinals.clear();
    for (auto& lanes : bucketLanes_) {
        lanes.count = 0;
        lanes.heights = HeightSpan{};
    }
    oversize_.clear();
    doubled_ = false;
    hot_.resize(entries_.size());
    listings_.resize(entries_.size());
    // The hot records stay where they were, so their filter fields are another slot's now.
    filtersAsOf_ = kFiltersUnknown;
    for (std::uint32_t index = 0; index < entries_.size(); ++index) {
        entries_[index].proxy->gridIndex = static_cast<int>(index);
        FillHot(index);
        Insert(index);
    }
    inOrder_ = true;
}

// Inline: every short query asks it first.
inline bool ShapeGrid::OneCellBucket(Vector3 low, Vector3 high, std::size_t& bucket) const {
#if defined(__SSE2__)
    // RangeOf's very operations, and true exactly where it gives one cell.
    const ScaledSpan span(low, high, inverseCell_);
    const __m128i cells = FloorToInt4(span.from);
    const __m128i same = _mm_cmpeq_epi32(cells, FloorToInt4(span.to));
    if (((_mm_movemask_ps(span.within) & _mm_movemask_ps(_mm_castsi128_ps(same))) & 7) != 7) return false;
    bucket = BucketOf(_mm_cvtsi128_si32(cells), _mm_cvtsi128_si32(_mm_shuffle_epi32(cells, 0x55)),
                      _mm_cvtsi128_si32(_mm_shuffle_epi32(cells, 0xAA)));
    return true;
#else
    CellRange range;
    if (!RangeOf(low, high, range) || range.low != range.high) return false;
    bucket = BucketOf(range.low[0], range.low[1], range.low[2]);
    return true;
#endif
}

template <class Visit>
void ShapeGrid::Candidates(Vector3 low, Vector3 high, Visit&& visit) {
    static_assert(offsetof(Hot, high) + 4 * sizeof(float) <= sizeof(Hot), "BoxTest reads 16 bytes at high");
    static_assert(sizeof(Hot) == 64, "a hot record is one cache line");
    const std::uint64_t pass = ++visit_;
    const BoxTest box(low, high);
    auto take = [&](std::uint32_t index) {
        Hot& hot = hot_[index];
        if (hot.seen == pass) return;
        hot.seen = pass;
        if (box.Meets(hot.low, hot.high)) visit(index, hot);
    };
    // Every entry in cells lies within the reach, so the cells outside it hold nothing the query can
    // meet; entries without finite bounds are all in the every-query list.
    const Vector3 from = hasReach_ ? Vector3::Max(low, reachLow_) : low;
    const Vector3 to = hasReach_ ? Vector3::Min(high, reachHigh_) : high;
    const bool outside = hasReach_ && !(from.x <= to.x && from.y <= to.y && from.z <= to.z);
    std::size_t bucket;
    if (!outside && oversize_.empty() && !doubled_ && OneCellBucket(from, to, bucket)) {
        // One cell, whose bucket lists each entry once: no marks needed. Most short queries.
        for (std::uint32_t index : buckets_[bucket]) {
            Hot& hot = hot_[index];
            if (box.Meets(hot.low, hot.high)) visit(index, hot);
        }
        return;
    }
    CellRange range;
    if (!outside && !RangeOf(from, to, range)) {
        // Each entry once: no marks needed.
        for (std::uint32_t index = 0; index < entries_.size(); ++index) {
            Hot& hot = hot_[index];
            if (box.Meets(hot.low, hot.high)) visit(index, hot);
        }
        return;
    }
    for (std::uint32_t index : oversize_) take(index);
    if (outside) return;
    ForCells(range.low, range.high, [&](int x, int y, int z) {
        // A visit never changes the buckets, so the walk may read them in place.
        for (std::uint32_t index : Bucket(x, y, z)) take(index);
    });
}

bool ShapeGrid::RaySpan(Vector3 origin, Vector3 direction, float maxDistance, float& length, Vector3& low,
                        Vector3& high) const {
    if (entries_.empty() || !hasReach_) return false;
    length = std::min(maxDistance, LeaveBox(origin, direction, reachLow_, reachHigh_));
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    SegmentBounds(origin, origin + direction * length, 0.0f, low, high);
    return true;
}

bool ShapeGrid::RayMeets(const Entry& entry, Vector3 origin, Vector3 direction, float length, ProxyHit& hit) const {
    const ColliderShape& shape = entry.shape;
    if (shape.Contains(origin)) return false;
    float t = kNoHit;
    if (shape.kind == ShapeKind::Box) {
        const Quaternion inverse = Quaternion::Inverse(shape.rotation);
        t = RayBoxLocal(inverse * (origin - shape.center), inverse * direction, shape.halfExtents);
    } else {
        t = RayCapsule(origin, direction, entry.segmentStart, entry.segmentEnd, shape.radius);
    }
    if (!(t <= length)) return false;
    const Vector3 point = origin + direction * t;
    Vector3 normal = shape.SurfaceNormal(point);
    if (normal == Vector3::zero) normal = -direction;
    hit = {entry.proxy, t, point, normal};
    return true;
}

void ShapeGrid::Raycast(const PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                        QueryFilter filter, std::vector<ProxyHit>& out) {
    float length;
    Vector3 low;
    Vector3 high;
    if (!RaySpan(origin, direction, maxDistance, length, low, high)) return;
    Candidates(low, high, [&](std::uint32_t index, const Hot&) {
        const Entry& entry = entries_[index];
        ProxyHit hit;
        // The shape test reads only the entry; the filter reads the collider and its object.
        if (RayMeets(entry, origin, direction, length, hit) && world.Accepts(*entry.proxy, filter)) out.push_back(hit);
    });
}

void ShapeGrid::RaycastFrozen(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
                              std::vector<std::uint32_t>& candidates, std::vector<ProxyHit>& out) const {
    candidates.clear();
    float length;
    Vector3 low;
    Vector3 high;
    if (!RaySpan(origin, direction, maxDistance, length, low, high)) return;
    CellRange range;
    if (RangeOf(low, high, range)) {
        candidates.assign(oversize_.begin(), oversize_.end());
        ForCells(range.low, range.high, [&](int x, int y, int z) {
            const std::vector<std::uint32_t>& bucket = buckets_[BucketOf(x, y, z)];
            candidates.insert(candidates.end(), bucket.begin(), bucket.end());
        });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    } else {
        for (std::uint32_t index = 0; index < entries_.size(); ++index) candidates.push_back(index);
    }
    for (std::uint32_t index : candidates) {
        const Hot& hot = hot_[index];
        if (!Meets(low, high, hot.low, hot.high)) continue;
        const Entry& entry = entries_[index];
        const ColliderProxy::Frozen& frozen = entry.proxy->frozen;
        if (!frozen.live || (static_cast<std::uint32_t>(filter.layerMask) & frozen.layerBit) == 0) continue;
        if (!filter.hitTriggers && frozen.trigger) continue;
        ProxyHit hit;
        if (RayMeets(entry, origin, direction, length, hit)) out.push_back(hit);
    }
}

template <bool kNearest, bool kSkip>
void ShapeGrid::SweepRoundAhead(const Sweep& sweep, std::uint32_t index, const Hot& hot) {
    const Vector3 center = sweep.center;
    const float radius = sweep.radius;
    const Vector3 direction = sweep.direction;
    const float length = sweep.length;
    const float t = hot.point ? RaySphere(center, direction, hot.segmentStart, hot.radius + radius)
                              : RayCapsule(center, direction, hot.segmentStart, hot.segmentEnd, hot.radius + radius);
    if (!(t <= length) || sweep.HitLoses<kNearest, kSkip>(t, index) || !Passes(hot, sweep.filter)) return;
    const Vector3 at = center + direction * t;  // the sphere's centre where it first touches
    const Vector3 touch = hot.point ? hot.segmentStart : NearestOnSegment(hot.segmentStart, hot.segmentEnd, at);
    Vector3 normal = (at - touch).normalized();
    if (normal == Vector3::zero) normal = -direction;
    sweep.TakeHit<kNearest, kSkip>({nullptr, t, touch + normal * hot.radius, Facing(normal, direction)}, index);
}

// Out of line: boxes are rare, and the general walk's set-up stays small without it.
template <bool kNearest, bool kSkip>
void ShapeGrid::SweepVisit(const Sweep& sweep, std::uint32_t index, const Hot& hot) {
    const Vector3 center = sweep.center;
    const float radius = sweep.radius;
    const Vector3 direction = sweep.direction;
    const float length = sweep.length;
    if (hot.box) {
        const Entry& entry = entries_[index];
        const ColliderShape& shape = entry.shape;
        if (SphereTouchesShape(center, radius, shape, entry.segmentStart, entry.segmentEnd)) {
            if (sweep.StartLoses<kNearest, kSkip>(index) || !Passes(hot, sweep.filter)) return;
            sweep.TakeStart<kNearest, kSkip>(index);
            return;
        }
        if (!(length > 0.0f) || sweep.OnlyStarts<kNearest, kSkip>()) return;
        const Quaternion inverse = Quaternion::Inverse(shape.rotation);
        const float t =
            SweptSphereBoxLocal(inverse * (center - shape.center), inverse * direction, shape.halfExtents, radius);
        if (!(t <= length) || sweep.HitLoses<kNearest, kSkip>(t, index) || !Passes(hot, sweep.filter)) return;
        const Vector3 at = center + direction * t;  // the sphere's centre where it first touches
        const Vector3 point = shape.ClosestPoint(at);
        Vector3 normal = (at - point).normalized();
        if (normal == Vector3::zero) normal = shape.SurfaceNormal(point);
        sweep.TakeHit<kNearest, kSkip>({nullptr, t, point, Facing(normal, direction)}, index);
        return;
    }
    VisitRound<kNearest, kSkip>(sweep, index, hot);
}

template <bool kNearest, bool kSkip>
void ShapeGrid::SweepAnywhere(const Sweep& given) {
    const Vector3 center = given.center;
    const Vector3 direction = given.direction;
    const float maxDistance = given.length;
    const float radius = given.radius;
    float length = maxDistance;
    if (!std::isfinite(maxDistance) || !Inside(center, center + direction * maxDistance, innerLow_, innerHigh_)) {
        const Vector3 pad = Vector3::one * (radius + kTouchSlack);
        length = std::min(maxDistance, LeaveBox(center, direction, reachLow_ - pad, reachHigh_ + pad));
    }
    // A ray that misses everything still starts where it starts.
    if (!std::isfinite(length) || !(length >= 0.0f)) length = 0.0f;
    Vector3 low;
    Vector3 high;
    SegmentBounds(center, center + direction * length, radius + kTouchSlack, low, high);
    Sweep sweep = given;
    sweep.length = length;
    // Each entry comes once per pass, so no stamp check is needed: the proxy, far away in memory, is read
    // only for what passes the shape test.
    Candidates(low, high, [&](std::uint32_t index, const Hot& hot) { SweepVisit<kNearest, kSkip>(sweep, index, hot); });
}

// The sweep's out-of-line parts, for the walks ShapeGridSweepInline.h puts in other sources.
template void ShapeGrid::SweepRoundAhead<true, false>(const Sweep&, std::uint32_t, const Hot&);
template void ShapeGrid::SweepVisit<true, false>(const Sweep&, std::uint32_t, const Hot&);
template void ShapeGrid::SweepAnywhere<true, false>(const Sweep&);

void ShapeGrid::SphereSweep(Vector3 center, float radius, Vector3 direction, float maxDistance, QueryFilter filter,
                            std::uint64_t stamp, std::vector<ColliderProxy*>& starts, std::vector<ProxyHit>& hits) {
    if (entries_.empty() || !hasReach_) return;
    FollowFilters();
    SweepCells<false, false>({*this, center, radius, direction, maxDistance, filter, stamp, &starts, &hits, nullptr});
}

bool ShapeGrid::SphereSweepNearestPast(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                       QueryFilter filter, const Transform* skipA, const Transform* skipB,
                                       ProxyHit& nearest, std::size_t& skipped) {
    skipped = 0;
    nearest.proxy = nullptr;
    if (entries_.empty() || !hasReach_) return false;
    FollowFilters();
    NearestPast found{{nearest}};
    found.ordered = inOrder_;
    found.skipA = skipA;
    found.skipB = skipB;
    SweepCells<true, true>({*this, center, radius, direction, maxDistance, filter, 0, nullptr, nullptr, &found});
    skipped = found.skipped;
    return found.Finish(*this) != nullptr;
}

template <class Sink>
inline void ShapeGrid::OverlapSphereInto(Vector3 center, float radius, bool firstOnly, Sink& sink) {
    const Vector3 reach = Vector3::one * (radius + kTouchSlack);
    const Vector3 low = center - reach;
    const Vector3 high = center + reach;
    // The cells mark their entries in a bit set by slot; reading it back gives each candidate once, in
    // slot order, which is the order they joined in. The shape test reads the hot records alone.
    passed_.clear();
    const BoxTest box(low, high);
    auto touches = [&](std::uint32_t index, const Hot& hot) {
        if (hot.box) {
            const Entry& entry = entries_[index];
            return SphereTouchesShape(center, radius, entry.shape, entry.segmentStart, entry.segmentEnd);
        }
        // A sphere's nearest core point is its centre, as NearestOnSegment finds it.
        const float within = radius + hot.radius + kTouchSlack;
        const Vector3 core = hot.point ? hot.segmentStart : NearestOnSegment(hot.segmentStart, hot.segmentEnd, center);
        return (core - center).sqrMagnitude() <= within * within;
    };
    auto exact = [&](std::uint32_t index, const Hot& hot) {
        if (touches(index, hot)) passed_.push_back(index);
    };
    auto test = [&](std::uint32_t index) {
        const Hot& hot = hot_[index];
        if (box.Meets(hot.low, hot.high)) exact(index, hot);
    };
    const Vector3 from = hasReach_ ? Vector3::Max(low, reachLow_) : low;
    const Vector3 to = hasReach_ ? Vector3::Min(high, reachHigh_) : high;
    const bool outside = hasReach_ && !(from.x <= to.x && from.y <= to.y && from.z <= to.z);
    CellRange range;
    if (!outside && !RangeOf(from, to, range)) {
        for (std::uint32_t index = 0; index < entries_.size(); ++index) test(index);
    } else if (!outside && oversize_.empty() && CellsIn(range) <= kFewCells) {
        // A few cells: the walk's stamps skip an entry met again (stamped once its bounds meet the
        // sphere's). The buckets' lanes test the bounds, so that an entry's hot record, a line of its
        // own, is read only when they meet. Their few results take the filter as they are met and are
        // then sorted by join order, which is what the slot order gives while the slots are in order.
#if defined(__SSE2__)
        const gridsweep::SpreadBox lanes(_mm_setr_ps(low.x, low.y, low.z, 0.0f),
                                         _mm_setr_ps(high.x, high.y, high.z, 0.0f));
#else
        const gridsweep::LaneBox lanes(low, high);
#endif
        const std::uint64_t pass = ++visit_;
        auto walk = [&](auto&& take) {
            for (int x = range.low[0]; x <= range.high[0]; ++x) {
                for (int y = range.low[1]; y <= range.high[1]; ++y) {
                    for (int z = range.low[2]; z <= range.high[2]; ++z) {
                        WalkBucket(BucketOf(x, y, z), lanes, [&](std::uint32_t index) {
                            Hot& hot = hot_[index];
                            if (hot.seen == pass) return;
                            hot.seen = pass;
                            take(index, hot);
                        });
                    }
                }
            }
        };
        if (!firstOnly) {
            walk([&](std::uint32_t index, const Hot& hot) {
                if (touches(index, hot)) sink.Take(index, hot);
            });
            sink.SortTaken();
            return;
        }
        walk(exact);
        if (passed_.size() > 1) SortFew(passed_.begin(), passed_.end(), std::less<>());
    } else {
        // A few words are read whole; beyond that the walk keeps the span it marked.
        const std::size_t words = (entries_.size() + 63) / 64;
        std::size_t lowest = 0;
        std::size_t highest = words;
        const bool keepSpan = words > kWholeWords;
        if (keepSpan) {
            lowest = words;
            highest = 0;
        }
        auto walk = [&] {
            auto mark = [&](std::uint32_t index) {
                const std::size_t word = index >> 6;
                marks_[word] |= std::uint64_t{1} << (index & 63);
                if (keepSpan) {
                    lowest = std::min(lowest, word);
                    highest = std::max(highest, word + 1);
                }
            };
            for (std::uint32_t index : oversize_) mark(index);
            if (outside) return;
            // Cells farther from the centre than the radius hold nothing that touches the sphere: what
            // touches it has a touching point in a cell it is listed in. The margin covers rounding.
            const float size = cellSize_;
            const float margin = 0.05f * size + 1e-4f * (std::max({std::fabs(center.x), std::fabs(center.y),
                                                                    std::fabs(center.z)}) + radius);
            const float cull = (radius + kTouchSlack + margin) * (radius + kTouchSlack + margin);
            auto gap = [size](int cell, float at) {
                const float d = std::max({0.0f, (static_cast<float>(cell) - 0.5f) * size - at,
                                          at - (static_cast<float>(cell) + 0.5f) * size});
                return d * d;
            };
            for (int x = range.low[0]; x <= range.high[0]; ++x) {
                const float gx = gap(x, center.x);
                if (gx > cull) continue;
                for (int y = range.low[1]; y <= range.high[1]; ++y) {
                    const float gy = gx + gap(y, center.y);
                    if (gy > cull) continue;
                    for (int z = range.low[2]; z <= range.high[2]; ++z) {
                        if (gy + gap(z, center.z) > cull) continue;
                        for (std::uint32_t index : Bucket(x, y, z)) mark(index);
                    }
                }
            }
        };
        walk();
        for (std::size_t word = lowest; word < highest; ++word) {
            std::uint64_t bits = marks_[word];
            if (bits == 0) continue;
            marks_[word] = 0;
            do {
                test(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
                bits &= bits - 1;
            } while (bits != 0);
        }
    }
    // The collider filter then reads the colliders and their objects.
    for (const std::uint32_t index : passed_) {
        if (sink.Take(index, hot_[index]) && firstOnly) return;
    }
    if (!inOrder_) sink.SortTaken();
}

// Keeps the proxies, stamped, in the world's list.
struct ShapeGrid::ProxySink {
    const ShapeGrid& grid;
    const PhysicsWorld& world;
    QueryFilter filter;
    std::uint64_t stamp;
    std::vector<ColliderProxy*>& out;
    std::size_t first = out.size();

    bool Take(std::uint32_t index, const Hot&) {
        ColliderProxy& proxy = *grid.entries_[index].proxy;
        if (!world.Accepts(proxy, filter)) return false;
        proxy.stamp = stamp;
        out.push_back(&proxy);
        return true;
    }
    void SortTaken() {
        SortFew(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
    }
};

// Keeps the colliders, with the join order the entry holds. The filter reads the hot record's copy of
// what Accepts reads: neither the proxies nor the colliders and their objects are read.
struct ShapeGrid::ColliderSink {
    const ShapeGrid& grid;
    QueryFilter filter;
    std::vector<std::pair<std::uint64_t, Collider*>>& found;

    bool Take(std::uint32_t index, const Hot& hot) {
        if (!Passes(hot, filter)) return false;
        const Entry& entry = grid.entries_[index];
        found.emplace_back(entry.order, entry.collider);
        return true;
    }
    void SortTaken() {
        SortFew(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
};

void ShapeGrid::OverlapSphere(const PhysicsWorld& world, Vector3 center, float radius,
                                               QueryFilter filter, std::uint64_t stamp, bool firstOnly,
                                               std::vector<ColliderProxy*>& out) {
    if (live_ == 0) return;
    ProxySink sink{*this, world, filter, stamp, out};
    OverlapSphereInto(center, radius, firstOnly, sink);
}

std::size_t ShapeGrid::OverlapSphereColliders(Vector3 center, float radius, QueryFilter filter,
                                                               std::span<Collider*> results) {
    if (live_ == 0) return 0;
    FollowFilters();
    found_.clear();
    ColliderSink sink{*this, filter, found_};
    OverlapSphereInto(center, radius, false, sink);
    const std::size_t count = std::min(found_.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = found_[i].second;
    return found_.size();
}

}  // namespace engine
