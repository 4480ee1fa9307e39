// The game clock that every screen reads each frame (peer: the device's local time, which asks the C
// library for the zone), and that reading it allocates nothing.

#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "game/core/DateTime.h"
#include "game/player/UserData.h"

namespace {

void BM_GameClockNow(benchmark::State& state) {
    UserData::SetNow(DateTime(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local));
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(UserData::Now());
    state.counters["allocs"] = static_cast<double>(benchalloc::allocations.load() - before);
}
BENCHMARK(BM_GameClockNow);

void BM_GameClockToday(benchmark::State& state) {
    UserData::SetNow(DateTime(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local));
    for (auto _ : state) benchmark::DoNotOptimize(UserData::Today());
}
BENCHMARK(BM_GameClockToday);

void BM_DeviceLocalNowPeer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DateTime::Now());
}
BENCHMARK(BM_DeviceLocalNowPeer);

}  // namespace
