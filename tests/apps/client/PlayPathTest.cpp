// The play command's path: one whole battle through the menu, world, spawner and screens, played by
// the scripted driver; and the client executable tried as a new user would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/client/Launcher.h"
#include "apps/client/PlayRun.h"
#include "apps/client/PlaySession.h"
#include "apps/client/ServerLogin.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/ui/hub/root/GameMenu.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/support/LocalServerProcess.h"
#include "tests/support/OfflineGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(SC_SOURCE_DIR) / "resources";

// One local server for the whole suite; each case plays as players of its own.
sc::test::LocalServerProcess& Server() {
    static sc::test::LocalServerProcess server(fs::temp_directory_path() /
                                               ("play-path-server-" + std::to_string(::getpid())));
    return server;
}

fs::path PlayerDir(const std::string& name) {
    return fs::temp_directory_path() / ("play-path-" + std::to_string(::getpid())) / name;
}

client::PlayOutcome Play(std::uint32_t seed, const fs::path& player, bool fresh = true, int frames = 0,
                         const std::string& server = "") {
    client::LaunchOptions options;
    options.seed = seed;
    options.server = server.empty() ? Server().Url() : server;
    options.dataDir = player;
    options.fresh = fresh;
    options.frames = frames;
    return client::PlayBattle(options);
}

TEST(PlayPath, OneSeedPlaysTheSameBattleTwiceAndAnotherSeedAnotherBattle) {
    ASSERT_TRUE(Server().Running()) << Server().Log();
    const client::PlayOutcome first = Play(7, PlayerDir("seed"));
    ASSERT_EQ(first.exitCode, 0) << first.error << first.summary.Text(true);
    const client::BattleSummary& s = first.summary;
    EXPECT_TRUE(s.result == "victory" || s.result == "defeat") << s.result;
    EXPECT_TRUE(s.backToMain);
    EXPECT_EQ(s.reports, 1);
    EXPECT_FALSE(s.battleId.empty());
    EXPECT_GE(s.skillsChosen, 1);
    // Each taken offer is named as its card showed it.
    ASSERT_EQ(s.skills.size(), static_cast<std::size_t>(s.skillsChosen));
    for (const std::string& skill : s.skills) EXPECT_NE(skill, "?");
    // The time played is the frames' time, whatever the battle clock reads.
    EXPECT_FLOAT_EQ(s.playedSeconds, static_cast<float>(s.frames) / 60.0f);
    EXPECT_EQ(s.errors, 0);
    EXPECT_GT(s.kills, 0);
    EXPECT_GT(s.damageDealt, 0);
    EXPECT_GE(s.waves, 1);
    EXPECT_LE(s.waves, s.totalWaves);
    // A won survival battle lasted its whole rule.
    if (s.result == "victory") {
        EXPECT_GE(s.battleSeconds, 600.0f);
    }
    EXPECT_GT(s.propsPicked, 0);
    // The result screen as the player saw it: the defeat screen alone shows the times.
    EXPECT_TRUE(s.screen.shown);
    EXPECT_EQ(s.screen.hasTimes, s.result == "defeat");
    EXPECT_FALSE(s.screen.kills.empty());
    // The map cost its energy; the server's grant is in the record.
    EXPECT_EQ(s.before.energy, first.login.energy - 5);
    EXPECT_GE(s.after.coins - s.before.coins, s.coins) << s.Text(true);

    // A new player each time: the same seed plays the same battle, another seed another one.
    const client::PlayOutcome again = Play(7, PlayerDir("seed"));
    EXPECT_NE(again.login.accountId, first.login.accountId);
    EXPECT_EQ(again.summary.Text(false), first.summary.Text(false));
    const client::PlayOutcome other = Play(8, PlayerDir("seed"));
    EXPECT_NE(other.summary.Text(false), first.summary.Text(false));
}

TEST(PlayRoad, TheNextRunLogsIntoTheSameAccountWithWhatTheFirstEarnedAndFreshStartsAnother) {
    ASSERT_TRUE(Server().Running()) << Server().Log();
    const fs::path player = PlayerDir("again");
    const client::PlayOutcome first = Play(3, player);
    ASSERT_EQ(first.exitCode, 0) << first.error;
    EXPECT_FALSE(first.login.savedSession);
    EXPECT_EQ(first.login.coins, 0);
    const client::PlayOutcome second = Play(3, player, false, 10);
    ASSERT_TRUE(second.loggedIn) << second.error;
    EXPECT_TRUE(second.login.savedSession);
    EXPECT_EQ(second.login.accountId, first.login.accountId);
    EXPECT_EQ(second.login.coins, first.summary.after.coins);
    EXPECT_EQ(second.login.diamonds, first.summary.after.diamonds);
    EXPECT_EQ(second.login.energy, first.summary.after.energy);
    EXPECT_EQ(second.login.openMaps, first.summary.after.openMaps);
    const client::PlayOutcome fresh = Play(3, player, true, 10);
    ASSERT_TRUE(fresh.loggedIn) << fresh.error;
    EXPECT_NE(fresh.login.accountId, first.login.accountId);
    EXPECT_EQ(fresh.login.coins, 0);
}

// The store file of a player folder, byte for byte (empty when there is none).
std::string StoreBytes(const fs::path& player) {
    std::ifstream in(player / "PlayerPrefs.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayRoad, AServerAwayOrRefusingEndsTheRunWithItsReasonAndLeavesTheStoreAsItWas) {
    ASSERT_TRUE(Server().Running()) << Server().Log();
    // A player who played once against the suite's server.
    const fs::path player = PlayerDir("refused");
    ASSERT_TRUE(Play(4, player, true, 10).loggedIn);
    // A server whose key is not the build's refuses every authentication.
    sc::test::LocalServerProcess strict(PlayerDir("strict-server"), 0, {"--server-key", "another-key"});
    ASSERT_TRUE(strict.Running()) << strict.Log();
    int closedPort = 0;
    {
        sc::test::LocalServerProcess gone(PlayerDir("gone-server"));
        closedPort = gone.Port();
    }
    struct Case {
        const char* what;
        std::string server;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"nothing listens", "http://127.0.0.1:" + std::to_string(closedPort), 2, "cannot be reached"},
        {"the key is refused", strict.Url(), 3, "the game server refused the login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = StoreBytes(player);
        // The saved session is another server's: the refusing one is asked to authenticate anew.
        client::LaunchOptions options;
        options.server = c.server;
        options.dataDir = player;
        const client::PlayOutcome run = client::PlayBattle(options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.error;
        EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
        EXPECT_FALSE(run.loggedIn);
        EXPECT_TRUE(StoreBytes(player) == before) << "the store changed";
    }
}

// A battle entered through the menu and decided by the spawner's flag after a second, against a map
// server that fails its first `failures` reports; played until the menu's result screen is closed.
struct DecidedBattle {
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = kResources;
        return options;
    }()};
    sc::test::OfflineGame game;
    client::BattleSession session{[] {
        client::LaunchOptions options;
        options.resourceRoot = kResources;
        return options;
    }()};
    std::shared_ptr<sdk::nakama::InProcessClient> server;

    enum class Decision { Win, Lose, Relive };

    DecidedBattle(Decision decision, int failures) {
        std::string error;
        int exitCode = 0;
        if (!game.Loaded() || !session.Enter(error, exitCode)) {
            ADD_FAILURE() << error;
            return;
        }
        server = std::dynamic_pointer_cast<sdk::nakama::InProcessClient>(UserData::Connection.Client);
        auto left = std::make_shared<int>(failures);
        // A granted reward: the result screen then offers the extra reward's video.
        server->Register("map_finished", [left](const std::string&) -> std::string {
            if ((*left)-- > 0) throw sdk::nakama::ApiResponseError{0, 14, "unreachable"};
            return R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5}]"})";
        });
        for (int i = 0; i < 60; ++i) session.Frame();
        GameWorld* world = session.World();
        (decision == Decision::Win ? world->NeedToWin : decision == Decision::Lose ? world->NeedToLose : world->NeedToRelive) = true;
        // A retried report waits a second of wall time before each try.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!session.Ended() && std::chrono::steady_clock::now() < until) session.Frame();
    }

    std::vector<std::string> Calls(const std::string& rpc) const {
        std::vector<std::string> sent;
        if (server) {
            for (const auto& call : server->CallsOf(rpc)) sent.push_back(call.Payload.value_or(""));
        }
        return sent;
    }

    // Whether the shown result screen offered the extra reward's video.
    bool ExtraOffered(bool victory) const {
        GameMenu* menu = GameMenu::Instance.Get();
        PassResultUI* screen = nullptr;
        if (menu) screen = victory ? static_cast<PassResultUI*>(menu->VictoryUI.Get()) : menu->DefeatUI.Get();
        return screen && screen->BtnExtra && screen->BtnExtra->gameObject()->activeSelf();
    }
};

TEST(PlayPath, TheResultScreenReportsTheBattleAFailedReportIsRetriedTwiceAndNoVideoIsPressed) {
    using Decision = DecidedBattle::Decision;
    struct Case {
        const char* what;
        Decision decision;
        int failures;
        std::size_t reports;
        bool victory;
    };
    // The driver confirms the retry dialog until the report is accepted. Offered a revival or the
    // extra reward, it takes neither: a video would be granted at once without ads.
    const Case cases[] = {{"won, accepted at once", Decision::Win, 0, 1, true},
                          {"won, accepted on the second retry", Decision::Win, 2, 3, true},
                          {"lost, accepted at once", Decision::Lose, 0, 1, false},
                          {"revival offered", Decision::Relive, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecidedBattle battle(c.decision, c.failures);
        EXPECT_TRUE(battle.session.Ended()) << "the result screen was not closed";
        EXPECT_EQ(battle.session.Summary().result, c.victory ? "victory" : "defeat");
        const std::vector<std::string> reports = battle.Calls("map_finished");
        ASSERT_EQ(reports.size(), c.reports);
        // An accepted report granted a reward, so the extra reward was offered and left alone.
        const bool accepted = c.failures < static_cast<int>(c.reports);
        EXPECT_EQ(battle.ExtraOffered(c.victory), accepted);
        EXPECT_TRUE(battle.Calls("map_extra_reward").empty());
        // A retry sends the same report again.
        for (const std::string& report : reports) EXPECT_EQ(report, reports.front());
        EXPECT_NE(reports.front().find(c.victory ? R"("Result":true)" : R"("Result":false)"), std::string::npos)
            << reports.front();
        EXPECT_NE(reports.front().find(R"("MapId":1,)"), std::string::npos) << reports.front();
        // A lost battle raised the map's best time before the report.
        EXPECT_EQ(UserData::LevelAliveTimeDic.count(1), c.victory ? 0u : 1u);

        // The summary holds what the screen showed: its kill count, the defeat's times with the mark of
        // the first best time, and the one granted reward once its cell was revealed.
        const client::BattleSummary::ResultScreen& shown = battle.session.Summary().screen;
        ASSERT_TRUE(shown.shown);
        const PassResultUI* screen = c.victory ? static_cast<PassResultUI*>(GameMenu::Instance.Get()->VictoryUI.Get())
                                               : GameMenu::Instance.Get()->DefeatUI.Get();
        EXPECT_EQ(shown.kills, screen->TextKillCount->text);
        EXPECT_EQ(shown.hasTimes, !c.victory);
        if (!c.victory) {
            EXPECT_FALSE(shown.time.empty());
            EXPECT_EQ(shown.bestTime, shown.time);
            EXPECT_TRUE(shown.newRecord);
        }
        ASSERT_EQ(shown.rewards.size(), accepted ? 1u : 0u);
        if (accepted) {
            EXPECT_EQ(shown.rewards.front(), "type 0 x5");
        }
        const std::string text = battle.session.Summary().Text(false);
        EXPECT_NE(text.find(accepted ? "; rewards: " + shown.rewards.front() : "; rewards: none"), std::string::npos)
            << text;
    }
}

TEST(PlayPath, ArgumentsAreReadOrRefused) {
    struct Case {
        std::vector<const char*> args;
        bool accepted;
        std::uint32_t seed;
        int frames;
        bool verbose = false;
        bool help = false;
    };
    const Case cases[] = {
        {{}, true, 1, 0},
        {{"--seed", "42"}, true, 42, 0},
        {{"--seed", "4294967295", "--frames", "30"}, true, 4294967295u, 30},
        {{"--seed", "-1"}, false, 0, 0},
        {{"--seed", "4294967296"}, false, 0, 0},
        {{"--seed", "12x"}, false, 0, 0},
        {{"--seed"}, false, 0, 0},
        {{"--frames", "-5"}, false, 0, 0},
        {{"--play"}, false, 0, 0},
        {{"--seed", "3", "--verbose"}, true, 3, 0, true},
        {{"--help", "--frames", "9"}, true, 1, 9, false, true},
        {{"--resources", ""}, false, 0, 0},
        {{"--resources"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("client")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        const auto options = client::ParseArguments(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        ASSERT_EQ(options.has_value(), c.accepted);
        if (!options) continue;
        EXPECT_EQ(options->seed, c.seed);
        EXPECT_EQ(options->frames, c.frames);
        EXPECT_EQ(options->verbose, c.verbose);
        EXPECT_EQ(options->help, c.help);
    }
}

// ---- A server or a client that goes away midway ----

// A run inside the test: the runtime over a player folder, the login and the battle, driven frame by
// frame so that the test can stop the server, or the whole client, where it wants.
struct OnlineRun {
    explicit OnlineRun(const fs::path& player, const std::string& server, bool fresh)
        : runtime([&] {
              if (fresh) client::ForgetPlayer(player);
              fs::create_directories(player);
              engine::RuntimeOptions options;
              options.persistentDataPath = player.string();
              return options;
          }()),
          options([&] {
              client::LaunchOptions o;
              o.server = server;
              o.dataDir = player;
              return o;
          }()) {}
    ~OnlineRun() {
        session.reset();
        login.reset();
        runtime.Quit();
    }
    int LogIn(std::string& error) {
        login.emplace(options);
        return login->Run(error);
    }
    bool Enter(std::string& error) {
        session.emplace(options);
        int code = 0;
        return session->Enter(error, code);
    }
    // `seconds` of battle, then the spawner's flag wins it.
    void Win(int seconds = 1) {
        for (int i = 0; i < 60 * seconds; ++i) session->Frame();
        session->World()->NeedToWin = true;
    }

    engine::Runtime runtime;
    engine::LogCapture logs;
    client::LaunchOptions options;
    std::optional<client::ServerLogin> login;
    std::optional<client::BattleSession> session;
};

TEST(PlayRoad, AServerKilledBeforeTheReportIsAnsweredIsAskedAgainOnceItIsBackAndGrantsOnce) {
    sc::test::LocalServerProcess server(PlayerDir("killed-report-server"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const int port = server.Port();
    const fs::path player = PlayerDir("killed-report");
    client::Holdings after;
    {
        OnlineRun run(player, server.Url(), true);
        std::string error;
        ASSERT_EQ(run.LogIn(error), 0) << error;
        ASSERT_TRUE(run.Enter(error)) << error;
        run.Win();
        server.Kill();
        // The report fails, the retry dialog shows; the server comes back a moment later.
        const auto killed = std::chrono::steady_clock::now();
        bool restarted = false;
        while (!run.session->Ended() && std::chrono::steady_clock::now() - killed < std::chrono::seconds(20)) {
            run.session->Frame();
            if (!restarted && std::chrono::steady_clock::now() - killed > std::chrono::milliseconds(1500)) {
                server.Restart(port);
                restarted = true;
            }
        }
        ASSERT_TRUE(run.session->Ended());
        EXPECT_EQ(run.session->Summary().result, "victory");
        EXPECT_EQ(run.session->Reports(), 1) << "the report still waits for a resend";
        EXPECT_EQ(UserData::PendingMapReportCount(), 0u);
        after = client::Holdings::Now();
        EXPECT_GE(after.coins - run.session->Summary().before.coins, run.session->Summary().coins);
        UserData::SaveUserData();
        UserPrefsX::Save();
    }
    // The next start shows the grant once.
    OnlineRun next(player, server.Url(), false);
    std::string error;
    ASSERT_EQ(next.LogIn(error), 0) << error;
    EXPECT_EQ(next.login->Summary().coins, after.coins);
    EXPECT_EQ(next.login->Summary().diamonds, after.diamonds);
}

TEST(PlayRoad, AServerKilledDuringTheLoginIsAskedAgainAndTheSameRecordComesBack) {
    sc::test::LocalServerProcess server(PlayerDir("killed-login-server"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const int port = server.Port();
    const fs::path player = PlayerDir("killed-login");
    const client::PlayOutcome first = Play(2, player, true, 0, server.Url());
    ASSERT_EQ(first.exitCode, 0) << first.error;
    server.Kill();
    std::thread back([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        server.Restart(port);
    });
    OnlineRun again(player, "http://127.0.0.1:" + std::to_string(port), false);
    std::string error;
    const int code = again.LogIn(error);
    back.join();
    ASSERT_EQ(code, 0) << error;
    EXPECT_EQ(again.login->Summary().accountId, first.login.accountId);
    EXPECT_EQ(again.login->Summary().coins, first.summary.after.coins);
    EXPECT_EQ(again.login->Summary().energy, first.summary.after.energy);
}

TEST(PlayRoad, AClientEndedAfterSendingItsReportFindsTheGrantOnceAtTheNextStart) {
    ASSERT_TRUE(Server().Running()) << Server().Log();
    // A seed whose battle earns coins; the same battle played to its end by another new player is what
    // the report earns.
    constexpr int kGrantingSeed = 2;
    const client::PlayOutcome control = Play(kGrantingSeed, PlayerDir("killed-client-control"));
    ASSERT_EQ(control.exitCode, 0) << control.error;
    // The killed run never reaches the hub again: its grant is the battle's alone.
    ASSERT_GT(control.summary.afterBattle.coins, control.summary.before.coins) << control.summary.Text(false);
    const fs::path player = PlayerDir("killed-client");
    {
        OnlineRun run(player, Server().Url(), true);
        run.options.seed = kGrantingSeed;
        std::string error;
        ASSERT_EQ(run.LogIn(error), 0) << error;
        ASSERT_TRUE(run.Enter(error)) << error;
        // The result screen shows its loading cover while its report is under way.
        auto reporting = [] {
            GameMenu* menu = GameMenu::Instance.Get();
            if (!menu) return false;
            for (MapResultUI* screen : {static_cast<MapResultUI*>(menu->VictoryUI.Get()), static_cast<MapResultUI*>(menu->DefeatUI.Get())}) {
                if (screen && screen->GroupLoading && screen->GroupLoading->activeSelf()) return true;
            }
            return false;
        };
        auto sent = [&] {
            return run.session->Summary().result != "unfinished" && reporting() && UserData::rpcRequestsInFlight > 0;
        };
        for (int i = 0; i < 60 * 60 * 15 && !sent(); ++i) run.session->Frame();
        ASSERT_TRUE(sent()) << "no report was sent";
        // The server answers; the process ends before the answer is read, saving nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        OnlineRun next(player, Server().Url(), false);
        std::string error;
        ASSERT_EQ(next.LogIn(error), 0) << error;
        EXPECT_EQ(next.login->Summary().coins, control.summary.afterBattle.coins);
        EXPECT_EQ(next.login->Summary().diamonds, control.summary.afterBattle.diamonds);
        EXPECT_EQ(UserData::PendingMapReportCount(), 0u);
    }
}

// What both logs hold after a play run: no token, key or device id.
TEST(PlayRoad, NeitherTheServersLogNorTheClientsHoldsATokenAKeyOrTheDeviceId) {
    sc::test::LocalServerProcess server(PlayerDir("secret-server"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const fs::path player = PlayerDir("secret");
    const std::string command = std::string(SC_CLIENT_EXE) + " --verbose --frames 600 --fresh --server " + server.Url() +
                                " --data " + player.string() + " 2>&1";
    std::string output;
    for (int run = 0; run < 2; ++run) {  // a new session, then the saved one
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::array<char, 4096> buffer{};
        std::size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), read);
        pclose(pipe);
    }
    ASSERT_NE(output.find("logged in to"), std::string::npos) << output;
    std::ifstream idFile(player / "device-id");
    std::string deviceId;
    std::getline(idFile, deviceId);
    ASSERT_EQ(deviceId.size(), 32u);
    const std::string serverLog = server.Log();
    // "eyJ" opens every token this server signs (the base64 of its JSON header).
    for (const std::string& secret : {std::string("eyJ"), deviceId, std::string("defaultkey"),
                                      std::string("defaulthttpkey"), std::string("defaultencryptionkey")}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(output.find(secret), std::string::npos) << output;
        EXPECT_EQ(serverLog.find(secret), std::string::npos) << serverLog;
    }
}

// ---- The executable ----

struct ClientRun {
    int exitCode = -1;
    std::string output;
};

// The executable against the suite's server, as a new player unless a player folder is given.
ClientRun RunClient(const std::string& arguments, const fs::path& player = {}) {
    ClientRun run;
    const std::string data = player.empty() ? "--fresh --data " + PlayerDir("exe").string() : "--data " + player.string();
    const std::string command = std::string(SC_CLIENT_EXE) + " --server " + Server().Url() + " " + data + " " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A copy of the shipped resources to break, removed again with the fixture.
class BrokenResources : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("play-path-broken-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(root);
        fs::copy(kResources, root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& table, const std::string& text) { std::ofstream(root / table, std::ios::trunc) << text; }
    std::string Read(const std::string& table) const {
        std::ifstream in(root / table);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The first occurrence of `from` in the table becomes `to`.
    void Replace(const std::string& table, const std::string& from, const std::string& to) {
        std::string text = Read(table);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(table, text.replace(at, from.size(), to));
    }
    std::string Resources() const { return "--resources " + root.string(); }
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

const std::string kWaves = "Datas/Survival/SpawnInfo_1.json";
const std::string kMaps = "Datas/Survival/BigMapData.json";
const std::string kBadSecond = "Datas/Survival/SpawnInfo_2[0]: null record";

TEST_F(BrokenResources, ABrokenFolderOrTableIsNamedAndEndsWithExitCodeTwo) {
    const auto TwoWaveTables = [this] {
        Replace(kMaps, "\"SpawnInfoName\"", "\"SpawnInfoNames\": [\"SpawnInfo_1\", \"SpawnInfo_2\"], \"SpawnInfoName\"");
        Write("Datas/Survival/SpawnInfo_2.json", "[null]");
    };
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"no such folder", [] {}, "--resources " + (root / "missing").string(), "does not exist"},
        {"no tables", [this] { fs::remove_all(root / "Datas"); }, "--resources " + root.string(), "no Datas folder"},
        {"not JSON", [this] { Write("Datas/Actors/Troops.json", "[{\"Id\": 101,"); }, "--resources " + root.string(),
         "Troops"},
        {"a field of the wrong kind", [this] { Write("Datas/Survival/BigMapData.json", "[{\"Id\": \"one\"}]"); },
         "--resources " + root.string(), "BigMapData"},
        {"a required table gone", [this] { fs::remove(root / "Datas/Survival/BigMapData.json"); },
         "--resources " + root.string(), "BigMapData"},
        {"an unknown argument", [] {}, "--play", "usage"},
        // The wave table, read when the battle starts: refused before it, with nothing reported.
        {"a wave table cut in half", [this] { Write(kWaves, Read(kWaves).substr(0, Read(kWaves).size() / 2)); },
         Resources(), "Datas/Survival/SpawnInfo_1"},
        {"a wave row of the wrong kind", [this] { Write(kWaves, R"([{"Idx": "x"}])"); }, Resources(),
         "Datas/Survival/SpawnInfo_1[0].Idx: expected int"},
        {"a null wave row", [this] { Write(kWaves, "[null]"); }, Resources(), "Datas/Survival/SpawnInfo_1[0]: null record"},
        {"a wave row out of range", [this] { Write(kWaves, R"([{"AttackPower": 1e308}])"); }, Resources(),
         "Datas/Survival/SpawnInfo_1[0].AttackPower: value 1e+308 out of range for float"},
        {"an empty wave table", [this] { Write(kWaves, "[]"); }, Resources(),
         "Datas/Survival/SpawnInfo_1: the wave table of map 1 holds no wave"},
        {"no wave table", [this] { fs::remove(root / kWaves); }, Resources(),
         "Datas/Survival/SpawnInfo_1: the wave table of map 1 is missing"},
        {"a wave table name that names no file", [this] { Replace(kMaps, "\"SpawnInfo_1\"", "\"SpawnInfo_9\""); },
         Resources(), "Datas/Survival/SpawnInfo_9: the wave table of map 1 is missing"},
        // Whichever table the seed would draw.
        {"two wave tables, one bad, seed 1", [&] { TwoWaveTables(); }, Resources() + " --seed 1", kBadSecond},
        {"two wave tables, one bad, seed 2", [&] { TwoWaveTables(); }, Resources() + " --seed 2", kBadSecond},
        {"two wave tables, one bad, seed 3", [&] { TwoWaveTables(); }, Resources() + " --seed 3", kBadSecond},
        // The language tables, read before the others.
        {"malformed texts", [this] { Write("Datas/texts.json", R"({"a":)"); }, Resources(), "Datas/texts"},
        {"malformed images", [this] { Write("Datas/images.json", "[1, 2]"); }, Resources(),
         "Datas/images: expected object"},
        // Tables whose absence leaves the hero unable to fire.
        {"no bullets", [this] { fs::remove(root / "Datas/Skills/BulletDatas.json"); }, Resources(),
         "Datas/Skills/BulletDatas: required table is missing"},
        {"no weapons", [this] { fs::remove(root / "Datas/Skills/BulletAgentDatas.json"); }, Resources(),
         "Datas/Skills/BulletAgentDatas: required table is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.breakIt();
        const ClientRun run = RunClient(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("battle on map"), std::string::npos) << run.output;
    }
}

TEST_F(BrokenResources, AMissingOptionalTableOrAHugeAmountIsLoggedOnceAndTheBattlePlaysOn) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string line;
    };
    const Case cases[] = {
        {"no texts", [this] { fs::remove(root / "Datas/texts.json"); }, "Optional table Datas/texts is missing"},
        {"a huge wave amount", [this] { Replace(kWaves, "\"Amount\": 20", "\"Amount\": 2000000000"); },
         "A wave row asks for 2000000000 at once; it brings 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.breakIt();
        const ClientRun run = RunClient(Resources() + " --frames 900");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(Occurrences(run.output, c.line), 1u) << run.output;
        EXPECT_NE(run.output.find("battle on map 1"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("log: 0 errors, 1 warnings"), std::string::npos) << run.output;
    }
}

TEST(PlayCommand, HelpNamesEveryFlagAndExitsZero) {
    const ClientRun run = RunClient("--help");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* flag : {"--seed N", "--frames N", "--resources DIR", "--verbose", "--help", "Exit code"}) {
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("battle on map"), std::string::npos) << run.output;
}

TEST(PlayCommand, AloneItPlaysTheBattleToItsEndAndPrintsTheSummary) {
    const ClientRun run = RunClient("");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"battle on map 1 (", "), seed 1", "result: ", "reported to the server, back on the main screen",
                             "waves reached: ", "kills: ", "hero level: ", "skills chosen: ", "damage dealt: ",
                             "coins gathered: ", "props picked up: ", "boss: ",
                             "result screen: kills ", "s on the battle clock, ", "frame time: mean ",
                             "wave 1/4 starts at 0.0 s: kills 0, hero level 1", "wave 1/4 ends at ",
                             "hub coins: ", " -> ", "hub chapter: 1.", "chapter chests claimed: ", "pop-ups answered: "}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // Only the defeat screen shows the times.
    if (run.output.find("result: defeat") != std::string::npos) {
        for (const char* line : {", survival time ", "(new record); rewards: "})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // Info lines need --verbose; the progress lines come first, the summary after them.
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
    EXPECT_LT(run.output.find("wave 1/4 starts"), run.output.find("battle on map"));

    // One frame short: the result was shown, but the menu was not back yet; the exit code says which.
    const std::size_t in = run.output.find(" s played in ");
    ASSERT_NE(in, std::string::npos) << run.output;
    const int frames = std::stoi(run.output.substr(in + 13));
    const ClientRun cut = RunClient("--frames " + std::to_string(frames - 1));
    EXPECT_EQ(cut.exitCode, 1) << cut.output;
    EXPECT_NE(cut.output.find("frames ran out before the result screen returned to the main screen"), std::string::npos)
        << cut.output;
}

}  // namespace
