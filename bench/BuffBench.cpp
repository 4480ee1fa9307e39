// One buff step of 500 actors carrying 10 buffs each: six running value buffs (one started by an
// attached buff), a damage and a heal over time, and two attached buffs, one of them cycling a value
// buff back in (which makes the
// cached totals stale, so they are summed again the next frame). The clock advances one 60 Hz frame
// per step, outside the timing.

#include <benchmark/benchmark.h>

#include "BuffBenchScene.h"
#include "CountingNew.h"

namespace {

using buffbench::kActors;
using buffbench::kFrame;
using buffbench::Scene;
using buffbench::TheScene;

void BM_BuffStep500Actors(benchmark::State& state) {
    Scene& scene = TheScene();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.runtime.Step(kFrame);
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        for (Agent* actor : scene.actors) actor->BuffManager()->OnUpdate();
        allocations += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuffStep500Actors)->Unit(benchmark::kMicrosecond);

}  // namespace
