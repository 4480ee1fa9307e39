// The battle's requests against an in-process server: what each sends, that each answers its caller
// exactly once on every path, and that a report which reached no server survives until a later login
// sends it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/data/MapPassInfo.h"
#include "game/server/MapStartRequest.h"
#include "game/server/MapStartResponse.h"

namespace {

using engine::PlayerPrefs;
using sdk::nakama::ApiResponseError;
using sdk::nakama::InProcessClient;

// Runs the battle requests against an in-process client and keeps the message boxes they open. A
// reply reaches its caller only when Answer steps the runtime, so a test can look at the state
// while a request is still under way.
class BattleRequests : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        PlayerPrefs::Open(storeFile);
        // Comes after the reset, because the connection is kept in the static user data.
        Connect();
        EventDispatcher::AddEventListener(
            Texts::EventShowMessageBoxUI,
            EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [this](bool show, std::shared_ptr<MessageBoxUIModel> model) {
                // Only openings are kept, so the size of the list is the number of dialogs shown.
                if (show) dialogs.push_back(std::move(model));
            }));
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        // The store is closed before its file is removed.
        PlayerPrefs::Close();
        std::filesystem::remove(storeFile);
    }
    // Each call makes a new client with no handlers and no recorded calls, so handlers must be
    // registered again after a reconnect.
    void Connect() {
        server = std::make_shared<InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
    }
    void Answer() { runtime.Step(0.02f); }

    // The process id keeps parallel runs apart. The path stays the same within a test, so closing
    // and reopening the store finds what was saved.
    std::filesystem::path storeFile =
        std::filesystem::temp_directory_path() / ("battle-requests-" + std::to_string(::getpid()) + ".prefs");
    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<InProcessClient> server;
    std::vector<std::shared_ptr<MessageBoxUIModel>> dialogs;
};

// A reply is JSON within JSON: the outer record says whether the call succeeded, and its payload
// is a string that is parsed again as the start response. Both procedures must treat each kind of
// reply alike.
TEST_F(BattleRequests, StartAndSweepSendTheRequestAndAnswerOnceOnEveryPath) {
    MapStartRequest worldBoss;
    worldBoss.Category = MapCategory::WorldBoss;
    worldBoss.IsGuiding = true;
    struct Case {
        const char* name;
        // A function instead of a string, so that a case can also throw the way a failing server
        // does.
        std::function<std::string()> reply;
        bool success;
        std::optional<std::string> battleId;
        std::optional<std::string> message;
    };
    // A refusal still hands over a response, with the server's message and an empty battle id. The
    // last three cases hand over none. An unreadable payload counts as a failure although the
    // outer record reports success.
    const std::vector<Case> cases = {
        {"accepted", [] { return std::string(R"({"IsSuccess":true,"Payload":"{\"IsSuccess\":true,\"BattleId\":\"b-9\"}"})"); },
         true, "b-9", ""},
        {"refused", [] { return std::string(R"({"IsSuccess":false,"Payload":"{\"Message\":\"体力不足\"}"})"); }, false,
         "", "体力不足"},
        {"server error", []() -> std::string { throw ApiResponseError{500, 13, "down"}; }, false, std::nullopt,
         std::nullopt},
        {"no reply", [] { return std::string(); }, false, std::nullopt, std::nullopt},
        {"unreadable start", [] { return std::string(R"({"IsSuccess":true,"Payload":"not json"})"); }, false,
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        for (const char* procedure : {"map_start", "map_sweep"}) {
            // The client is shared by all rounds, so old calls are cleared to make the count of
            // one below hold for this round alone.
            server->ClearCalls();
            server->Register(procedure, [&](const std::string&) { return c.reply(); });
            // Collects every answer instead of the last one, so a callback that runs twice shows
            // up as a size of 2.
            std::vector<std::pair<bool, std::optional<MapStartResponse>>> answers;
            auto reply = [&](bool ok, const std::optional<MapStartResponse>& start) { answers.emplace_back(ok, start); };
            if (std::string(procedure) == "map_start") {
                UserData::DoMapStart(worldBoss, reply);
            } else {
                UserData::DoSweep(worldBoss, reply);
            }
            Answer();
            ASSERT_EQ(answers.size(), 1u) << c.name << procedure;
            EXPECT_EQ(answers[0].first, c.success) << c.name << procedure;
            // No value means that no response came at all, which differs from a response whose
            // battle id is empty.
            EXPECT_EQ(answers[0].second ? std::optional(answers[0].second->BattleId) : std::nullopt, c.battleId)
                << c.name << procedure;
            EXPECT_EQ(answers[0].second ? std::optional(answers[0].second->Message) : std::nullopt, c.message)
                << c.name << procedure;
            // A flag left set would make a later energy request give up without sending.
            EXPECT_FALSE(UserData::isRpcRequest);
            const auto sent = server->CallsOf(procedure);
            ASSERT_EQ(sent.size(), 1u);
            // The text is compared whole, so the field order, the category written by name and the
            // fields left at their defaults are all fixed.
            EXPECT_EQ(sent[0].Payload,
                      R"({"Category":"WorldBoss","MapId":0,"Attack":0,"Hp":0,"Equips":[],"SelectedSoulId":0,)"
                      R"("IsSuper":false,"Index":0,"IsRoleTrial":false,"IsGuiding":true})");
        }
    }
    // The server error case runs through both procedures, yet this text appears once: the sweep
    // does not log it.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error DoMapStart: down"), 1);
}

TEST_F(BattleRequests, ChallengeRewardSendsGroupAndIndexAsNumbers) {
    server->Register("map_challenge_finished", [](const std::string&) {
        return std::string(R"({"IsSuccess":true,"Payload":"[{\"Type\":\"Diamond\",\"Count\":30}]"})");
    });
    std::vector<std::pair<bool, std::size_t>> answers;
    UserData::DoChallengeReward(3, 2, [&](bool ok, const std::optional<std::vector<RewardInfo>>& rewards) {
        answers.emplace_back(ok, rewards ? rewards->size() : 0);
    });
    // This replaces the handler before the first reply is delivered, yet the first answer still
    // expects one reward. The handler runs when the request is made, and only its result waits for
    // the step.
    server->Register("map_challenge_finished", [](const std::string&) { return std::string(R"({"IsSuccess":true,"Payload":"{}"})"); });
    Answer();
    // The payload is now an object where a list of rewards is needed, so the caller gets a failure
    // without rewards although the outer record says success.
    UserData::DoChallengeReward(3, 2, [&](bool ok, const std::optional<std::vector<RewardInfo>>& rewards) {
        answers.emplace_back(ok, rewards ? rewards->size() : 0);
    });
    Answer();
    ASSERT_EQ(server->CallsOf("map_challenge_finished").size(), 2u);
    EXPECT_EQ(server->CallsOf("map_challenge_finished")[0].Payload, R"({"groupId":3,"index":2})");
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::size_t>>{{true, 1}, {false, 0}}));
}

TEST_F(BattleRequests, OnlineEnergyWaitsOutAnotherRequestAndOtherwiseAlwaysAnswers) {
    server->Register("map_break_off", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
    int energyCalls = 0;
    // Counts only requests that reach the server: the first gets running time 120 and the second
    // loses its connection. The request that is held back below does not count.
    server->Register("get_user_online_energy", [&](const std::string&) -> std::string {
        if (++energyCalls == 2) throw ApiResponseError{0, 14, "lost"};
        return R"({"IsSuccess":true,"Stats":{"RunningTimer":120}})";
    });
    int answered = 0;
    // Stays under way until Answer, so the energy request on the next line meets a busy
    // connection. It sends nothing and its callback is never run, not even after the other request
    // ends.
    UserData::DoMapBreakOff(MapPassInfo{}, nullptr);
    UserData::GetOnlineEnergy([&] { ++answered; });
    Answer();
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(server->CallsOf("get_user_online_energy").empty());

    // The first request has finished, so this one is sent and raises the busy flag until its reply
    // arrives.
    UserData::GetOnlineEnergy([&] { ++answered; });
    EXPECT_TRUE(UserData::isRpcRequest);
    Answer();
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(UserData::userStatsData);
    EXPECT_EQ(UserData::userStatsData->RunningTimer, 120);
    ASSERT_EQ(server->CallsOf("get_user_online_energy").size(), 1u);
    // The request goes out with no payload at all, not with an empty one.
    EXPECT_FALSE(server->CallsOf("get_user_online_energy")[0].Payload);

    // This one loses its connection. The callback still runs and the flag is cleared, so the game
    // is not left waiting.
    UserData::GetOnlineEnergy([&] { ++answered; });
    Answer();
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(UserData::isRpcRequest);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error clearing cards: lost"), 1);
}

// Follows one report through a failed send, a failed retry and a cancel, then through a restart, a
// failed resend and a successful one. The report must be stored exactly once until a server has
// answered it.
TEST_F(BattleRequests, AnAbandonedReportIsSentAgainAtTheNextLogin) {
    int finishCalls = 0;
    server->Register("map_finished", [&](const std::string&) -> std::string {
        ++finishCalls;
        throw ApiResponseError{0, 14, "connection lost"};
    });
    MapPassInfo report;
    report.Result = true;
    report.MapId = 1;
    report.BattleId = "b-1";
    report.RewardCoinCount = 40;
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    // A lost connection opens a dialog and does not answer the caller yet. The single answer comes
    // when the player closes the second dialog, with false and no text.
    UserData::DoMapReward(0, report, [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
    Answer();
    ASSERT_EQ(dialogs.size(), 1u);
    // A retry that fails again keeps one report for the battle, not two.
    dialogs[0]->OKCallback();
    Answer();
    ASSERT_EQ(dialogs.size(), 2u);
    dialogs[1]->CloseCallback();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_FALSE(answers[0].second);
    EXPECT_EQ(UserData::PendingMapReportCount(), 1u);
    // Read now, because Connect below replaces the client and its recorded calls go with it.
    const std::string sentPayload = server->CallsOf("map_finished")[0].Payload.value_or("");

    // The process ends; the next one logs in to a server that answers.
    StaticsRegistry::ResetAll();
    // Reopening the store after the statics were reset means that the report can only come back
    // from the saved file.
    PlayerPrefs::Close();
    PlayerPrefs::Open(storeFile);
    Connect();
    std::vector<std::string> received;
    // The handler reads this by reference, so the same server first fails and later answers.
    bool reachable = false;
    server->Register("map_finished", [&](const std::string& payload) -> std::string {
        if (!reachable) throw ApiResponseError{0, 14, "still down"};
        received.push_back(payload);
        return R"({"IsSuccess":true,"Payload":"[]"})";
    });
    int done = 0;
    UserData::ResendPendingMapReport([&] { ++done; });
    Answer();
    // The callback runs after a failed resend too, so a login that waits for it can go on.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(UserData::PendingMapReportCount(), 1u) << "a resend that reached no server keeps the report";
    reachable = true;
    UserData::ResendPendingMapReport([&] { ++done; });
    Answer();
    EXPECT_EQ(done, 2);
    // The resend carries the same text as the first attempt, and the server accepts it once.
    EXPECT_EQ(received, std::vector<std::string>{sentPayload});
    EXPECT_EQ(UserData::PendingMapReportCount(), 0u);
    EXPECT_EQ(dialogs.size(), 2u) << "a resend shows no dialog";
    // No Answer follows: with nothing stored the callback runs inside the call, and no request is
    // sent.
    UserData::ResendPendingMapReport([&] { ++done; });
    EXPECT_EQ(done, 3) << "nothing kept: answered at once";
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(BattleRequests, AReportThatReachesTheServerOnRetryIsNotKept) {
    int calls = 0;
    server->Register("map_finished", [&](const std::string&) -> std::string {
        // Only the first attempt loses its connection. The retry gets a real answer, though a
        // negative one.
        if (++calls == 1) throw ApiResponseError{0, 14, "connection lost"};
        return R"({"IsSuccess":false,"Payload":"[]"})";
    });
    MapPassInfo report;
    report.BattleId = "b-2";
    int answered = 0;
    UserData::DoMapReward(0, report, [&](bool, const std::optional<std::string>&) { ++answered; });
    Answer();
    // The report is already stored while the dialog is still open, so it would survive the process
    // ending before the player chooses.
    EXPECT_EQ(UserData::PendingMapReportCount(), 1u);
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->OKCallback();
    Answer();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(UserData::PendingMapReportCount(), 0u) << "the server's answer, even a refusal, settles the battle";
}

}  // namespace
