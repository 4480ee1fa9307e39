// One frame of the batched update: 2,000 registered objects of 3 classes, both passes.

#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/BatchBehaviourManager.h"

namespace {

template <class Self>
class Busy : public BatchBehaviour {
public:
    float value = 0;
    void OnUpdate() override { value += 1.5f; }
    void OnLateUpdate() override { value *= 0.5f; }

protected:
    void OnEnable() override { Register<Self>(); }
    void OnDisable() override { UnRegister<Self>(); }
};
class Walker : public Busy<Walker> {};
class Turret : public Busy<Turret> {};
class Marker : public Busy<Marker> {};

// The manager lives for the process, so the scene is built once for every run of the benchmark.
engine::Runtime& Battle() {
    static engine::Runtime* runtime = [] {
        auto* made = new engine::Runtime();
        BatchBehaviourManager::Instance()->Reset();
        for (int i = 0; i < 2000; ++i) {
            engine::GameObject* object = engine::GameObject::Create("unit");
            switch (i % 3) {
                case 0: object->AddComponent<Walker>(); break;
                case 1: object->AddComponent<Turret>(); break;
                default: object->AddComponent<Marker>(); break;
            }
        }
        return made;
    }();
    return *runtime;
}

void BM_BatchFrame2000(benchmark::State& state) {
    engine::Runtime& runtime = Battle();
    for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 60.0f);  // warm-up: starts, queues applied

    const long long before = benchalloc::allocations.load();
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_BatchFrame2000);

}  // namespace
