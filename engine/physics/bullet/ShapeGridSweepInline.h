#pragma once
// Engine internal: the sphere sweep's walk over the cells and its exact test of spheres and capsules,
// in the header, so that the compiler may inline the nearest-only cast of every flying bullet from its
// entry point down to the buckets. ShapeGrid.cpp keeps the rarer parts (boxes, the longer walks, the
// hits ahead). Included at the end of PhysicsWorld.h, whose types it reads.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/physics/PassesOver.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/ShapeGrid.h"

namespace engine {
namespace gridsweep {

// Cell numbers stay far from int overflow; anything beyond goes to the every-query list.
constexpr float kFarthestCell = 1e8f;

inline Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    Vector3 ab = b - a;
    float lengthSq = ab.sqrMagnitude();
    float t = lengthSq > 0.0f ? std::clamp(Vector3::Dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

template <class Cell>
inline void ForCells(const std::array<int, 3>& low, const std::array<int, 3>& high, Cell&& cell) {
    for (int x = low[0]; x <= high[0]; ++x) {
        for (int y = low[1]; y <= high[1]; ++y) {
            for (int z = low[2]; z <= high[2]; ++z) cell(x, y, z);
        }
    }
}

#if defined(__SSE2__)
// Truncate and step down where the truncation went up: the scalar FloorToInt on four lanes.
inline __m128i FloorToInt4(__m128 v) {
    const __m128i truncated = _mm_cvttps_epi32(v);
    // All ones (minus one) where the truncation went up.
    return _mm_add_epi32(truncated, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), v)));
}
#endif

// A query's bounds as the bucket walks compare them: on processors with four-lane floats, whole and,
// once a walk first meets a bucket of more than two listings, with each axis spread over every lane.
struct LaneBox {
    LaneBox(Vector3 low_, Vector3 high_) : low(low_), high(high_) {}
#if defined(__SSE2__)
    // From lanes holding x, y, z (the fourth unread).
    LaneBox(__m128 low_, __m128 high_) : low4(low_), high4(high_) {}
    void Spread() const {
        if (spread) return;
        lowX = _mm_shuffle_ps(low4, low4, 0x00);
        lowY = _mm_shuffle_ps(low4, low4, 0x55);
        lowZ = _mm_shuffle_ps(low4, low4, 0xAA);
        highX = _mm_shuffle_ps(high4, high4, 0x00);
        highY = _mm_shuffle_ps(high4, high4, 0x55);
        highZ = _mm_shuffle_ps(high4, high4, 0xAA);
        spread = true;
    }
    __m128 low4 = _mm_setzero_ps();
    __m128 high4 = _mm_setzero_ps();
    // Written by the first Spread, before anything reads them: most walks never spread.
    mutable __m128 lowX;
    mutable __m128 lowY;
    mutable __m128 lowZ;
    mutable __m128 highX;
    mutable __m128 highY;
    mutable __m128 highZ;
    mutable bool spread = false;
#endif
    Vector3 low;
    Vector3 high;
};

#if defined(__SSE2__)
// A LaneBox spread from the start, for walks over several cells: the lanes stay in registers, with no
// flag asked at every bucket.
struct SpreadBox {
    SpreadBox(__m128 low_, __m128 high_)
        : low4(low_),
          high4(high_),
          lowX(_mm_shuffle_ps(low_, low_, 0x00)),
          lowY(_mm_shuffle_ps(low_, low_, 0x55)),
          lowZ(_mm_shuffle_ps(low_, low_, 0xAA)),
          highX(_mm_shuffle_ps(high_, high_, 0x00)),
          highY(_mm_shuffle_ps(high_, high_, 0x55)),
          highZ(_mm_shuffle_ps(high_, high_, 0xAA)) {}
    void Spread() const {}
    __m128 low4;
    __m128 high4;
    __m128 lowX;
    __m128 lowY;
    __m128 lowZ;
    __m128 highX;
    __m128 highY;
    __m128 highZ;
};
#endif

}  // namespace gridsweep

inline std::size_t ShapeGrid::BucketOf(int x, int y, int z) const {
    const unsigned hash = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                          static_cast<unsigned>(z) * 83492791u;
    return hash & (kBuckets - 1);
}

template <class Query, class Take>
inline void ShapeGrid::WalkBucket(std::size_t bucket, const Query& query, Take&& take) {
#if defined(__SSE2__)
    // The comparisons of BoxTest (query low <= entry high, query high >= entry low): a lone listing
    // against its record, more four listings at once (the lanes past the end fail them).
    const BucketLanes& lanes = bucketLanes_[bucket];
    if (lanes.count <= 1) {
        if (lanes.count == 0) return;
        const Hot& hot = hot_[lanes.first];
        const __m128 both = _mm_and_ps(_mm_cmple_ps(query.low4, _mm_loadu_ps(&hot.high.x)),
                                       _mm_cmpge_ps(query.high4, _mm_loadu_ps(&hot.low.x)));
        if ((_mm_movemask_ps(both) & 7) == 7) take(lanes.first);
        return;
    }
    const BoundsBlock* block = lanes.blocks.get();
    const BoundsBlock* const end = block + (lanes.count + 3) / 4;
    query.Spread();
    auto walk = [&](auto testHeight) {
        for (; block != end; ++block) {
            const __m128 x = _mm_and_ps(_mm_cmple_ps(query.lowX, _mm_load_ps(block->highX)),
                                        _mm_cmpge_ps(query.highX, _mm_load_ps(block->lowX)));
            const __m128 z = _mm_and_ps(_mm_cmple_ps(query.lowZ, _mm_load_ps(block->highZ)),
                                        _mm_cmpge_ps(query.highZ, _mm_load_ps(block->lowZ)));
            __m128 meets = _mm_and_ps(x, z);
            if constexpr (decltype(testHeight)::value) {
                meets = _mm_and_ps(meets, _mm_and_ps(_mm_cmple_ps(query.lowY, _mm_load_ps(block->highY)),
                                                     _mm_cmpge_ps(query.highY, _mm_load_ps(block->lowY))));
            }
            unsigned bits = static_cast<unsigned>(_mm_movemask_ps(meets));
            while (bits != 0) {
                const unsigned lane = static_cast<unsigned>(__builtin_ctz(bits));
                bits &= bits - 1;
                take(block->index[lane]);
            }
        }
    };
    // Actors stand on one level: most sweeps span every listing's height (lanes past the end fail on
    // the other axes all the same).
    const HeightSpan& span = lanes.heights;
    if (_mm_cvtss_f32(query.lowY) <= span.lowestHigh && _mm_cvtss_f32(query.highY) >= span.highestLow) {
        walk(std::false_type{});
    } else {
        walk(std::true_type{});
    }
#else
    for (std::uint32_t index : buckets_[bucket]) {
        const Hot& hot = hot_[index];
        if (engine::Meets(query.low, query.high, hot.low, hot.high)) take(index);
    }
#endif
}

// The nearest of a sweep's results in the world's order: what it starts in, by join order, ahead of
// what it meets on its way, by distance and then join order.
struct ShapeGrid::Nearest {
    ProxyHit& best;  // the caller's; its proxy is filled in from `at` once the walk is done
    bool found = false;
    bool start = false;  // best is one the sweep starts in
    // While the slots hold their colliders in join order, the slot of a best one it starts in: any
    // later slot joined later and loses, so the walk passes over it without its test.
    bool ordered = false;
    std::uint32_t after = ~std::uint32_t{0};
    std::uint32_t at = 0;  // best's slot
    // Whether the slot's collider joined after best's; in order, the slots tell without the entries.
    bool Later(const ShapeGrid& grid, std::uint32_t index) const {
        return ordered ? at < index : grid.entries_[at].order < grid.entries_[index].order;
    }
    // Whether a start in, or a hit at `distance` on, the slot would lose to the best so far: asked
    // ahead of the collider filter and the touch point, which only a winner needs, so what is taken
    // below has already won.
    bool StartLoses(const ShapeGrid& grid, std::uint32_t index) const { return start && Later(grid, index); }
    bool HitLoses(const ShapeGrid& grid, float distance, std::uint32_t index) const {
        return start || (found && (best.distance < distance || (best.distance == distance && Later(grid, index))));
    }
    void TakeStart(std::uint32_t index, Vector3 direction) {
        best = {nullptr, 0.0f, Vector3::zero, -direction};
        found = true;
        start = true;
        at = index;
        if (ordered) after = index;
    }
    void TakeHit(const ProxyHit& hit, std::uint32_t index) {
        best = hit;
        found = true;
        at = index;
    }
    // The winner's collider (null if none), read from its entry rather than through its proxy; puts
    // the winner's proxy into the caller's record (which is without one until then).
    Collider* Finish(const ShapeGrid& grid) {
        if (!found) return nullptr;
        const Entry& entry = grid.entries_[at];
        best.proxy = entry.proxy;
        return entry.collider;
    }
};

// The nearest of a sweep that passes over some colliders (PassesOver's): only those that would have
// won are asked, and counted.
struct ShapeGrid::NearestPast : Nearest {
    const Transform* skipA = nullptr;
    const Transform* skipB = nullptr;
    std::size_t skipped = 0;
    bool Skips(const ColliderProxy& proxy) {
        const bool skip = PassesOver(proxy.collider->transform(), skipA, skipB);
        skipped += skip;
        return skip;
    }
};

// PhysicsWorld::Accepts from the hot record's filter fields.
inline bool ShapeGrid::Passes(const Hot& hot, QueryFilter filter) {
    if (hot.layer < 0 || ((static_cast<unsigned>(filter.layerMask) >> hot.layer) & 1u) == 0) return false;
    return filter.hitTriggers || !hot.trigger;
}

struct ShapeGrid::Sweep {
    ShapeGrid& grid;
    // SweepCells reads each of these vectors with the float behind it as four lanes.
    Vector3 center;
    float radius;
    Vector3 direction;
    float length;
    QueryFilter filter;
    std::uint64_t stamp;
    // Where the results go: both lists, or only the nearest.
    std::vector<ColliderProxy*>* starts;
    std::vector<ProxyHit>* hits;
    Nearest* nearest;

    template <bool kNearest, bool kSkip>
    void TakeStart(std::uint32_t index) const {
        if constexpr (kSkip) {
            if (static_cast<NearestPast*>(nearest)->Skips(*grid.entries_[index].proxy)) return;
        }
        if constexpr (kNearest) {
            nearest->TakeStart(index, direction);
            return;
        }
        ColliderProxy& proxy = *grid.entries_[index].proxy;
        proxy.stamp = stamp;
        starts->push_back(&proxy);
    }
    // The hit's proxy is the slot's: the nearest fills it in at the end.
    template <bool kNearest, bool kSkip>
    void TakeHit(ProxyHit hit, std::uint32_t index) const {
        if constexpr (kSkip) {
            if (static_cast<NearestPast*>(nearest)->Skips(*grid.entries_[index].proxy)) return;
        }
        if constexpr (kNearest) {
            nearest->TakeHit(hit, index);
        } else {
            hit.proxy = grid.entries_[index].proxy;
            hits->push_back(hit);
        }
    }
    template <bool kNearest, bool kSkip>
    bool StartLoses(std::uint32_t index) const {
        if constexpr (kNearest) {
            return nearest->StartLoses(grid, index);
        } else {
            return false;
        }
    }
    template <bool kNearest, bool kSkip>
    bool HitLoses(float distance, std::uint32_t index) const {
        if constexpr (kNearest) {
            return nearest->HitLoses(grid, distance, index);
        } else {
            return false;
        }
    }
    // A slot that loses whatever its test finds (Nearest::after).
    template <bool kNearest, bool kSkip>
    bool Passed(std::uint32_t index) const {
        if constexpr (kNearest) {
            return index > nearest->after;
        } else {
            return false;
        }
    }
    // Once the nearest is one it starts in, only others it starts in can come before it.
    template <bool kNearest, bool kSkip>
    bool OnlyStarts() const {
        if constexpr (kNearest) {
            return nearest->start;
        } else {
            return false;
        }
    }
};

// Spheres and capsules are tested from their hot records; a sphere's core is its centre, where
// NearestOnSegment puts it and RayCapsule's two caps coincide.
template <bool kNearest, bool kSkip>
inline void ShapeGrid::VisitRound(const Sweep& sweep, std::uint32_t index, const Hot& hot) {
    const Vector3 center = sweep.center;
    const float within = sweep.radius + hot.radius + kTouchSlack;
    const Vector3 core =
        hot.point ? hot.segmentStart : gridsweep::NearestOnSegment(hot.segmentStart, hot.segmentEnd, center);
    if ((core - center).sqrMagnitude() <= within * within) {
        if (sweep.StartLoses<kNearest, kSkip>(index) || !Passes(hot, sweep.filter)) return;
        sweep.TakeStart<kNearest, kSkip>(index);
        return;
    }
    if (!(sweep.length > 0.0f) || sweep.OnlyStarts<kNearest, kSkip>()) return;
    SweepRoundAhead<kNearest, kSkip>(sweep, index, hot);
}

template <bool kNearest, bool kSkip>
inline void ShapeGrid::SweepCells(const Sweep& sweep) {
#if defined(__SSE2__)
    const float maxDistance = sweep.length;
    // Most sweeps are short, well within what the grid holds, and in one cell or a few: the general
    // walk's steps on the three axes at once, with its very operations (so the same cells, candidates
    // and exact tests). The fourth lanes are never read. Each reach box is followed by other members,
    // so a four-lane load of one stays within the grid.
    // A length without an end puts an end outside the inner box below.
    if (!oversize_.empty() || !(maxDistance >= 0.0f)) {
        SweepAnywhere<kNearest, kSkip>(sweep);
        return;
    }
    // Each read whole from the record, where the radius follows the centre and the length the direction.
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "a vector and the float behind it fill four lanes");
    const __m128 from = _mm_loadu_ps(&sweep.center.x);
    const __m128 to = _mm_add_ps(from, _mm_mul_ps(_mm_loadu_ps(&sweep.direction.x), _mm_set1_ps(maxDistance)));
    const __m128 innerLow = _mm_loadu_ps(&innerLow_.x);
    const __m128 innerHigh = _mm_loadu_ps(&innerHigh_.x);
    const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(from, innerLow), _mm_cmple_ps(from, innerHigh)),
                                     _mm_and_ps(_mm_cmpge_ps(to, innerLow), _mm_cmple_ps(to, innerHigh)));
    if ((_mm_movemask_ps(inside) & 7) != 7) {
        SweepAnywhere<kNearest, kSkip>(sweep);
        return;
    }
    const __m128 pad = _mm_set1_ps(sweep.radius + kTouchSlack);
    const __m128 low = _mm_sub_ps(_mm_min_ps(from, to), pad);
    const __m128 high = _mm_add_ps(_mm_max_ps(from, to), pad);
    const __m128 clampedLow = _mm_max_ps(low, _mm_loadu_ps(&reachLow_.x));
    const __m128 clampedHigh = _mm_min_ps(high, _mm_loadu_ps(&reachHigh_.x));
    // Every entry in cells lies within the reach.
    if ((_mm_movemask_ps(_mm_cmple_ps(clampedLow, clampedHigh)) & 7) != 7) return;
    // Both within the reach, whose cells lie well inside the far ones while it has an inner box, and in
    // order: the cell numbers need no test of their own.
    const __m128 scale = _mm_set1_ps(inverseCell_);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 scaledLow = _mm_add_ps(_mm_mul_ps(clampedLow, scale), half);
    const __m128 scaledHigh = _mm_add_ps(_mm_mul_ps(clampedHigh, scale), half);
    const __m128i lowCells = gridsweep::FloorToInt4(scaledLow);
    const __m128i highCells = gridsweep::FloorToInt4(scaledHigh);
    const gridsweep::LaneBox lanes(low, high);
    const int x = _mm_cvtsi128_si32(lowCells);
    const int y = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowCells, 0x55));
    const int z = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowCells, 0xAA));
    const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lowCells, highCells))) & 7;
    if (same == 7 && !doubled_) {
        // One cell, whose bucket lists each entry once: no marks needed.
        WalkBucket(BucketOf(x, y, z), lanes, [&](std::uint32_t index) {
            if (sweep.Passed<kNearest, kSkip>(index)) return;
            const Hot& hot = hot_[index];
            if (hot.box) {
                SweepVisit<kNearest, kSkip>(sweep, index, hot);
            } else {
                VisitRound<kNearest, kSkip>(sweep, index, hot);
            }
        });
        return;
    }
    SweepFewCells<kNearest, kSkip>(sweep, low, high, lowCells, highCells);
#else
    SweepAnywhere<kNearest, kSkip>(sweep);
#endif
}

#if defined(__SSE2__)
template <bool kNearest, bool kSkip>
void ShapeGrid::SweepFewCells(const Sweep& sweep, __m128 low, __m128 high, __m128i lowCells, __m128i highCells) {
    const int x = _mm_cvtsi128_si32(lowCells);
    const int y = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowCells, 0x55));
    const int z = _mm_cvtsi128_si32(_mm_shuffle_epi32(lowCells, 0xAA));
    const int toX = _mm_cvtsi128_si32(highCells);
    const int toY = _mm_cvtsi128_si32(_mm_shuffle_epi32(highCells, 0x55));
    const int toZ = _mm_cvtsi128_si32(_mm_shuffle_epi32(highCells, 0xAA));
    // Most sweeps over several cells cross into one neighbour: their two buckets without the size test
    // or the nested walk, in ForCells order all the same.
    std::array<std::size_t, kMostCellsPerQuery> cellBuckets;
    std::size_t cellCount = 0;
    if ((toX - x) + (toY - y) + (toZ - z) == 1) {
        cellBuckets[0] = BucketOf(x, y, z);
        cellBuckets[1] = BucketOf(toX, toY, toZ);
        cellCount = 2;
    } else {
        const long long across = static_cast<long long>(toX - x + 1) * static_cast<long long>(toY - y + 1);
        if (across > kMostCellsPerQuery || across * static_cast<long long>(toZ - z + 1) > kMostCellsPerQuery) {
            SweepAnywhere<kNearest, kSkip>(sweep);
            return;
        }
        gridsweep::ForCells({x, y, z}, {toX, toY, toZ}, [&](int cellX, int cellY, int cellZ) {
            cellBuckets[cellCount++] = BucketOf(cellX, cellY, cellZ);
        });
    }
    // A few cells: the walk's stamps skip an entry met again, stamped only once its bounds meet the
    // sweep's (most in crowded cells do not). The nearest alone comes out the same from an entry met
    // twice, and needs none.
    const gridsweep::SpreadBox spread(low, high);
    const bool marked = !kNearest || kSkip;
    const std::uint64_t pass = marked ? ++visit_ : 0;
    for (std::size_t at = 0; at < cellCount; ++at) {
        WalkBucket(cellBuckets[at], spread, [&](std::uint32_t index) {
            if (sweep.Passed<kNearest, kSkip>(index)) return;
            Hot& hot = hot_[index];
            if (marked) {
                if (hot.seen == pass) return;
                hot.seen = pass;
            }
            if (hot.box) {
                SweepVisit<kNearest, kSkip>(sweep, index, hot);
            } else {
                VisitRound<kNearest, kSkip>(sweep, index, hot);
            }
        });
    }
}
#endif

inline void ShapeGrid::FollowFilters() {
    const std::uint64_t changes =
        Object::DestroyedMarkCount() + GameObject::LayerChangeCount() + TriggerFlag::ChangeCount();
    if (changes != filtersAsOf_) KeepFilters(changes);
}

inline Collider* ShapeGrid::SphereSweepNearest(Vector3 center, float radius, Vector3 direction, float maxDistance,
                                                QueryFilter filter, ProxyHit& nearest) {
    if (entries_.empty() || !hasReach_) return nullptr;
    FollowFilters();
    // Taken straight into the caller's record.
    nearest.proxy = nullptr;
    Nearest found{nearest};
    found.ordered = inOrder_;
    SweepCells<true, false>({*this, center, radius, direction, maxDistance, filter, 0, nullptr, nullptr, &found});
    return found.Finish(*this);
}

}  // namespace engine
