// The per-frame shape of the job path: one parallel-for over 5,000 records in batches of 64,
// scheduled and waited for at once, against the same loop run inline on the caller.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"

namespace {

struct Animate : engine::IJobParallelFor<Animate> {
    engine::NativeArray<float> spawn;
    engine::NativeArray<float> scale;
    float now = 0.5f;
    void Execute(int i) {
        const float t = now - spawn[i];
        scale[i] = t < 0.25f ? 1.0f + 1.2f * t : 1.0f - 0.5f * std::fmax(0.0f, t - 0.75f) * 4.0f;
    }
};

void Run(benchmark::State& state, bool runInline) {
    constexpr int kRecords = 5000;
    engine::JobSystem::SetInlineMode(runInline);
    Animate job;
    job.spawn = engine::NativeArray<float>(kRecords, engine::Allocator::Persistent);
    job.scale = engine::NativeArray<float>(kRecords, engine::Allocator::Persistent);
    for (int i = 0; i < kRecords; ++i) job.spawn[i] = static_cast<float>(i % 100) / 100.0f;
    for (auto _ : state) {
        job.Schedule(kRecords, 64).Complete();
        benchmark::DoNotOptimize(job.scale[kRecords - 1]);
    }
    job.spawn.Dispose();
    job.scale.Dispose();
    engine::JobSystem::SetInlineMode(false);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ParallelFor5000Pool(benchmark::State& state) { Run(state, false); }
void BM_ParallelFor5000Inline(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_ParallelFor5000Pool);
BENCHMARK(BM_ParallelFor5000Inline);
