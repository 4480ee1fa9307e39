/*
 * Checks the JSON script that tells the local SDKs how to answer. One test plays a script through
 * several modules at once, one runs the start-up, payment and video flows with no script at all,
 * and the rest check how a bad script or an unreadable file is reported. Callbacks append to a
 * shared list while the runtime steps frames, so the lists show both what was answered and in
 * which order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "sdk/script/SdkScript.h"

namespace {

using sdk::ScriptError;
using sdk::SdkScript;

// Every module, each with a step that differs from its default.
constexpr const char* kScript = R"({
  "ads": {
    "LoadRewardVideo": ["fill"],
    "Show": [{"outcome": "close_then_reward", "seconds": 1.5}, "invalid_reward"]
  },
  "taptap": {
    "Login": [{"outcome": "error", "message": "token check failed"}, "success"],
    "Startup": [{"outcome": "code", "code": 1100}]
  },
  "android": {
    "doBuy": [{"outcome": "cancel"}],
    "OnMessage": [{"outcome": "send", "at": 0.1, "message": {"method": "OnInitSuccess", "param": "Success"}}],
    "getConfigVersion": [{"outcome": "version", "version": "A20250527"}]
  },
  "antiaddiction": {"Login": [{"outcome": "verify", "band": "Teen"}]},
  "notifications": {"Initialize": ["fail"]},
  "webview": {"Load": [{"outcome": "loaded", "posts": ["close:"]}]}
})";

TEST(SdkScriptTest, OneScriptDrivesEveryStandIn) {
    engine::LogCapture logs;
    engine::Runtime runtime;
    sdk::LocalSdks sdks(SdkScript::Parse(kScript));
    std::vector<std::string> seen;

    // Init is given a frame to finish before the TapTap calls that depend on it.
    sdks.taptap->Init({"id", "token"}, {}, nullptr);
    runtime.Step(0.02f);
    // Takes the first of the two scripted Login steps, the error one, so its message is what gets
    // recorded.
    sdks.taptap->Login({"public_profile"}, [&](const sdk::taptap::LoginResult& r) { seen.push_back("login " + r.error); });
    sdks.taptap->SetComplianceCallback([&](int code, const std::string&) { seen.push_back("compliance " + std::to_string(code)); });
    sdks.taptap->Startup("u");
    sdks.android->SetMessageReceiver([&](const std::string& m) { seen.push_back(nlohmann::json::parse(m)["method"]); });
    // The scripted cancel reaches the game as an OnPayFailed message.
    sdks.android->doBuy("qx_1", 600, "o1", "Gems", "", "alipay");
    sdks.antiaddiction->Start([&](int code, const std::string&) { seen.push_back("kit " + std::to_string(code)); });
    sdks.antiaddiction->Configure({});
    sdks.antiaddiction->Login("u", sdk::antiaddiction::UserType::Unknown);
    sdks.notifications->Initialize({{"earning_channel0", "a", "a"}}, [&](bool ok) { seen.push_back(ok ? "notify ok" : "notify fail"); });
    // Ten frames of 0.02 s make 0.2 s, enough to pass the message scripted at 0.1 s, which
    // therefore comes last.
    runtime.StepFrames(10, 0.02f);

    // The first five entries follow the order of the calls above. The kit then reports 1010 and
    // 500 on its way through verification, and the timed message closes the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"login token check failed", "compliance 1100", "OnPayFailed", "kit 1060",
                                              "notify fail", "kit 1010", "kit 500",
                                              "OnInitSuccess"}));
    // Login passed Unknown, so Teen can only come from the band in the scripted verify step.
    EXPECT_EQ(sdks.antiaddiction->GetUserType("u"), sdk::antiaddiction::UserType::Teen);
    EXPECT_EQ(sdks.android->getConfigVersion("cfg_ver", "A"), "A20250527");
    // No video is shown and no page is loaded here, so the parsed steps are still in the scripts
    // and can be inspected.
    ASSERT_EQ(sdks.ads->script().show.size(), 2u);
    EXPECT_EQ(sdks.ads->script().show[0].seconds, 1.5);
    ASSERT_EQ(sdks.webview->script().pages.size(), 1u);
    EXPECT_EQ(sdks.webview->script().pages[0].posts, (std::vector<std::string>{"close:"}));
}

// The headless defaults: every flow of the game's start-up, payment and video roads ends, and ends
// within 3 s of simulated time, with the game paused (time scale 0) for the video as the game pauses.
TEST(SdkScriptTest, EveryHeadlessFlowEndsWithinThreeSeconds) {
    // With no script, each call is answered by its default outcome. The flows are chained as
    // callbacks inside callbacks, so a link that does not answer leaves its entries out of the
    // list.
    engine::LogCapture logs;
    engine::Runtime runtime;
    sdk::LocalSdks sdks;
    std::vector<std::string> ended;
    auto end = [&](std::string what) { ended.push_back(std::move(what)); };

    sdk::ads::AdSdkConfig config;
    config.appId = "5000001";
    sdks.ads->Init(config);
    sdks.ads->Start([&](bool ok, const std::string&) {
        sdk::ads::RewardVideoRequest request;
        request.slotId = "9001";
        sdk::ads::RewardLoadListener load;
        load.OnCachedAd = [&](sdk::ads::RewardVideoAd ad) {
            sdk::ads::RewardInteractionListener show;
            show.OnRewardArrived = [&](bool valid, int, const std::string&) { end(valid ? "reward" : "bad reward"); };
            show.OnClosed = [&] { end("video closed"); };
            // From here on scaled game time stands still, so the video and the other open flows
            // can finish only if they do not depend on it.
            engine::Time::SetTimeScale(0.0f);
            sdks.ads->Show(ad, show, {});
        };
        if (ok) sdks.ads->LoadRewardVideo(request, load);
    });
    sdks.taptap->Init({"id", "token"}, {}, [&](const sdk::taptap::InitResult&) {
        sdks.taptap->CurrentAccount([&](const sdk::taptap::AccountResult& saved) {
            // A saved login would skip the rest of this chain: its own entry would appear, and the
            // compliance and limit entries would be missing.
            if (saved.account) return end("unexpected saved login");
            sdks.taptap->Login({"public_profile"}, [&](const sdk::taptap::LoginResult& login) {
                sdks.taptap->SetComplianceCallback([&](int code, const std::string&) { end("compliance " + std::to_string(code)); });
                sdks.taptap->Startup(login.account.unionId);
                sdks.taptap->CheckPaymentLimit(600, [&](const sdk::taptap::PaymentLimit& l) { end("limit " + std::to_string(l.status)); }, nullptr);
            });
        });
    });
    sdks.android->SetMessageReceiver([&](const std::string& text) {
        const nlohmann::json message = nlohmann::json::parse(text);
        // OnPreparePay is a middle step that carries the order id into doBuy; other messages count
        // as an end, so a finished purchase leaves only OnPaySuccess.
        if (message["method"] == "OnPreparePay") {
            sdks.android->doBuy("qx_1", 600, message["gameOrderId"], "Gems", "", "alipay");
        } else {
            end(message["method"]);
        }
    });
    sdks.android->doBuyPrepare("qx_1", "600", "o1", "alipay");
    sdks.antiaddiction->Start([&](int code, const std::string&) {
        // The kit can report several codes on the way, as the scripted test shows, so only
        // admission counts as the end.
        if (code == sdk::antiaddiction::code::EnterGame) end("kit admitted");
    });
    sdks.antiaddiction->Configure({});
    sdks.antiaddiction->Login("u", sdk::antiaddiction::UserType::Unknown);
    sdks.notifications->Initialize({{"earning_channel0", "a", "a"}}, [&](bool ok) { end(ok ? "notifications" : "no notifications"); });
    // Callbacks go by position: message, error, http, loaded, started. Only loaded is set, so a
    // page that fails adds no entry.
    sdks.webview->Init({nullptr, nullptr, nullptr, [&](const std::string&) { end("page"); }, nullptr}, {});
    sdks.webview->LoadURL("https://example.invalid/notice");

    // 150 frames of 0.02 s are exactly the 3 s limit.
    runtime.StepFrames(150, 0.02f);
    // The order between independent SDKs is not under test. Sorting is by byte value, which puts
    // the capital O of OnPaySuccess first.
    std::sort(ended.begin(), ended.end());
    // Eight ends: two each from TapTap and the video, and one each from payment, kit,
    // notifications and page. A flow that ended twice would also fail the comparison.
    EXPECT_EQ(ended, (std::vector<std::string>{"OnPaySuccess", "compliance 500", "kit admitted", "limit 1", "notifications",
                                               "page", "reward", "video closed"}));
    EXPECT_EQ(sdks.analytics->file(), std::nullopt);
}

// Each case pairs a faulty script with the line, counted from 1, that the error must name, and
// with a part of its text.
TEST(SdkScriptTest, AFaultFailsTheLoadWithItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"{\n \"ads\": {\n  \"Show\": [\"skip\",\n   \"nofill\"]\n }\n}", 4, "unknown outcome \"nofill\" of ads.Show"},
        {"{\n \"taptap\": {\n  \"Login\": [\n   {\"outcome\": \"succes\"}\n  ]\n }\n}", 4, "unknown outcome \"succes\""},
        {"{\n \"ads\": {\n  \"Play\": []\n }\n}", 3, "unknown call \"Play\" of ads"},
        {"{\n \"ads\": {},\n \"haptics\": {}\n}", 3, "unknown module \"haptics\""},
        {"{\n \"ads\": {\n  \"Show\": [\"skip\"\n }\n}", 4, "not JSON"},
        {"{\"antiaddiction\": {\"Login\": [\n {\"outcome\": \"verify\",\n  \"band\": \"Elder\"}]}}", 3, "unknown band \"Elder\""},
        {"{\"ads\": {\"Show\": [\n {\"outcome\": \"skip\", \"seconds\": \"two\"}]}}", 2, "\"seconds\" must be a number"},
        {"{\"ads\": {\"Show\": [\n {\"outcome\": \"skip\", \"seconds\": 9}]}}", 2, "a video lasts 0 to 3 s"},
        {"{\"android\": {\"OnMessage\": [\n {\"outcome\": \"send\"}]}}", 2, "needs its \"message\""},
        {"{\"taptap\": {\"Startup\": [\n {\"seconds\": 1}]}}", 2, "needs an outcome name"},
        {"[]", 1, "an object of modules"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SdkScript::Parse(c.text);
            // Reached only when Parse accepts the faulty text.
            ADD_FAILURE() << "loaded";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            // rfind with start position 0 can match only at the beginning, so this checks that the
            // message opens with the "line N: " prefix.
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error.what();
        }
    }
}

TEST(SdkScriptTest, LoadsFromAFileAndNamesAFileItCannotRead) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "sdk-script.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << kScript;
    // Two is the number of Login steps in kScript, so the content was parsed and not just opened.
    EXPECT_EQ(SdkScript::Load(file).taptap.login.size(), 2u);
    // An unreadable file raises the same exception type as a faulty script, so a caller needs one
    // handler for both.
    EXPECT_THROW(SdkScript::Load(file.string() + ".missing"), ScriptError);
}

}  // namespace
