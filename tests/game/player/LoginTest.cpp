/*
 * Tests the login, resume and refresh requests, the debounce of repeated requests and the error
 * reports. Replies are held back by a fake server, so a test can look at what was sent and at the
 * state while a request is still out, then release the answers oldest first. A released reply runs
 * the request's callback, which installs the blocks it carries into UserData's static state and
 * lowers the in-flight count behind isRpcRequest. Because that state is static, the fixture clears
 * it after each test.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/player/GameSocket.h"
#include "game/data/WorldBossRewards.h"
#include "game/player/LoginData.h"

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::RpcAnswer;

// An in-process server whose answers wait until the test releases them, one by one.
class HeldServer : public sdk::nakama::InProcessClient {
public:
    // One request as it was sent, together with the callback that still waits for its answer.
    struct Held {
        std::string id;
        std::optional<std::string> payload;
        RpcCallback done;
    };
    void RpcAsync(const sdk::nakama::Session&, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback done) override {
        // Returns without calling done, so the request stays in flight until a test releases it.
        held.push_back({id, payload, std::move(done)});
    }
    // Answers the oldest held call with `payload`, or with `error` when given.
    void Release(const std::string& payload, std::optional<ApiResponseError> error = std::nullopt) {
        // The call is moved out and erased before its callback runs, because the callback may send
        // another request, and that would add to the same vector. At least one call must be held,
        // as front on an empty vector is undefined.
        Held call = std::move(held.front());
        held.erase(held.begin());
        RpcAnswer answer;
        answer.Payload = payload;
        answer.Error = std::move(error);
        call.done(answer);
    }
    std::vector<Held> held;
};

class Login : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        server = std::make_shared<HeldServer>();
        // This form of Init takes no socket, so tests that need one initialise the connection
        // again.
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
    }
    void TearDown() override {
        // The debounce tests pause game time, and the scale is static. Putting it back here covers
        // a test that stops early.
        engine::Time::SetTimeScale(1.0f);
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        // The held counts read from the blocks are not statics of the registry.
        UserData::ReplaceAllBlocks(GameRpcResponse{});
    }
    // Throws when no call is held at that index. The call must also have been sent with a payload,
    // which is not the case for the refresh.
    nlohmann::json SentPayload(std::size_t index = 0) const { return nlohmann::json::parse(*server->held.at(index).payload); }

    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<HeldServer> server;
};

// A login reply with every block but the friends and a few switches.
std::string LoginReply() {
    // Quests and Equips are empty objects, which count as blocks that came. A name that is left
    // out is a block that did not come, and the tests rely on that difference.
    return nlohmann::json{
        {"ServerTime", "2026-03-04T05:06:07Z"},
        {"Currencies", {{"Diamond", 120}, {"ReliveCoin", 3}}},
        {"Stats", {{"Level", 4}}},
        {"Maps", {{"OpenBigMapIndex", 5}, {"PassedBigMapIndex", 4}}},
        {"Quests", nlohmann::json::object()},
        {"Activity", {{"BossPartyCount", 2}}},
        {"ShopData", {{"IsBugSeniorMonthCard", true}}},
        {"Equips", nlohmann::json::object()},
        {"IsDataCfgVersion", false},
        {"DataCfgVersion", "77"},
        {"IsPopGift", true},
        {"GotoInfos", {{"card-1", "Shop"}}},
        {"WorldBossRewards", {{"Version", "w1"}}},
    }
        .dump();
}

TEST_F(Login, AFreshDeviceAsksForItsBackupAndNamesItsLanguage) {
    GameDataManager::CurrentLanguage = GameLanguage::CN;
    // The save data, save time and last user are passed empty, and empty values are left out of
    // the request instead of being sent as empty strings.
    UserData::Login(std::nullopt, true, "", "", [](auto) {});
    ASSERT_EQ(server->held.size(), 1u);
    EXPECT_EQ(server->held[0].id, "user_login");
    const nlohmann::json sent = SentPayload();
    EXPECT_FALSE(sent.contains("LastSaveTime"));
    EXPECT_FALSE(sent.contains("UploadData"));
    EXPECT_FALSE(sent.contains("LastUserId"));
    EXPECT_EQ(sent["IsRestoreData"], true);
    EXPECT_EQ(sent["Language"], "CN");
    EXPECT_EQ(sent["GameVersion"], "20250527");
    EXPECT_FALSE(sent.contains("Currencies"));

    // A resume sends no device identifiers and no last user.
    UserData::OnAppResume(std::nullopt, false, "1700000000000", [](auto) {});
    // Index 1, because the login above was never released and is still held at index 0.
    const nlohmann::json resumed = SentPayload(1);
    EXPECT_EQ(server->held[1].id, "user_resume");
    EXPECT_EQ(resumed["LastSaveTime"], "1700000000000");
    EXPECT_FALSE(resumed.contains("Idfv"));
    EXPECT_FALSE(resumed.contains("AndroidId"));
    EXPECT_FALSE(resumed.contains("LastUserId"));
}

TEST_F(Login, TheReplyInstallsEveryBlockAsItComesAndALaterReplyKeepsWhatItLacks) {
    // Present before the login, so that its absence afterwards can only come from the reply.
    UserData::userFriendsData = UserFriendsData{};
    StaticDatas::DataCfgVersion = "kept";
    // The outer optional tells whether the callback ran at all, the inner one whether the login
    // gave any data. With a single optional, a failed login would look like one still waiting.
    std::optional<std::optional<LoginData>> answered;
    UserData::Login(std::nullopt, false, "1", "u-1", [&](std::optional<LoginData> reply) { answered = std::move(reply); });
    // The flag is up as soon as the call is made, before the server has answered.
    EXPECT_TRUE(UserData::isRpcRequest);
    server->Release(LoginReply());
    ASSERT_TRUE(answered && *answered);
    EXPECT_FALSE(UserData::isRpcRequest);

    EXPECT_EQ(UserData::Diamond, 120);
    EXPECT_EQ(UserData::OpenBigMapIndex, 5);
    EXPECT_EQ(UserData::BossPartyCount, 2);
    EXPECT_TRUE(UserData::IsBugSeniorMonthCard);
    EXPECT_FALSE(UserData::userFriendsData) << "a login reply without friends leaves the block absent";
    EXPECT_EQ(static_cast<int>(UserData::Now().YearMonthDay().year()), 2026);
    ASSERT_TRUE(UserData::GotoInfos);
    EXPECT_EQ(UserData::GotoInfos->at("card-1"), SurvivalCompleteType::Shop);
    EXPECT_EQ(StaticDatas::DataCfgVersion, "kept") << "a version the server does not vouch for is not taken";
    EXPECT_FALSE(StaticDatas::IsDataCfgVersion);
    EXPECT_TRUE(StaticDatas::IsPopGift);

    // A request reply without a block keeps it; one with an empty block replaces it whole.
    UserData::userFriendsData = UserFriendsData{};
    // Only Currencies is set. A default block has no diamonds, so Diamond falls from 120 to 0,
    // which shows that the block is replaced and not merged. Maps is absent, so OpenBigMapIndex
    // stays at 5.
    GameRpcResponse later;
    later.Currencies = UserCurrencies{};
    UserData::UpdateFromResponse(later);
    EXPECT_TRUE(UserData::userFriendsData);
    EXPECT_EQ(UserData::Diamond, 0);
    EXPECT_EQ(UserData::OpenBigMapIndex, 5);
}

TEST_F(Login, AFailedOrUnreadableLoginChangesNothingAndAnswersNone) {
    struct Case {
        std::string name;
        std::string payload;
        std::optional<ApiResponseError> error;
        std::string log;
    };
    // The three failures are an error instead of a reply, an empty reply and a reply cut short.
    // Each has to end the same way: one callback without data, one log line and no change to the
    // blocks.
    for (const Case& c : {Case{"server gone", "", ApiResponseError{0, 14, "connection refused"}, "Error clearing cards: connection refused"},
                          Case{"empty reply", "", std::nullopt, "Error reading the login reply"},
                          Case{"not JSON", "{oops", std::nullopt, "Error reading the login reply"}}) {
        UserData::userCurrencies = UserCurrencies{};
        UserData::userCurrencies->Diamond = 9;
        logs.Clear();
        int answers = 0;
        // Starts out filled, so finding it empty afterwards proves that the callback was handed
        // nothing, not that it was never called.
        std::optional<LoginData> got = LoginData{};
        UserData::Login(std::nullopt, false, "1", "u", [&](std::optional<LoginData> reply) {
            ++answers;
            got = std::move(reply);
        });
        server->Release(c.payload, c.error);
        EXPECT_EQ(answers, 1) << c.name;
        EXPECT_FALSE(got) << c.name;
        EXPECT_EQ(UserData::userCurrencies->Diamond, 9) << c.name;
        EXPECT_FALSE(UserData::isRpcRequest) << c.name;
        // Adding both levels allows the message to be a warning or an error, but catches a second
        // line about the same failure. The next check makes sure that the single line is the
        // expected one.
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, c.log) + logs.Count(engine::LogLevel::Error, c.log), 1) << c.name;
    }
}

TEST_F(Login, TheNotificationHandlerListensOncePerSocket) {
    // Never connected: only its event is raised.
    struct IdleSocket : GameSocket {
        bool IsConnected() const override { return false; }
        void ConnectAsync(const sdk::nakama::Session&, bool, std::chrono::seconds, const std::string&,
                          ConnectCallback) override {}
        // Runs the callback at once, since there is no connection whose closing would take time.
        void CloseAsync(std::function<void()> closed) override {
            if (closed) closed();
        }
    };
    // Two sockets, to tell a repeated login on one socket from a login after the socket was
    // replaced.
    auto first = std::make_shared<IdleSocket>();
    auto second = std::make_shared<IdleSocket>();
    int handled = 0;
    UserData::loginLinks.onNotification = [&](const sdk::nakama::Notification&) { ++handled; };
    UserData::Connection.Init(server, first, sdk::nakama::Account{}, sdk::nakama::Session{"token", "", "user", "name", {}});
    UserData::Login(std::nullopt, false, "1", "u", [](auto) {});
    UserData::Login(std::nullopt, false, "1", "u", [](auto) {});
    first->ReceivedNotification.Raise(sdk::nakama::Notification{});
    EXPECT_EQ(handled, 1) << "a repeated login listens once";
    // A new socket takes the handler over.
    UserData::Connection.Init(server, second, sdk::nakama::Account{}, sdk::nakama::Session{"token", "", "user", "name", {}});
    UserData::Login(std::nullopt, false, "1", "u", [](auto) {});
    // Both sockets raise a notification, yet the count only goes from 1 to 2, so one of them no
    // longer reaches the handler.
    first->ReceivedNotification.Raise(sdk::nakama::Notification{});
    second->ReceivedNotification.Raise(sdk::nakama::Notification{});
    EXPECT_EQ(handled, 2);
    // The logins were never answered, so the handler is attached when the login is sent and does
    // not wait for its reply.
    EXPECT_EQ(server->held.size(), 3u);
}

TEST_F(Login, TheFlagHoldsUntilTheLastRequestEnds) {
    // The flag rests on a count of open requests. It stands at two after the login below, at one
    // after the first release and at zero after the second. A plain flag would drop at the first
    // reply while the login was still waiting.
    UserData::GetUserDatas(false);
    UserData::Login(std::nullopt, false, "1", "u", [](auto) {});
    ASSERT_EQ(server->held.size(), 2u);
    server->Release(R"({"IsSuccess":true})");
    EXPECT_TRUE(UserData::isRpcRequest) << "the login is still out";
    // An error ends a request just as a reply does. If it did not lower the count, the flag would
    // stay up for good.
    server->Release("", ApiResponseError{500, 13, "down"});
    EXPECT_FALSE(UserData::isRpcRequest);
    EXPECT_EQ(UserData::rpcRequestsInFlight, 0);
}

TEST_F(Login, TheRefreshMergesTheBlocksAndLogsItsFailure) {
    UserData::userCurrencies = UserCurrencies{};
    int finished = 0;
    // The callback is expected after a success and after a failure alike, which is why the count
    // at the end is two.
    UserData::GetUserDatas(true, [&] { ++finished; });
    EXPECT_FALSE(server->held[0].payload) << "the refresh sends no payload";
    server->Release(R"({"IsSuccess":true,"Currencies":{"Diamond":7}})");
    EXPECT_EQ(UserData::Diamond, 7);
    UserData::GetUserDatas(true, [&] { ++finished; });
    server->Release("", ApiResponseError{0, 14, "connection reset"});
    // The failed refresh leaves the value from the successful one in place.
    EXPECT_EQ(UserData::Diamond, 7);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error clearing cards: connection reset"), 1);
    EXPECT_EQ(finished, 2);
}

// ---- The debounce ----

class Debounce : public Login {};

TEST_F(Debounce, ABusyKeyIsRefusedAndFreedAtOnceWhenItsRequestEnds) {
    for (const std::string key : {"ClaimChestReward", "OpenChestReward", "ClaimQuestReward", "ClaimInboxMessage", "PayEnergy"}) {
        const std::string refused = "Request: " + key + " is requesting";
        // The first start takes the key and logs nothing. The second is refused and logs the text,
        // so the count is one after both attempts.
        ASSERT_TRUE(request_frame::TryStartDebounced(key, refused)) << key;
        EXPECT_FALSE(request_frame::TryStartDebounced(key, refused)) << key;
        EXPECT_EQ(logs.Count(engine::LogLevel::Info, refused), 1) << key;
        EXPECT_TRUE(request_frame::TryStartDebounced("other-" + key, "")) << "keys are separate";
        // Still within the first 10 s of game time, and paused.
        engine::Time::SetTimeScale(0.0f);
        // With the time scale at zero this frame adds no game time, so only EndDebounced can have
        // freed the key that is taken again below.
        runtime.Step(0.5f);
        request_frame::EndDebounced(key);
        EXPECT_TRUE(request_frame::TryStartDebounced(key, refused)) << key;
        request_frame::EndDebounced(key);
        // The next key starts with game time running again.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(Debounce, AKeyWhoseReplyNeverComesIsFreeAfterTenSecondsOfGameTime) {
    ASSERT_TRUE(request_frame::TryStartDebounced("ClaimQuestReward", ""));
    // Paused: real time passes, game time does not.
    engine::Time::SetTimeScale(0.0f);
    // Sixty frames of 0.25 s are 15 s of real time, more than the ten-second limit, so the key
    // would be free by now if real time counted.
    runtime.StepFrames(60, 0.25f);
    EXPECT_FALSE(request_frame::TryStartDebounced("ClaimQuestReward", ""));
    engine::Time::SetTimeScale(1.0f);
    runtime.StepFrames(36, 0.25f);
    EXPECT_FALSE(request_frame::TryStartDebounced("ClaimQuestReward", "")) << "9 s of game time";
    // Thirty-six frames made 9 s, and six more bring game time to 10.5 s. The refused attempts in
    // between must not start the ten seconds again, or the key would still be taken here.
    runtime.StepFrames(6, 0.25f);
    EXPECT_TRUE(request_frame::TryStartDebounced("ClaimQuestReward", ""));
}

// ---- Error reports ----

class ErrorReport : public Login {};

TEST_F(ErrorReport, BeforeASessionItIsLoggedAndNotSent) {
    // There is a client but an empty session, which is the state before the login has succeeded.
    UserData::Connection.Init(server, sdk::nakama::Session{});
    int finished = 0;
    UserData::DoReportError("boom", "at A", "DoGameLogin", "", [&] { ++finished; });
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Error in DoGameLogin: boom"), 1);
    EXPECT_TRUE(server->held.empty());
    // The callback runs although nothing was sent, so a caller that waits for the report is not
    // held up.
    EXPECT_EQ(finished, 1);
    // Now there is no client either. The report is still logged, and the empty callback passed
    // below has to be accepted. The count reaches two because the capture keeps the earlier line.
    UserData::Connection = {};
    UserData::DoReportError("boom", "", "DoGameLogin", "", {});
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Error in DoGameLogin: boom"), 2);
}

TEST_F(ErrorReport, ItCarriesTheTraceAndOnlyTheStoreEntriesThatMayLeave) {
    // Eight entries go in and three are expected to come out: the guide progress, the last user id
    // and the activity level. Session tokens, the device id, purchase requests and the server key
    // have to stay on the device.
    const std::string store = nlohmann::ordered_json{
        {"nakama.authToken", "secret-a"},   {"nakama.refreshToken", "secret-r"}, {"nakama.deviceId", "dev"},
        {"PPKey_PurchaseRequests", "rcpt"}, {"PPKey_GuideInfoDic", "[1]"},       {"lastUserId", "u-9"},
        {"PPkey_ActivityLevel", 3},         {"serverKey", "k"}}
                                  .dump();
    int finished = 0;
    UserData::DoReportError("boom", "", "DoGameLogin", store, [&] { ++finished; });
    ASSERT_EQ(server->held.size(), 1u);
    EXPECT_EQ(server->held[0].id, "report_error");
    const nlohmann::json sent = SentPayload();
    EXPECT_EQ(sent["Place"], "DoGameLogin");
    // The message and the trace are joined by a newline, so an empty trace still leaves the
    // newline after "boom".
    EXPECT_EQ(sent["Exception"], "boom\n");
    // The store is sent as JSON text inside the request's JSON, so it has to be parsed a second
    // time.
    const nlohmann::json payload = nlohmann::json::parse(sent["Payload"].get<std::string>());
    EXPECT_EQ(payload, (nlohmann::json{{"PPKey_GuideInfoDic", "[1]"}, {"lastUserId", "u-9"}, {"PPkey_ActivityLevel", 3}}));
    // Searches the whole request and not just Payload, so a value that left under another member
    // would be found too.
    for (const char* secret : {"secret-a", "secret-r", "rcpt", "dev"})
        EXPECT_EQ(sent.dump().find(secret), std::string::npos) << secret;

    // A report that fails is logged as a warning, runs its callback once and lowers the in-flight
    // flag like any other request.
    server->Release("", ApiResponseError{500, 13, "down"});
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error DoReportError: down"), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(UserData::isRpcRequest);
}

}  // namespace
