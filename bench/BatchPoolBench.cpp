// The bullets' registry under churn: 5,000 live bullets, and each frame all of them leave in firing
// order while 5,000 new ones register (one leaves, one joins), the bullet pass walks the list once,
// and the frame's end squeezes it. The same frame on the erase-based registry it replaced (a list
// with std::erase and a node map) runs beside it as the baseline.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "CountingNew.h"
#include "game/core/BatchPool.h"

namespace {

constexpr int kBullets = 5000;

struct Round : IBatchItem {
    int id = 0;
    int BatchId() const override { return id; }
    void ForceDespawn() override {}
};

// The registry as it was: removal erases from the list.
template <class T>
struct ErasePool {
    static inline std::vector<T*> list;
    static inline std::unordered_map<int, T*> map;

    static void Register(T* item) {
        const int key = item->BatchId();
        if (map.contains(key)) std::erase(list, item);
        map[key] = item;
        list.push_back(item);
    }
    static void Unregister(T* item) {
        auto found = map.find(item->BatchId());
        if (found == map.end()) return;
        std::erase(list, item);
        map.erase(found);
    }
    static const std::vector<T*>& All() { return list; }
};

// Two generations of bullets: the live one leaves as the other registers, frame after frame.
std::vector<Round>& Rounds() {
    static std::vector<Round> rounds = [] {
        std::vector<Round> made(2 * kBullets);
        for (int i = 0; i < 2 * kBullets; ++i) made[static_cast<std::size_t>(i)].id = i + 1;
        return made;
    }();
    return rounds;
}

template <class Pool, class Squeeze>
void Frame(int& generation, long long& walked, Squeeze squeeze) {
    std::vector<Round>& rounds = Rounds();
    Round* leaving = rounds.data() + (generation % 2) * kBullets;
    Round* joining = rounds.data() + ((generation + 1) % 2) * kBullets;
    for (int i = 0; i < kBullets; ++i) {
        Pool::Unregister(leaving + i);
        Pool::Register(joining + i);
    }
    for (Round* round : Pool::All()) walked += round->id;
    squeeze();
    ++generation;
}

template <class Pool, class Squeeze>
void RunFrames(benchmark::State& state, Squeeze squeeze) {
    int generation = 0;
    long long walked = 0;
    Round* first = Rounds().data();
    for (int i = 0; i < kBullets; ++i) Pool::Register(first + i);
    for (int i = 0; i < 4; ++i) Frame<Pool>(generation, walked, squeeze);  // warm-up: the registry reaches its size

    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        Frame<Pool>(generation, walked, squeeze);
        benchmark::DoNotOptimize(walked);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["bullets"] = kBullets;
}

void BM_BatchPoolChurn5000(benchmark::State& state) {
    RunFrames<BatchPool<Round>>(state, [] { BatchPools::CompactAll(); });
    BatchPool<Round>::Clear();
}
BENCHMARK(BM_BatchPoolChurn5000)->Unit(benchmark::kMicrosecond);

void BM_ErasePoolChurn5000(benchmark::State& state) {
    RunFrames<ErasePool<Round>>(state, [] {});
    ErasePool<Round>::list.clear();
    ErasePool<Round>::map.clear();
}
BENCHMARK(BM_ErasePoolChurn5000)->Unit(benchmark::kMicrosecond);

}  // namespace
