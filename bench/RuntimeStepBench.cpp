// One frame of the runtime with many live scripts, and handle resolution over many objects.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"

namespace {

// Measures two per-object costs of the engine: calling a minimal Update on each live script, and
// testing handles to live objects. Each benchmark fills its own Runtime before timing, and reports
// items as iterations times objects, so the rates for 1,000 and 10,000 scripts compare directly.
struct Spinner : engine::MonoBehaviour {
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
};

void BM_StepWithScripts(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    runtime.time().fixedDeltaTime = 1.0f;  // no fixed steps: measure the per-frame dispatch
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithScripts)->Arg(1000)->Arg(10000);

void BM_ResolveRefs(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (int i = 0; i < state.range(0); ++i) refs.emplace_back(engine::GameObject::Create("o"));
    for (auto _ : state) {
        int alive = 0;
        // The bool test is the operation being measured. Nothing is destroyed here, so the count
        // covers live handles only and says nothing about stale ones.
        for (const auto& ref : refs) alive += ref ? 1 : 0;
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResolveRefs)->Arg(10000);

}  // namespace
