// The main-thread dispatcher draining 1,000 queued actions in one frame.

#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "engine/object/Runtime.h"
#include "game/core/MainThreadDispatcher.h"

namespace {

using Game::Utils::MainThreadDispatcher;

// Only the drain is measured: each iteration queues its 1,000 tasks with the timer paused, then
// times a single Step that runs them.
void BM_DispatcherDrain1000(benchmark::State& state) {
    engine::Runtime runtime;
    MainThreadDispatcher::Instance();
    long long sum = 0;
    // Every task captures sum by reference and i by value, so sum has to outlive the drains. One
    // full batch adds 0 + 1 + ... + 999 = 499,500.
    auto queue = [&] {
        for (int i = 0; i < 1000; ++i) MainThreadDispatcher::AddTask([&sum, i] { sum += i; });
    };
    for (int i = 0; i < 3; ++i) {  // warm-up: the lists reach their size
        queue();
        runtime.Step(1.0f / 60.0f);
    }

    long long drained = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queue();
        // Read after queue(), so allocations made while adding tasks stay out of the drained
        // count.
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        runtime.Step(1.0f / 60.0f);
        state.PauseTiming();
        drained += benchalloc::allocations.load() - before;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_frame"] = static_cast<double>(drained) / static_cast<double>(state.iterations());
    state.counters["tasks"] = 1000;
}
BENCHMARK(BM_DispatcherDrain1000);

}  // namespace
