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
#include "game/player/UserData.h"

namespace {

namespace fs = std::filesystem;

std::string LoginReply() {
    std::string quests;
    for (int i = 0; i < 600; ++i) {
        if (!quests.empty()) quests += ',';
        quests += "\"" + std::to_string(1000 + i) + R"(":{"Id":)" + std::to_string(1000 + i) +
                  R"(,"AcceptType":"Daily","QuestsState":1,"Progress":)" + std::to_string(i) + "}";
    }
    std::string equips;
    for (int i = 1; i <= 300; ++i) {
        if (!equips.empty()) equips += ',';
        equips += "\"" + std::to_string(i) + R"(":{"Id":)" + std::to_string(i) + R"(,"EquipId":)" +
                  std::to_string(3000 + i) + R"(,"Quality":2,"Level":7,"IsEquiped":false,"EquipedSlot":0})";
    }
    std::string purchases;
    for (int i = 0; i < 200; ++i) {
        if (!purchases.empty()) purchases += ',';
        purchases += R"({"productId":"qx_diamond_)" + std::to_string(i % 6) +
                     R"(","amount":600,"currency":"CNY","purchaseTime":"2026-03-01T10:00:00"})";
    }
    std::string props;
    for (int i = 0; i < 150; ++i) {
        if (!props.empty()) props += ',';
        props += "\"" + std::to_string(2000 + i) + R"(":{"PropId":)" + std::to_string(2000 + i) + R"(,"Count":3})";
    }
    return R"({"IsSuccess":true,"Currencies":{"Coin":500,"Diamond":40,"Energy":30},)"
           R"("Stats":{"UserLevel":12,"UserLevelSurplusExp":300,"lastOfflineTime":"2026-03-01T08:00:00"},)"
           R"("ShopData":{"IsBugLowMonthCard":true,"BugLowMonthData":"2026-03-01T00:00:00","PurchaseRecords":[)" +
           purchases + R"(]},"Quests":{"Quests":{"Kill":{)" + quests + R"(}}},"Equips":{"AllEquipDic":{)" + equips +
           R"(},"EquippedDic":{"0":1}},"Activity":{"UserProps":{)" + props +
           R"(}},"Maps":{"OpenBigMapIndex":9,"LevelAliveTimeDic":{"101":300}},"Friends":{"FriendGetEnergyCount":1}})";
}

void BM_LoginReplyParseAndInstall(benchmark::State& state) {
    const std::string text = LoginReply();
    for (auto _ : state) {
        UserData::ReplaceAllBlocks(
            json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply"));
        benchmark::DoNotOptimize(UserData::Coin());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoginReplyParseAndInstall)->Unit(benchmark::kMillisecond);

void BM_LoginReplyBareParse(benchmark::State& state) {
    const std::string text = LoginReply();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoginReplyBareParse)->Unit(benchmark::kMillisecond);

// A runtime whose resources hold the six tables of season one and two server seasons.
engine::Runtime& SeasonRuntime() {
    static std::unique_ptr<engine::Runtime> runtime = [] {
        const fs::path base = fs::temp_directory_path() / ("sc-blocks-bench-" + std::to_string(::getpid()));
        std::string missions = "[";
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
            std::ofstream(base / "resources/Datas/Activity" / (std::string(name) + ".json")) << cells;
        }
        engine::RuntimeOptions options;
        options.resourceRoot = base / "resources";
        options.persistentDataPath = base / "persistent";
        return std::make_unique<engine::Runtime>(options);
    }();
    return *runtime;
}

GameRpcResponse SeasonReply() {
    const std::string text =
        R"({"Activity":{"BattlePass":{"Id":3,"GrowthDataId":"S3Growth","MissionDataId":"S3Mission"},)"
        R"("LastBattlePassData":{"Id":2,"GrowthDataId":"S2Growth","MissionDataId":"S2Mission"}}})";
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "reply"), "reply");
}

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
