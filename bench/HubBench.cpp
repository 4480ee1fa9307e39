// The main hub: every button's visibility and every badge recomputed (what each return to the menu
// and each badge refresh cost), against the badges alone; and a frame of the UI root while a battle
// plays (menu hidden), against the runtime's frame without the root.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/data/GameState.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/hub/MainUI.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/root/UIRootPlacement.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / "hub-bench-persistent";
    return options;
}

// The placed root past its start, with the five-minute analytics clock held back.
GameMenu* PlacedMenu(engine::Runtime& runtime) {
    GameStartup::Start();
    GameMenu* menu = PlaceUIRoot();
    for (int i = 0; i < 120; ++i) runtime.Step(kFrame);
    UserData::LastSendOnlineEventTime = 1e30f;
    return menu;
}

void BM_HubUpdateBtnsAndBadges(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameMenu* menu = PlacedMenu(runtime);
    MainUI* hub = menu->MainUI();
    for (auto _ : state) {
        hub->UpdateBtns();
        hub->UpdateRedDot();
    }
    engine::Object::Destroy(menu->gameObject());
    runtime.Step(kFrame);
}
BENCHMARK(BM_HubUpdateBtnsAndBadges)->Unit(benchmark::kMicrosecond);

// The peer: the badges alone.
void BM_HubBadgesOnly(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameMenu* menu = PlacedMenu(runtime);
    MainUI* hub = menu->MainUI();
    for (auto _ : state) hub->UpdateRedDot();
    engine::Object::Destroy(menu->gameObject());
    runtime.Step(kFrame);
}
BENCHMARK(BM_HubBadgesOnly)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameInBattle(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameMenu* menu = PlacedMenu(runtime);
    // As the battle entry leaves it: the menu hidden, Playing.
    menu->HideAndMoveMainUI();
    menu->state = GameState::Playing;
    for (int i = 0; i < 10; ++i) runtime.Step(kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) runtime.Step(kFrame);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    menu->state = GameState::Ready;
    engine::Object::Destroy(menu->gameObject());
    runtime.Step(kFrame);
}
BENCHMARK(BM_MenuFrameInBattle)->Unit(benchmark::kMicrosecond);

// The peer: the same runtime's frame without the root.
void BM_FrameWithoutMenu(benchmark::State& state) {
    engine::Runtime runtime(Options());
    GameStartup::Start();
    for (int i = 0; i < 130; ++i) runtime.Step(kFrame);
    for (auto _ : state) runtime.Step(kFrame);
}
BENCHMARK(BM_FrameWithoutMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
