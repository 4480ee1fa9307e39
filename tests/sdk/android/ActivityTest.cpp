/*
 * Drives ScriptedActivity the way a game would: calls go in, and answers come back as JSON
 * messages through the receiver while the Runtime is stepped. A script decides how a prepare or a
 * payment ends and which messages are sent unasked at given times. The fixture parses what arrives
 * into one shared list, so the tests check its size right after a step to see when a message came
 * as well as what it said.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/android/ScriptedActivity.h"

namespace {

using namespace sdk::android;
using nlohmann::json;

class Activity : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::vector<json> received;

    // Also used to set the receiver a second time, which stands for the game starting again. The
    // list isn't cleared here, so the sizes checked later count messages from before and after a
    // restart.
    void Listen(ScriptedActivity& activity) {
        activity.SetMessageReceiver([this](const std::string& text) { received.push_back(json::parse(text)); });
    }
};

TEST_F(Activity, APaymentRunIsAnsweredByScript) {
    struct Case {
        PrepareOutcome prepare;
        PayStep pay;
        // An empty payMethod marks a run that ends with the prepare.
        std::string prepareParam, payMethod, errMsg;
    };
    const std::vector<Case> cases = {
        {PrepareOutcome::Ok, {PayOutcome::Success}, "Success", "OnPaySuccess", ""},
        {PrepareOutcome::Ok, {PayOutcome::Cancel}, "Success", "OnPayFailed", "cancel"},
        {PrepareOutcome::Ok, {PayOutcome::Error, "card declined"}, "Success", "OnPayFailed", "card declined"},
        {PrepareOutcome::Failed, {}, "Failed", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payMethod + c.errMsg);
        received.clear();
        ScriptedActivity activity({{c.prepare}, {c.pay}, {}});
        Listen(activity);
        activity.doBuyPrepare("qx_gem_1", "600", "order-1", "alipay");
        // The answer must not come from inside doBuyPrepare; it takes a frame.
        EXPECT_TRUE(received.empty());
        runtime.Step(0.02f);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0]["method"], "OnPreparePay");
        EXPECT_EQ(received[0]["param"], c.prepareParam);
        EXPECT_EQ(received[0]["gameOrderId"], "order-1");
        // A failed prepare still names the order but leads to no payment, so there is no second
        // message to look for.
        if (c.payMethod.empty()) continue;
        EXPECT_EQ(received[0]["productId"], "qx_gem_1");
        activity.doBuy("qx_gem_1", 600, "order-1", "Gems", "", "alipay");
        runtime.Step(0.02f);
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[1]["method"], c.payMethod);
        EXPECT_EQ(received[1]["gameOrderId"], "order-1");
        // value() gives "" for a missing errMsg, so a success passes with or without the field.
        EXPECT_EQ(received[1].value("errMsg", ""), c.errMsg);
        EXPECT_EQ(received[1].contains("receipt"), c.payMethod == "OnPaySuccess");
    }
}

TEST_F(Activity, AKilledPaymentDiesWhereScriptedAndKeepsItsSuccessForTheRestartedGame) {
    // Killed before the game heard of the success: the next game to listen gets it.
    ScriptedActivity activity({{}, {{PayOutcome::Kill}, {PayOutcome::KillAfterSuccess}}, {}});
    int kills = 0;
    // The kill is only reported here: the test process lives on and can play the restarted game.
    activity.onKill = [&] { ++kills; };
    Listen(activity);
    activity.doBuy("qx_gem_1", 600, "order-1", "Gems", "", "alipay");
    runtime.Step(0.02f);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(activity.calls().Count("KillProcess"), 1);
    // Setting the receiver again is what releases the stored success. Its receipt is still that of
    // order-1, so the order can be finished after a restart.
    Listen(activity);
    runtime.Step(0.02f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["method"], "OnPaySuccess");
    EXPECT_EQ(received[0]["receipt"], "paid:order-1");

    // Killed after the game got the success: delivered once, then the process dies, nothing kept.
    activity.doBuy("qx_gem_1", 600, "order-2", "Gems", "", "alipay");
    runtime.Step(0.02f);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]["gameOrderId"], "order-2");
    EXPECT_EQ(kills, 2);
    Listen(activity);
    runtime.Step(0.02f);
    // Still 2: a success that was already delivered must not come again, or the order would be
    // seen as paid twice.
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(Activity, APaymentWithoutAnOrderIdFails) {
    ScriptedActivity activity;
    Listen(activity);
    // The empty third argument is the order id. The script is the default one, so the failure
    // comes from the missing id and not from a scripted outcome.
    activity.doBuy("qx_gem_1", 600, "", "Gems", "", "alipay");
    runtime.Step(0.02f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["method"], "OnPayFailed");
    EXPECT_EQ(received[0]["errMsg"], "no game order id");
}

TEST_F(Activity, TheTranscriptIsSentAtItsTimesOnceTheReceiverIsSet) {
    ActivityScript script;
    // The later message is listed first, to show that the times decide the order and not the
    // position in the list.
    script.transcript = {{0.5, R"({"method":"OnLoginSuccess","param":"{}"})"}, {0.0, R"({"method":"OnInitSuccess","param":"Success"})"}};
    ScriptedActivity activity(script);
    // 50 frames of 0.02 are 1 second, past both times. Only the 0.0 message arrives on the first
    // step after Listen, so the clock starts with the receiver.
    runtime.StepFrames(50, 0.02f);  // nothing goes before the game listens
    Listen(activity);
    EXPECT_TRUE(received.empty());
    runtime.Step(0.02f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["method"], "OnInitSuccess");
    // 30 more frames add 0.6 seconds, which passes the 0.5 mark.
    runtime.StepFrames(30, 0.02f);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]["method"], "OnLoginSuccess");
}

TEST_F(Activity, CallsAreRecordedAndAnalyticsGoOnToTheSink) {
    // Declared before the activity, which gets its address, so that it is destroyed after it.
    sdk::analytics::RecordingAnalytics sink;
    ScriptedActivity activity({}, &sink);
    activity.onUserAgreed();
    activity.logEvent("shop_buy_request", {{"id", "qx_gem_1"}});
    activity.afEvent("iap_qx_gem_1", std::nullopt);
    activity.onUserSignIn("u1", "Player", 3, 2);
    activity.doBuyFinished("ch-1", "qx_gem_1", "alipay");
    EXPECT_EQ(activity.getConfigVersion("cfg_ver", "A"), "headless");
    activity.StartViewIntent("market://details?id=local.headless.client");
    activity.ShowToast("hello");
    activity.Relaunch();
    activity.KillProcess();
    std::vector<std::string> names;
    for (const auto& call : activity.calls().All()) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"onUserAgreed", "logEvent", "afEvent", "onUserSignIn", "doBuyFinished",
                                               "getConfigVersion", "StartViewIntent", "ShowToast", "Relaunch", "KillProcess"}));
    // Arguments are recorded as text, so the numbers 3 and 2 come back as "3" and "2".
    EXPECT_EQ(activity.calls().Last("onUserSignIn").args, (std::vector<std::string>{"u1", "Player", "3", "2"}));
    // Only logEvent reaches the sink; afEvent is recorded as a call and goes no further.
    ASSERT_EQ(sink.events().size(), 1u);
    EXPECT_EQ(sink.events()[0].params.at("id"), "qx_gem_1");
}

}  // namespace
