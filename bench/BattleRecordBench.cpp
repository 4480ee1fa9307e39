// The battle record's damage intake, which every hit of the hero passes through: a started record
// taking a mixed stream of bullet and buff hits, beside a bare baseline that keeps only a running
// total and largest hit of the same stream in one struct.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "CountingNew.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/GameBattleRecord.h"

namespace {

constexpr int kHits = 1024;

struct Hit {
    double damage;
    int bulletId;
};

// The same stream for both: bullet ids 0, -1 and 100..103, damages that rise and fall.
std::array<Hit, kHits> MakeHits() {
    std::array<Hit, kHits> hits{};
    std::uint32_t seed = 12345;
    for (Hit& hit : hits) {
        seed = seed * 1664525u + 1013904223u;
        hit.damage = static_cast<double>(seed >> 20);
        const int pick = static_cast<int>((seed >> 8) % 6);
        hit.bulletId = pick < 2 ? pick - 1 : 98 + pick;
    }
    return hits;
}

void BM_RecordUpdateDamage(benchmark::State& state) {
    engine::Runtime runtime;
    const auto hits = MakeHits();
    GameBattleRecord record;
    record.Init("bench", false);
    long long made = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        for (const Hit& hit : hits) record.UpdateDamage(hit.damage, hit.bulletId);
        made += benchalloc::allocations.load() - before;
        benchmark::DoNotOptimize(record.TotalDamage);
    }
    state.SetItemsProcessed(state.iterations() * kHits);
    state.counters["allocs_per_hit"] =
        static_cast<double>(made) / static_cast<double>(state.iterations() * kHits);
    state.counters["ns_per_hit"] = benchmark::Counter(static_cast<double>(state.iterations() * kHits),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordUpdateDamage);

// The peer: the least any intake must do, a total and a largest hit.
void BM_BareTotalAndMax(benchmark::State& state) {
    const auto hits = MakeHits();
    struct {
        double total = 0;
        double max = 0;
    } bare;
    for (auto _ : state) {
        for (const Hit& hit : hits) {
            benchmark::DoNotOptimize(hit);
            if (hit.damage > bare.max) bare.max = hit.damage;
            bare.total += hit.damage;
        }
        benchmark::DoNotOptimize(bare.total);
    }
    state.SetItemsProcessed(state.iterations() * kHits);
    state.counters["ns_per_hit"] = benchmark::Counter(static_cast<double>(state.iterations() * kHits),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareTotalAndMax);

}  // namespace
