// The client's start-up against the local server (in this process, warm, sample tables), headless:
// from the loader's creation to the menu state for a new player (target <= 1 s) and again with the saved
// session (target <= 0.7 s), and the "user_login" round trip through the game's request (target
// <= 20 ms) beside the same procedure called on the bare network client, its floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "bench/CountingNew.h"
#include "apps/client/ServerLogin.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/player/UserData.h"
#include "sdk/nakama/Client.h"
#include "tests/apps/local-server/TestClient.h"
#include "game/player/LoginData.h"

namespace {

namespace fs = std::filesystem;

local_server_test::RunningServer& Server() {
    static local_server_test::RunningServer server("startup-bench");
    return server;
}

std::string Url() { return "http://127.0.0.1:" + std::to_string(Server().server->Port()); }

fs::path PlayerDir(const char* name) { return fs::path(Server().dataDir) / name; }

// One start in a runtime of its own; false when it did not reach the menu.
bool Start(const fs::path& player, bool fresh) {
    if (fresh) client::ForgetPlayer(player);
    fs::create_directories(player);
    engine::RuntimeOptions options;
    options.persistentDataPath = player.string();
    engine::Runtime runtime(options);
    bool reached = false;
    {
        engine::LogCapture logs;
        client::LaunchOptions launch;
        launch.server = Url();
        launch.dataDir = player;
        client::ServerLogin login(launch);
        std::string error;
        reached = login.Run(error) == 0;
        if (reached) UserData::SaveUserData();
    }
    runtime.Quit();
    return reached;
}

void BM_StartToMenuNewPlayer(benchmark::State& state) {
    const fs::path player = PlayerDir("new");
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        if (!Start(player, true)) state.SkipWithError("the start-up did not reach the menu");
    }
    state.counters["allocs_per_start"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToMenuNewPlayer)->Unit(benchmark::kMillisecond);

void BM_StartToMenuSavedSession(benchmark::State& state) {
    const fs::path player = PlayerDir("saved");
    if (!Start(player, true)) state.SkipWithError("the first start did not reach the menu");
    for (auto _ : state) {
        if (!Start(player, false)) state.SkipWithError("the start-up did not reach the menu");
    }
}
BENCHMARK(BM_StartToMenuSavedSession)->Unit(benchmark::kMillisecond);

// After a start: "user_login" again through UserData::Login, and through the bare client.
struct LoggedIn {
    fs::path player = PlayerDir("round-trip");
    engine::Runtime runtime{[this] {
        client::ForgetPlayer(player);
        fs::create_directories(player);
        engine::RuntimeOptions options;
        options.persistentDataPath = player.string();
        return options;
    }()};
    engine::LogCapture logs;
    std::optional<client::ServerLogin> login;
    bool ready = false;

    LoggedIn() {
        client::LaunchOptions launch;
        launch.server = Url();
        launch.dataDir = player;
        login.emplace(launch);
        std::string error;
        ready = login->Run(error) == 0;
    }
    ~LoggedIn() {
        login.reset();
        runtime.Quit();
    }
    template <class Done>
    void Await(const Done& done) {
        while (!done()) {
            if (runtime.mainThreadQueue()->Drain() == 0) std::this_thread::yield();
        }
    }
};

void BM_UserLoginRoundTrip(benchmark::State& state) {
    LoggedIn run;
    if (!run.ready) state.SkipWithError("no login");
    for (auto _ : state) {
        bool answered = false;
        UserData::Login(std::nullopt, false, std::nullopt, std::nullopt, [&](std::optional<LoginData>) { answered = true; });
        run.Await([&] { return answered; });
    }
}
BENCHMARK(BM_UserLoginRoundTrip)->Unit(benchmark::kMillisecond);

void BM_UserLoginBareClient(benchmark::State& state) {
    LoggedIn run;
    if (!run.ready) state.SkipWithError("no login");
    const std::string payload = R"({"IsRestoreData":false})";
    for (auto _ : state) {
        bool answered = false;
        UserData::Connection.Client->RpcAsync(UserData::Connection.Session, "user_login", payload,
                                              [&](const sdk::nakama::RpcAnswer&) { answered = true; });
        run.Await([&] { return answered; });
    }
}
BENCHMARK(BM_UserLoginBareClient)->Unit(benchmark::kMillisecond);

}  // namespace

