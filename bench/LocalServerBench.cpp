// The local server's two named costs over its real HTTP path on 127.0.0.1: one "map_finished"
// (target <= 2 ms) and 100 logins, each a device authentication plus "user_login" (target <= 1 s).
// The bare /healthcheck round trip and one 4 KiB write with fdatasync in the data folder run beside
// them as the floors of the transport and of a durable commit on this disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "tests/apps/local-server/TestClient.h"

namespace {

using namespace local_server_test;

RunningServer& Server() {
    static RunningServer server("bench");
    return server;
}

void BM_Healthcheck(benchmark::State& state) {
    Client c = Server().NewClient();
    for (auto _ : state) benchmark::DoNotOptimize(c.Request(http::verb::get, "/healthcheck").status);
}
BENCHMARK(BM_Healthcheck)->Unit(benchmark::kMillisecond);

void BM_DiskSyncFloor(benchmark::State& state) {
    std::string path = Server().dataDir + "/sync-floor";
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    std::string page(4096, 'x');
    for (auto _ : state) {
        if (::pwrite(fd, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()) || ::fdatasync(fd) != 0)
            state.SkipWithError("write failed");
    }
    ::close(fd);
    ::unlink(path.c_str());
}
BENCHMARK(BM_DiskSyncFloor)->Unit(benchmark::kMillisecond);

void BM_MapFinished(benchmark::State& state) {
    Client c = Server().NewClient();
    static int account = 0;  // the bench calls this function again for each run length
    int energyLeft = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (energyLeft == 0) {  // 30 energy pays for 6 starts; then a new player
            c.LoginDevice("bench-finish-" + std::to_string(account++) + "-device");
            energyLeft = 6;
        }
        --energyLeft;
        auto start = c.Rpc("map_start", {{"Category", "Main"}, {"MapId", 1}});
        std::string battle = nlohmann::json::parse(start["Payload"].get<std::string>())["BattleId"];
        nlohmann::json report = {{"Category", "Main"}, {"Result", true},           {"MapId", 1},
                                 {"Duration", 420},    {"RewardCoinCount", 1800}, {"DropMaterialCount", 9},
                                 {"BattleId", battle}, {"BattleEvents", {{"Kill", {{"-1", {{"Add", 250}}}}}}}};
        state.ResumeTiming();
        auto r = c.Rpc("map_finished", report);
        if (r.is_null() || r["IsSuccess"] != true) state.SkipWithError("map_finished failed");
    }
}
BENCHMARK(BM_MapFinished)->Unit(benchmark::kMillisecond);

void BM_HundredLogins(benchmark::State& state) {
    Client c = Server().NewClient();
    static int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            c.LoginDevice("bench-login-" + std::to_string(round) + "-" + std::to_string(i) + "-device");
            if (c.Rpc("user_login", {{"DeviceId", "bench"}}).is_null()) state.SkipWithError("user_login failed");
        }
        ++round;
    }
}
BENCHMARK(BM_HundredLogins)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
