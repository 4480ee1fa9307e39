/*
 * Drives the requests of `UserData` against an in-process server and checks what reaches the
 * caller, the records and the player. A test registers a handler for an RPC name, starts a
 * request, and calls `Answer` to step the runtime one frame, on which the reply or the thrown
 * error is delivered. The reply's blocks are merged into `UserData` and the callback gets its
 * result; a failed map finish raises a message box instead, which the fixture collects in
 * `dialogs`. The test then plays the player by calling the dialog's callbacks. Without that frame
 * step, connected requests stay unanswered.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/data/MapPassInfo.h"

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::InProcessClient;

// A game with an in-process server and the dialogs it raised; each dialog is answered by the test.
class RequestFrame : public ::testing::Test {
protected:
    // The reset comes first so that the connection and the listener are set up on clean statics.
    // The listener stands in for the message box UI: it keeps the models so that a test can press
    // their buttons.
    void SetUp() override {
        StaticsRegistry::ResetAll();
        server = std::make_shared<InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        EventDispatcher::AddEventListener(
            Texts::EventShowMessageBoxUI,
            EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [this](bool show, std::shared_ptr<MessageBoxUIModel> model) {
                // An event with `show` false asks to hide the box and is not recorded, so the size
                // of `dialogs` counts the boxes raised.
                if (show) dialogs.push_back(std::move(model));
            }));
    }
    // The listener captures the fixture, so it has to be removed from the static dispatcher before
    // the fixture is destroyed.
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // Lets the server's answers arrive.
    void Answer() { runtime.Step(0.02f); }

    // Declared first and therefore destroyed last, after the server and the dialogs.
    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<InProcessClient> server;
    std::vector<std::shared_ptr<MessageBoxUIModel>> dialogs;
};

// Only the category and the outcome vary between tests; the fixed map and battle ids keep the
// reports otherwise alike.
MapPassInfo Report(MapCategory category, bool result) {
    MapPassInfo info;
    info.Category = category;
    info.Result = result;
    info.MapId = 7;
    info.BattleId = "b-1";
    return info;
}

TEST_F(RequestFrame, InProcessAnswersArriveOnALaterFrame) {
    server->Register("Echo", [](const std::string& payload) { return "<" + payload + ">"; });
    // A handler refuses by throwing `ApiResponseError`, which reaches the caller as the answer's
    // `Error` and not as an exception.
    server->Register("refuse", [](const std::string&) -> std::string { throw ApiResponseError{400, 3, "bad"}; });
    struct Case {
        std::string id;
        std::optional<std::string> payload;
        std::string text;
        int status;
    };
    // `ECHO` and `echo` both find the handler registered as `Echo`, so names ignore case. An
    // absent payload reaches the handler as an empty string, giving `<>`, and an unregistered name
    // answers 404.
    for (const Case& c : {Case{"ECHO", "x", "<x>", 0}, Case{"echo", std::nullopt, "<>", 0}, Case{"refuse", "x", "", 400},
                          Case{"missing", "x", "", 404}}) {
        std::optional<sdk::nakama::RpcAnswer> got;
        server->RpcAsync(UserData::Connection.Session, c.id, c.payload, [&](const auto& answer) { got = answer; });
        // The callback must not run inside `RpcAsync`, so callers may rely on their code after the
        // call running first.
        EXPECT_FALSE(got) << c.id;
        Answer();
        ASSERT_TRUE(got) << c.id;
        EXPECT_EQ(got->Payload, c.text) << c.id;
        EXPECT_EQ(got->Error ? got->Error->StatusCode : 0, c.status) << c.id;
    }
    std::optional<sdk::nakama::RpcAnswer> got;
    // An empty session is refused with an error, although the same `echo` was answered above.
    server->RpcAsync({}, "echo", "x", [&](const auto& answer) { got = answer; });
    Answer();
    ASSERT_TRUE(got && got->Error);
    EXPECT_EQ(got->Error->GrpcStatusCode, 16);
}

TEST_F(RequestFrame, MapFinishSelectsTheOpenedMainMapOnlyForAnAcceptedMainVictory) {
    struct Case {
        MapCategory category;
        bool result;
        bool accepted;
        int selected;
    };
    // Each case after the first breaks one condition: the server refuses, the battle was lost, or
    // the map is not a main one. In those the selection stays at 1; the first moves it to the
    // opened map, 4.
    for (const Case& c : {Case{MapCategory::Main, true, true, 4}, Case{MapCategory::Main, true, false, 1},
                          Case{MapCategory::Main, false, true, 1}, Case{MapCategory::Challenge, true, true, 1}}) {
        UserData::SelectedBigMapIndex = 1;
        const std::string reply = std::string("{\"IsSuccess\":") + (c.accepted ? "true" : "false") +
                                  ",\"Payload\":\"[]\",\"Maps\":{\"OpenBigMapIndex\":4}}";
        // Registering the name again replaces the previous case's handler. The lambda refers to
        // this iteration's `reply`, so the answer has to arrive before the iteration ends, which
        // `Answer` below ensures.
        server->Register("map_finished", [&](const std::string&) { return reply; });
        std::vector<std::pair<bool, std::optional<std::string>>> answers;
        UserData::DoMapReward(7, Report(c.category, c.result),
                              [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
        // The flag is raised as soon as the request starts and is lowered by the time the
        // callback's result is checked.
        EXPECT_TRUE(UserData::isRpcRequest);
        Answer();
        EXPECT_FALSE(UserData::isRpcRequest);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.accepted);
        EXPECT_EQ(answers[0].second, std::optional<std::string>("[]"));
        EXPECT_EQ(UserData::SelectedBigMapIndex, c.selected) << static_cast<int>(c.category) << c.result << c.accepted;
        // The map block is merged in all four cases, even when the reply says `IsSuccess` false;
        // just the selection depends on the outcome.
        EXPECT_EQ(UserData::OpenBigMapIndex, 4);
    }
    // A refusal is an answer from the server and goes straight to the callback. The retry dialog
    // is for requests that got no usable reply.
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(RequestFrame, FailedMapFinishAsksToRetryAndAnswersOnce) {
    int calls = 0;
    // Fails in two different ways before succeeding: call 1 throws, call 2 returns an empty text,
    // call 3 delivers the reward.
    server->Register("map_finished", [&](const std::string&) -> std::string {
        ++calls;
        if (calls == 1) throw ApiResponseError{0, 14, "connection lost"};
        if (calls == 2) return "";  // no reply at all
        return R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5}]"})";
    });
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    UserData::DoMapReward(7, Report(MapCategory::Main, true),
                          [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
    // Each pass takes one failure: the dialog appears, the callback is still unanswered, and OK
    // sends the report again. The second pass therefore ends with the third request under way,
    // which the `Answer` after the loop completes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Answer();
        ASSERT_EQ(dialogs.size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_EQ(dialogs.back()->Content, "由于网络错误，结算无法完成，是否要重试？");
        EXPECT_EQ(dialogs.back()->TextOK, "重试");
        EXPECT_EQ(dialogs.back()->TextCancel, "放弃");
        EXPECT_TRUE(answers.empty());
        dialogs.back()->OKCallback();
        dialogs.back()->CloseCallback();  // a dialog that also reports its closing changes nothing
    }
    Answer();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "API Error: connection lost"), 1);
    // The empty reply is logged under its own text, apart from the API error, so both failed
    // attempts leave one entry each.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Unexpected Error: RPC response is null"), 1);
    // Every attempt sent the same report.
    const auto sent = server->CallsOf("map_finished");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].Payload, sent[0].Payload);
    EXPECT_EQ(sent[2].Payload, sent[0].Payload);

    // Abandoning answers (false, none), once.
    server->Register("map_finished", [](const std::string&) -> std::string { throw ApiResponseError{500, 13, "down"}; });
    answers.clear();
    UserData::DoMapReward(7, Report(MapCategory::Main, true),
                          [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
    Answer();
    // Two dialogs from the retries above plus this one, as `dialogs` is not cleared in between.
    ASSERT_EQ(dialogs.size(), 3u);
    // The reverse of the order in the loop: closing comes first and settles the matter, so the OK
    // after it must not send a new request.
    dialogs.back()->CloseCallback();
    dialogs.back()->OKCallback();
    Answer();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_FALSE(answers[0].second);
    // Three attempts from the first part plus one abandoned here. A fifth would mean that the late
    // OK was obeyed.
    EXPECT_EQ(server->CallsOf("map_finished").size(), 4u);
}

TEST_F(RequestFrame, BreakOffAndExtraRewardAnswerFalseOnEveryFailure) {
    struct Case {
        const char* name;
        std::function<std::string()> reply;
        bool success;
        std::size_t rewards;
    };
    // An empty object in the reward list still counts as an entry, hence 2 rewards in the first
    // case. In the last one the payload is an object where a list is expected, which fails the
    // extra reward alone, since the break-off does not read the payload.
    const std::vector<Case> cases = {
        {"accepted", [] { return std::string(R"({"IsSuccess":true,"Payload":"[{\"Type\":1,\"Count\":3},{}]"})"); },
         true, 2},
        {"refused", [] { return std::string(R"({"IsSuccess":false})"); }, false, 0},
        {"server error", []() -> std::string { throw ApiResponseError{500, 13, "down"}; }, false, 0},
        {"unreadable", [] { return std::string("{not json"); }, false, 0},
        {"unreadable rewards", [] { return std::string(R"({"IsSuccess":true,"Payload":"{}"})"); }, false, 0},
    };
    for (const Case& c : cases) {
        server->Register("map_break_off", [&](const std::string&) { return c.reply(); });
        server->Register("map_extra_reward", [&](const std::string&) { return c.reply(); });
        std::vector<bool> breakOff;
        std::vector<std::pair<bool, std::size_t>> extra;
        // Both requests are started before the single `Answer`, so one frame has to deliver both
        // replies, and the busy flag must be down after the pair.
        UserData::DoMapBreakOff(Report(MapCategory::Main, false), [&](bool ok) { breakOff.push_back(ok); });
        UserData::DoMapExtraReward(7, Report(MapCategory::Main, true),
                                   [&](bool ok, const std::optional<std::vector<RewardInfo>>& rewards) {
                                       // Folds "no list" and "empty list" into 0, so a case needs
                                       // just one number to compare.
                                       extra.emplace_back(ok, rewards ? rewards->size() : 0);
                                   });
        Answer();
        ASSERT_EQ(breakOff.size(), 1u) << c.name;
        ASSERT_EQ(extra.size(), 1u) << c.name;
        // A reply whose rewards cannot be read still broke off fine.
        EXPECT_EQ(breakOff[0], c.success || std::string(c.name) == "unreadable rewards") << c.name;
        EXPECT_EQ(extra[0], std::make_pair(c.success, c.rewards)) << c.name;
        EXPECT_FALSE(UserData::isRpcRequest);
    }
    // Unlike a map finish, these two requests report failure to the caller without asking the
    // player to retry.
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(RequestFrame, BlessingRequestSendsItsHandlerAndMergesTheBlocks) {
    std::vector<std::string> payloads;
    server->Register("blessing_buff", [&](const std::string& payload) {
        payloads.push_back(payload);
        return std::string(R"({"IsSuccess":true,"Payload":"ok","Activity":{"BlessingBuffExpirationTimes":{"3":1700000000000}},
                              "Currencies":{"Diamond":40}})");
    });
    int currencyEvents = 0;
    // Two requests, each answered with a currencies block and an activity block, so this event and
    // the rebuild hook below must fire twice each, once per reply.
    GameEventManager::AddEventListener(GameEvents::UpdateCurrencyAll, EventHandler<>(this, [&] { ++currencyEvents; }));
    int rebuilt = 0;
    UserData::OnActivityDataReplaced = [&] { ++rebuilt; };
    // Set by hand and absent from the replies, so it shows whether the merge leaves other blocks
    // alone.
    UserData::userMapData = UserMapData{.PassedBigMapIndex = 2, .OpenBigMapIndex = 3};
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    UserData::DoBlessingBuff("OnGetBlessingBuff", std::nullopt,
                             [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
    UserData::DoBlessingBuff("OnGetBlessingBuff", "{\"Id\":3}",
                             [&](bool ok, const std::optional<std::string>& text) { answers.emplace_back(ok, text); });
    Answer();
    ASSERT_EQ(payloads.size(), 2u);
    // The handler name and the payload travel in one envelope. A missing payload is sent as an
    // explicit null, and a given one as a string, so its own JSON appears escaped.
    EXPECT_EQ(payloads[0], R"({"handlerName":"OnGetBlessingBuff","payload":null})");
    EXPECT_EQ(payloads[1], R"({"handlerName":"OnGetBlessingBuff","payload":"{\"Id\":3}"})");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::make_pair(true, std::optional<std::string>("ok")));
    EXPECT_EQ(currencyEvents, 2);
    EXPECT_EQ(rebuilt, 2);
    ASSERT_TRUE(UserData::userActivityData && UserData::userActivityData->BlessingBuffExpirationTimes);
    EXPECT_EQ(UserData::userActivityData->BlessingBuffExpirationTimes->at(3), 1700000000000);
    EXPECT_EQ(UserData::Diamond, 40);
    // Blocks the reply did not carry stay as they were.
    ASSERT_TRUE(UserData::userMapData);
    EXPECT_EQ(UserData::userMapData->OpenBigMapIndex, 3);
}

TEST_F(RequestFrame, WithoutAConnectionEveryRequestFailsAtOnce) {
    // An empty connection has no client to send through.
    UserData::Connection = {};
    std::vector<bool> answers;
    UserData::DoMapBreakOff(Report(MapCategory::Main, false), [&](bool ok) { answers.push_back(ok); });
    UserData::DoBlessingBuff("x", std::nullopt, [&](bool ok, const auto&) { answers.push_back(ok); });
    // There is no `Answer` in this test: both callbacks have already run inside the calls. The
    // busy flag must also be down, or the game would appear to wait for a reply that cannot come.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(UserData::isRpcRequest);
}

}  // namespace
