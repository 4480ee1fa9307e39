// Loading every configuration table: the shipped sample set, and a generated set of a released game's
// size (about 5 MB of tables) written to a temporary folder at start-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <vector>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "tests/game/data/GameDataReset.h"
#include "tests/game/data/LargeDataSet.h"

namespace {

namespace fs = std::filesystem;

std::int64_t TableBytes(const fs::path& root) {
    std::int64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") bytes += static_cast<std::int64_t>(entry.file_size());
    }
    return bytes;
}

// One folder per run, removed at exit, so that two runs at once do not rewrite each other's tables.
const fs::path& LargeSet() {
    struct Generated {
        fs::path root = datatest::GenerateLargeSet(fs::temp_directory_path() /
                                                   ("data-load-bench-" + std::to_string(::getpid())));
        ~Generated() {
            std::error_code ignored;
            fs::remove_all(root, ignored);
        }
    };
    static const Generated set;
    return set.root;
}

// `timeTeardown`: whether dropping the previous load's tables counts too (the figure kept from the
// first version of this bench), or only InitDatas does.
void Load(benchmark::State& state, const fs::path& root, bool timeTeardown = true) {
    engine::Debug::SetConsoleEnabled(false);
    engine::RuntimeOptions options;
    options.resourceRoot = root;
    options.persistentDataPath = fs::temp_directory_path() / ("data-load-bench-persistent-" + std::to_string(::getpid()));
    engine::Runtime runtime(options);
    long long made = 0;
    for (auto _ : state) {
        if (timeTeardown) {
            ResetGameDataTables();
        } else {
            state.PauseTiming();
            ResetGameDataTables();
            state.ResumeTiming();
        }
        const long long before = benchalloc::allocations.load();
        if (!GameDataManager::InitDatas()) {
            state.SkipWithError(GameDataManager::LoadError->what());
            break;
        }
        made += benchalloc::allocations.load() - before;
        benchmark::DoNotOptimize(GameDataManager::NormalEquipInfoDict.has_value());
    }
    ResetGameDataTables();
    const std::int64_t bytes = TableBytes(root);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["table_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["allocs_per_load"] = static_cast<double>(made) / static_cast<double>(std::max<long long>(1, state.iterations()));
}

// The peer: simdjson's own parse of the same table bytes, already in memory.
void ParseOnly(benchmark::State& state, const fs::path& root) {
    std::vector<simdjson::padded_string> texts;
    std::int64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Datas")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        texts.push_back(simdjson::padded_string::load(entry.path().string()).value());
        bytes += static_cast<std::int64_t>(texts.back().size());
    }
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const auto& text : texts) {
            simdjson::dom::element root;
            if (parser.parse(text).get(root) != simdjson::SUCCESS) {
                state.SkipWithError("simdjson refused a table");
                return;
            }
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["table_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_LoadSampleSet(benchmark::State& state) { Load(state, fs::path(SC_SOURCE_DIR) / "resources"); }
BENCHMARK(BM_LoadSampleSet)->Unit(benchmark::kMillisecond);

void BM_LoadLargeSet(benchmark::State& state) {
    Load(state, LargeSet());
}
BENCHMARK(BM_LoadLargeSet)->Unit(benchmark::kMillisecond);

// InitDatas alone: the previous load's tables are dropped outside the timed part.
void BM_InitDatasLargeSet(benchmark::State& state) { Load(state, LargeSet(), false); }
BENCHMARK(BM_InitDatasLargeSet)->Unit(benchmark::kMillisecond);

void BM_SimdjsonParseLargeSet(benchmark::State& state) {
    ParseOnly(state, LargeSet());
}
BENCHMARK(BM_SimdjsonParseLargeSet)->Unit(benchmark::kMillisecond);

}  // namespace
