// The main menu's top bar with its energy countdown running: one frame of the bar (the countdown read
// and its label kept up to date) against the same runtime's frame without the bar. The label is
// written only when its second changes; a frame allocates nothing.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/StaticsRegistry.h"
#include "game/meta/EnergySystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/bars/MainUITopBar.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / "topbar-bench-persistent";
    return options;
}

// Energy below the cap with the countdown far from its end.
void CountingPlayer() {
    UserData::userCurrencies.emplace();
    UserData::userCurrencies->Energy = 10;
    EnergySystem::RunningTimer = 3000;
}

// The countdown advanced by one frame, wrapped before it would run out.
void Advance() {
    EnergySystem::RunningTimer -= kFrame;
    if (EnergySystem::RunningTimer < 1) EnergySystem::RunningTimer = 3000;
}

void BM_TopBarFrame(benchmark::State& state) {
    StaticsRegistry::ResetAll();
    engine::Runtime runtime(Options());
    CountingPlayer();
    engine::GameObject* root = engine::ui::LayoutBuilder::BuildScreen("MainUITopBar").root;
    MainUITopBar* bar = root->AddComponent<MainUITopBar>();
    for (int i = 0; i < 120; ++i) {
        Advance();
        runtime.Step(kFrame);
    }
    const int writes = bar->TimerTextWrites;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        Advance();
        runtime.Step(kFrame);
    }
    const long long made = benchalloc::allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
    state.counters["text_writes_per_second"] = static_cast<double>(bar->TimerTextWrites - writes) / (frames * kFrame);
    engine::Object::Destroy(root);
    runtime.Step(kFrame);
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_TopBarFrame)->Unit(benchmark::kMicrosecond);

// The peer: the same runtime and countdown without the bar.
void BM_RuntimeFrameWithoutTopBar(benchmark::State& state) {
    StaticsRegistry::ResetAll();
    engine::Runtime runtime(Options());
    CountingPlayer();
    for (int i = 0; i < 120; ++i) {
        Advance();
        runtime.Step(kFrame);
    }
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        Advance();
        runtime.Step(kFrame);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_RuntimeFrameWithoutTopBar)->Unit(benchmark::kMicrosecond);

}  // namespace
