// The server's record blocks: a login reply of about 100 KB parsed and installed whole (peer: the JSON
// library's bare parse of the same text), and an activity block's rebuild over three battle-pass
// seasons, six tables, once they were read (peer: the same rebuild reading all six again).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object/Runtime.h"
#include "game/data/JsonRecordIO.h"
#include "bench/BlocksReply.h"
#include "game/player/UserData.h"
#include "game/player/GameRpcResponse.h"

namespace {

namespace fs = std::filesystem;

// The text is built before the loop, so a pass covers parsing, reading the tree into a
// GameRpcResponse and replacing the blocks. Reading the coins afterwards gives the optimizer a
// result it has to keep.
void BM_LoginReplyParseAndInstall(benchmark::State& state) {
    const std::string text = bench::LoginReply();
    for (auto _ : state) {
        UserData::ReplaceAllBlocks(
            json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply"));
        benchmark::DoNotOptimize(UserData::Coin());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoginReplyParseAndInstall)->Unit(benchmark::kMillisecond);

void BM_LoginReplyBareParse(benchmark::State& state) {
    const std::string text = bench::LoginReply();
    // The parsed tree is a temporary, so freeing it is timed along with the parse.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoginReplyBareParse)->Unit(benchmark::kMillisecond);

// A runtime whose resources hold the six tables of season one and two server seasons.
engine::Runtime& SeasonRuntime() {
    // The lambda runs once, on the first call, and writes the table files before it constructs the
    // runtime whose resource root is their folder. The process id in the folder name keeps two
    // runs at the same time from writing over each other's files.
    static std::unique_ptr<engine::Runtime> runtime = [] {
        const fs::path base = fs::temp_directory_path() / ("sc-blocks-bench-" + std::to_string(::getpid()));
        std::string missions = "[";
        // The brackets around the conditional are needed: without them the record would join the
        // empty string's side, and from the second step on only a comma would be added. As written
        // the text grows as [{"Id":1,"AcceptType":1},{"Id":2,"AcceptType":1} and so on.
        for (int i = 1; i <= 60; ++i) missions += (i > 1 ? "," : "") + std::string(R"({"Id":)") + std::to_string(i) + R"(,"AcceptType":1})";
        missions += "]";
        std::string cells = "[";
        for (int i = 1; i <= 60; ++i) cells += (i > 1 ? "," : "") + std::string(R"({"Level":)") + std::to_string(i) + "}";
        cells += "]";
        for (const char* name : {"BattlePassMission", "S2Mission", "S3Mission"}) {
            fs::create_directories(base / "resources/Datas/Activity");
            std::ofstream(base / "resources/Datas/Activity" / (std::string(name) + ".json")) << missions;
        }
        for (const char* name : {"BattlePassSeasonOne", "S2Growth", "S3Growth"}) {
            // The folder exists from the loop above, and the unnamed stream closes at the end of
            // the statement, so the file is complete before anything reads it.
            std::ofstream(base / "resources/Datas/Activity" / (std::string(name) + ".json")) << cells;
        }
        engine::RuntimeOptions options;
        options.resourceRoot = base / "resources";
        options.persistentDataPath = base / "persistent";
        return std::make_unique<engine::Runtime>(options);
    }();
    return *runtime;
}

// The table names in this reply have to match the files SeasonRuntime writes, such as S3Growth for
// S3Growth.json.
GameRpcResponse SeasonReply() {
    const std::string text =
        R"({"Activity":{"BattlePass":{"Id":3,"GrowthDataId":"S3Growth","MissionDataId":"S3Mission"},)"
        R"("LastBattlePassData":{"Id":2,"GrowthDataId":"S2Growth","MissionDataId":"S2Mission"}}})";
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply");
}

// The runtime is asked for first because its resources hold the tables. One update before the loop
// fills the cache, so the cached run starts warm; the other run clears it inside the timing,
// before each update.
void ActivityRebuild(benchmark::State& state, bool cached) {
    SeasonRuntime();
    const GameRpcResponse reply = SeasonReply();
    UserData::UpdateFromResponse(reply);
    for (auto _ : state) {
        if (!cached) UserBattlePassData::ClearTableCache();
        UserData::UpdateFromResponse(reply);
        benchmark::DoNotOptimize(UserData::GetUserBattlePassData());
    }
}

void BM_ActivityRebuildCached(benchmark::State& state) { ActivityRebuild(state, true); }
BENCHMARK(BM_ActivityRebuildCached)->Unit(benchmark::kMicrosecond);

void BM_ActivityRebuildReadingTables(benchmark::State& state) { ActivityRebuild(state, false); }
BENCHMARK(BM_ActivityRebuildReadingTables)->Unit(benchmark::kMicrosecond);

}  // namespace
