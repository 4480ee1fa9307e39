// One frame of the damage numbers with the table full: 5,000 live characters expired, animated by
// the parallel job on the worker pool, and drawn in batches of 1023.

#include <benchmark/benchmark.h>

#include <memory>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Graphics.h"
#include "game/core/DamageNumbers.h"

namespace {

// Times a runtime step plus a rendered frame while the character table is kept full. Fill spawns
// numbers until CharacterCount reaches the maximum, once before the warm-up and again, with the
// clock paused, whenever some have expired. The allocation counter is read after any refill, so
// only the step and the render count towards allocs_per_frame.
void Fill(DamageNumbers& numbers) {
    while (numbers.CharacterCount() < DamageNumbers::MAX_CHARACTERS) {
        numbers.SpawnDamageNumber(engine::Vector3(0, 0, 15), 12345);
    }
}

void BM_DamageNumbersFrame5000(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    auto* numbers = engine::GameObject::Create("DamageNumbers")->AddComponent<DamageNumbers>();
    numbers->materialJobs = std::make_shared<engine::Material>("digits");
    numbers->materialJobs->enableInstancing = true;
    numbers->digitTexture = engine::Sprite::Make("Fonts/digits", engine::Rect(0, 0, 600, 40));
    runtime.Step(1.0f / 60.0f);
    numbers->StartUpdate();
    Fill(*numbers);
    for (int i = 0; i < 3; ++i) {  // warm-up: the draw records reach their size
        runtime.Step(1.0f / 60.0f);
        engine::Graphics::RenderFrame();
    }

    long long made = 0;
    for (auto _ : state) {
        if (numbers->CharacterCount() < DamageNumbers::MAX_CHARACTERS) {
            state.PauseTiming();
            Fill(*numbers);
            state.ResumeTiming();
        }
        const long long before = benchalloc::allocations.load();
        // A timed step is a tenth of a warm-up step, so the numbers age slowly and refills are
        // needed less often: 60 iterations pass only 0.1 s of game time.
        runtime.Step(1.0f / 600.0f);
        engine::Graphics::RenderFrame();
        made += benchalloc::allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["characters"] = DamageNumbers::MAX_CHARACTERS;
    // Drops the draw records left by the rendered frames, so they do not carry over into a later
    // run.
    engine::Graphics::ClearRecords();
}
BENCHMARK(BM_DamageNumbersFrame5000)->Unit(benchmark::kMicrosecond);

}  // namespace
