// The game clock that every screen reads each frame (peer: the device's local time, which asks the C
// library for the zone), and that reading it allocates nothing; the player record's full load (peer:
// opening the same store file, which the load cannot beat) and its save.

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

// ---- The player record: a full load and a save (peer: opening the same store file) ----

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/player/UserPrefsX.h"

namespace {

namespace fs = std::filesystem;

// A record as a player months in leaves it: every entry, 200 quests in progress, 60 talents, counters.
const fs::path& RecordFile() {
    static const fs::path file = [] {
        const fs::path folder = fs::temp_directory_path() / ("sc-record-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        engine::PlayerPrefs::Open(folder / "PlayerPrefs.dat");
        UserPrefsX::Reset();
        std::string quests = "{";
        for (int id = 1; id <= 200; ++id) {
            if (id > 1) quests += ",";
            quests += "\"" + std::to_string(id) + "\":{\"Id\":" + std::to_string(id) +
                      ",\"AcceptType\":1,\"QuestsState\":2,\"Progress\":" + std::to_string(id * 3) + "}";
        }
        quests += "}";
        engine::PlayerPrefs::SetString("PPKey_SurvivalQuestsDynamicInfoDic", quests);
        UserData::LoadUserData();
        for (int id = 1; id <= 60; ++id) UserData::TalentLevelDict[id] = id % 7;
        for (int id = 1; id <= 40; ++id) UserData::diamondCostDic["source " + std::to_string(id)] = id * 10;
        for (int type = 100; type < 110; ++type) {
            for (int id = -1; id < 20; ++id) {
                SurvivalQuestsManager::GameStats[static_cast<SurvivalCompleteType>(type)][id] = id * 11;
            }
        }
        UserData::SaveUserData();
        return engine::PlayerPrefs::File();
    }();
    return file;
}

void BM_LoadUserData(benchmark::State& state) {
    engine::PlayerPrefs::Open(RecordFile());
    for (auto _ : state) {
        // A new start: the mirror is empty, every entry comes from the store.
        UserPrefsX::Reset();
        UserData::LoadUserData();
    }
    state.counters["fileKB"] = static_cast<double>(fs::file_size(RecordFile())) / 1024.0;
}
BENCHMARK(BM_LoadUserData)->Unit(benchmark::kMicrosecond);

void BM_OpenStorePeer(benchmark::State& state) {
    RecordFile();
    for (auto _ : state) engine::PlayerPrefs::Open(RecordFile());
}
BENCHMARK(BM_OpenStorePeer)->Unit(benchmark::kMicrosecond);

void BM_SaveUserData(benchmark::State& state) {
    engine::PlayerPrefs::Open(RecordFile());
    UserData::LoadUserData();
    for (auto _ : state) UserData::SaveUserData();
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

}  // namespace
