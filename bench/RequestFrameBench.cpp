// The request frame: the reading and merging of a reply of about 100 KB (peer: the JSON library's bare
// parse of the same text), and one whole debounced RPC through the frame against an in-process server
// (peer: the bare call to the same server and the bare parse of its reply).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BlocksReply.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"

namespace {

using sdk::nakama::RpcAnswer;

constexpr const char* kSmallReply = R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5}]"})";

void BM_ReplyMerge(benchmark::State& state) {
    RpcAnswer answer;
    answer.Payload = bench::LoginReply();
    for (auto _ : state) {
        const request_frame::Outcome outcome = request_frame::Receive(answer);
        benchmark::DoNotOptimize(outcome.response->IsSuccess);
    }
    state.counters["bytes"] = static_cast<double>(answer.Payload.size());
}
BENCHMARK(BM_ReplyMerge)->Unit(benchmark::kMillisecond);

void BM_ReplyBareParse(benchmark::State& state) {
    const std::string text = bench::LoginReply();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReplyBareParse)->Unit(benchmark::kMillisecond);

// No engine runs, so the in-process server answers within the call.
std::shared_ptr<sdk::nakama::InProcessClient> Server() {
    auto server = std::make_shared<sdk::nakama::InProcessClient>();
    server->Register("claim_quest_reward", [](const std::string&) { return std::string(kSmallReply); });
    return server;
}

void BM_FrameRpc(benchmark::State& state) {
    UserData::Connection.Init(Server(), sdk::nakama::Session{"token", "", "user", "name", {}});
    const std::string payload = R"({"QuestId":1001})";
    for (auto _ : state) {
        if (!request_frame::TryStartDebounced("ClaimQuestReward", "")) state.SkipWithError("key stayed busy");
        request_frame::Begin();
        request_frame::Call("claim_quest_reward", payload, [](const RpcAnswer& answer) {
            const request_frame::Outcome outcome = request_frame::Receive(answer);
            request_frame::End();
            request_frame::EndDebounced("ClaimQuestReward");
            benchmark::DoNotOptimize(outcome.response->IsSuccess);
        });
    }
    UserData::Connection = {};
}
BENCHMARK(BM_FrameRpc)->Unit(benchmark::kMicrosecond);

void BM_BareRpc(benchmark::State& state) {
    const auto server = Server();
    const sdk::nakama::Session session{"token", "", "user", "name", {}};
    const std::string payload = R"({"QuestId":1001})";
    for (auto _ : state) {
        server->RpcAsync(session, "claim_quest_reward", payload, [](const RpcAnswer& answer) {
            benchmark::DoNotOptimize(nlohmann::json::parse(answer.Payload));
        });
    }
}
BENCHMARK(BM_BareRpc)->Unit(benchmark::kMicrosecond);

}  // namespace
