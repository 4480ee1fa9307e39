// Raising events and writing the buffer texts, the per-frame paths of the battle panels.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "game/core/EventController.h"
#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"

namespace {

// A minimal listener: its handlers do almost nothing, so the measured time is mostly the dispatch
// itself.
struct Panel {
    float progress = 0;
    void OnReload(int, float value) { progress += value; }
    void OnLevelUp() { progress += 1; }
};

// Each raise reaches four listeners, and each adds 0.5 to its own progress.
void BM_GameEventRaiseTwoArguments(benchmark::State& state) {
    Panel panels[4];
    for (Panel& panel : panels) GameEventManager::AddEventListener(GameEvents::UpdateReload, &panel, &Panel::OnReload);
    for (auto _ : state) GameEventManager::TriggerEvent(GameEvents::UpdateReload, 1, 0.5f);
    benchmark::DoNotOptimize(panels[0].progress);
    // The panels live on this stack frame while the manager's listeners are global, so they must
    // be removed before returning or a later raise would call into dead objects.
    for (Panel& panel : panels) GameEventManager::RemoveAllEventListeners(&panel);
}
BENCHMARK(BM_GameEventRaiseTwoArguments);

void BM_StringEventRaise(benchmark::State& state) {
    EventController<std::string> events;
    Panel panel;
    // Built once outside the loop, so the timing covers the lookup by string and the call, not
    // making the string.
    const std::string name = "EventRefreshEquipmentDetailRedDots";
    events.AddEventListener(name, MakeEventHandler(&panel, &Panel::OnLevelUp), false);
    for (auto _ : state) events.TriggerEvent(name);
    benchmark::DoNotOptimize(panel.progress);
}
BENCHMARK(BM_StringEventRaise);

void BM_UnitNumberNoAlloc(benchmark::State& state) {
    std::array<char, MathUtils::UnitBufferSize> buffer{};
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtils::GetSpecialUnitNumberNoAlloc(value, buffer, 4));
        // Each call gets a new number, 1234567 then 1234568 and so on, written into the same stack
        // buffer.
        value += 1.0;
    }
}
BENCHMARK(BM_UnitNumberNoAlloc);

void BM_ClockNoAlloc(benchmark::State& state) {
    std::array<char, 8> buffer{};
    // 3,725 seconds is 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds are all
    // non-zero from the first call.
    double seconds = 3725.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathUtils::SecondToHMSNoAlloc(seconds, buffer));
        seconds += 1.0;
    }
}
BENCHMARK(BM_ClockNoAlloc);

}  // namespace
