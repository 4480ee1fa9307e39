// The local store: the mirror written as a payload (peer: the JSON library's own dump of the same
// value), a Save of the same entries (peer: the same bytes written without the sync and the rename),
// and a GetInt that must not allocate.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "CountingNew.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/player/UserPrefsX.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    static const fs::path folder = fs::temp_directory_path() / ("sc-store-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// About 200 KB of JSON: counters, rates and object snapshots, as a player record leaves them.
void FillStore() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    engine::PlayerPrefs::Open(BenchFolder() / "PlayerPrefs.dat");
    UserPrefsX::Reset();
    const std::string snapshot =
        R"({"Id":1201,"Level":17,"Exp":3400,"Parts":[1,2,3,4,5,6],"Name":"Sniper \"Mk II\"","Unlocked":true})";
    for (int i = 0; UserPrefsX::ToJson(UserPrefsX::UserStore()).size() < 200 * 1024; ++i) {
        const std::string key = "PPKey_Entry" + std::to_string(i);
        switch (i % 3) {
            case 0: UserPrefsX::SetInt(key, i * 37); break;
            case 1: UserPrefsX::SetFloat(key, static_cast<float>(i) / 7.0f); break;
            default: UserPrefsX::SetString(key, snapshot); break;
        }
    }
}

void BM_MirrorToJson(benchmark::State& state) {
    FillStore();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = UserPrefsX::ToJson(UserPrefsX::UserStore());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_MirrorToJson)->Unit(benchmark::kMillisecond);

void BM_MirrorDumpPeer(benchmark::State& state) {
    FillStore();
    for (auto _ : state) {
        const std::string text = UserPrefsX::UserStore().dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_MirrorDumpPeer)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    FillStore();
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    state.counters["fileKB"] = static_cast<double>(fs::file_size(engine::PlayerPrefs::File())) / 1024.0;
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_PlainWritePeer(benchmark::State& state) {
    FillStore();
    engine::PlayerPrefs::Save();
    std::string bytes(fs::file_size(engine::PlayerPrefs::File()), 'x');
    const fs::path file = BenchFolder() / "plain.dat";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWritePeer)->Unit(benchmark::kMillisecond);

void BM_GetIntNoAlloc(benchmark::State& state) {
    FillStore();
    const std::string key = "PPKey_Entry" + std::to_string(state.range(0));
    UserPrefsX::GetInt(key);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(UserPrefsX::GetInt(key, 3));
    state.counters["allocs"] = static_cast<double>(benchalloc::allocations.load() - before);
}
// A key near the front of the mirror and one near its end.
BENCHMARK(BM_GetIntNoAlloc)->Arg(0)->Arg(2997);

}  // namespace
