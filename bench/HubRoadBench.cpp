// The road through the hub: the hub placed from its layouts, settled and started into the sample
// map's battle (the start request answered in process, the scene loaded); a decided battle's way back
// to the rebuilt hub, whose 0.5 s wait runs on the stepped clock; and one idle frame of the settled hub
// against the same runtime's frame without it, with its allocations counted after warm-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "CountingNew.h"
#include "apps/client/PlaySession.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/GameWorld.h"
#include "game/ui/hub/root/GameMenu.h"
#include "tests/support/OfflineGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

client::LaunchOptions Options() {
    client::LaunchOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    return options;
}

engine::RuntimeOptions RuntimeOptions() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    return options;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The offline game with its session; entered through the hub on demand.
struct HubRoad {
    engine::Runtime runtime{RuntimeOptions()};
    engine::LogCapture logs;
    std::optional<sc::test::OfflineGame> game;
    std::optional<client::BattleSession> session;
    HubRoad() {
        game.emplace();
        session.emplace(Options());
    }
    bool Enter() {
        std::string error;
        int code = 0;
        return game->Loaded() && session->Enter(error, code);
    }
    ~HubRoad() {
        session.reset();
        game.reset();
    }
};

void BM_HubToBattle(benchmark::State& state) {
    for (auto _ : state) {
        HubRoad road;
        const auto start = Clock::now();
        const bool entered = road.Enter();
        const double took = Seconds(Clock::now() - start);
        if (!entered || !GameWorld::IsInBattle()) state.SkipWithError("the hub did not start the battle");
        state.SetIterationTime(took);
    }
}
BENCHMARK(BM_HubToBattle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BattleEndToHub(benchmark::State& state) {
    double stepped = 0;
    for (auto _ : state) {
        HubRoad road;
        if (!road.Enter()) {
            state.SkipWithError("the hub did not start the battle");
            break;
        }
        for (int i = 0; i < 30; ++i) road.session->Frame();
        road.session->World()->NeedToLose = true;
        GameMenu* menu = GameMenu::Instance.Get();
        // Until the result screen is closed and the way back begins.
        for (int i = 0; i < 60 * 60 && !menu->IsReturnPending() && !road.session->Ended(); ++i) road.session->Frame();
        const int framesBefore = road.session->Summary().frames;
        const auto start = Clock::now();
        while (!road.session->Ended() && road.session->Summary().frames < framesBefore + 600) road.session->Frame();
        state.SetIterationTime(Seconds(Clock::now() - start));
        stepped = (road.session->Summary().frames - framesBefore) * kFrame;
        if (!road.session->Ended()) state.SkipWithError("the hub was not rebuilt");
    }
    state.counters["stepped_seconds"] = stepped;
}
BENCHMARK(BM_BattleEndToHub)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleHubFrame(benchmark::State& state) {
    HubRoad road;
    if (!road.Enter()) {
        state.SkipWithError("the hub did not start the battle");
        return;
    }
    // Back on the hub: the battle left at once, the hub rebuilt and settled.
    GameMenu::Instance->DoBackToMain();
    for (int i = 0; i < 600; ++i) road.runtime.Step(kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) road.runtime.Step(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleHubFrame)->Unit(benchmark::kMicrosecond);

// The peer: the same runtime's frame with nothing placed.
void BM_RuntimeFrameWithoutHub(benchmark::State& state) {
    engine::Runtime runtime(RuntimeOptions());
    for (int i = 0; i < 120; ++i) runtime.Step(kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RuntimeFrameWithoutHub)->Unit(benchmark::kMicrosecond);

}  // namespace
