// The UI root with every screen placed from its layout: an idle menu frame (the root's checks each
// frame, the screens inactive) against the runtime's frame with no menu, and the whole root built
// from its layout descriptions against reading those descriptions alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Resources.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/root/UIRootPlacement.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / "menu-bench-persistent";
    return options;
}

void BM_MenuIdleFrame(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameStartup::Start();
    GameMenu* menu = PlaceUIRoot();
    // Past the start and the first date checks. The five-minute analytics event (its texts are made
    // each time) is not part of an idle frame: its clock is held back.
    for (int i = 0; i < 180; ++i) runtime.Step(kFrame);
    UserData::LastSendOnlineEventTime = 1e30f;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) runtime.Step(kFrame);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    engine::Object::Destroy(menu->gameObject());
    runtime.Step(kFrame);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

// The peer: the same runtime's frame without the menu.
void BM_RuntimeFrameWithoutMenu(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameStartup::Start();
    for (int i = 0; i < 180; ++i) runtime.Step(kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) runtime.Step(kFrame);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RuntimeFrameWithoutMenu)->Unit(benchmark::kMicrosecond);

void BM_MenuBuiltWhole(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameStartup::Start();
    for (auto _ : state) {
        GameMenu* menu = PlaceUIRoot();
        benchmark::DoNotOptimize(menu);
        state.PauseTiming();
        engine::Object::Destroy(menu->gameObject());
        runtime.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuBuiltWhole)->Unit(benchmark::kMillisecond);

// The peer: the layout descriptions read from disk and parsed, nothing built.
void BM_MenuLayoutsReadOnly(benchmark::State& state) {
    engine::Runtime runtime(Options());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SC_SOURCE_DIR) / "resources" / "UILayouts"))
        names.push_back("UILayouts/" + entry.path().filename().string());
    for (auto _ : state) {
        std::size_t objects = 0;
        for (const std::string& name : names) {
            const auto text = engine::Resources::LoadText(name);
            if (text) objects += nlohmann::json::parse(*text)["objects"].size();
        }
        benchmark::DoNotOptimize(objects);
    }
    state.counters["layouts"] = static_cast<double>(names.size());
}
BENCHMARK(BM_MenuLayoutsReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace
