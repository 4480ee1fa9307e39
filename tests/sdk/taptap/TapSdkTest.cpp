/*
 * Checks the scripted TapTap SDK: login, saved account, compliance codes, payment limits and
 * initialisation. Steps pushed into a script list are used up in call order, and a call that finds
 * its list empty gets the default outcome. Answers come on a later frame, so the tests make their
 * calls, step the runtime and then compare the collected answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/taptap/ScriptedTapSdk.h"
#include "sdk/taptap/TapSettings.h"

namespace {

using namespace sdk::taptap;

class TapSdk : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    ScriptedTapSdk tap;

    // Copies the default credentials, which are enough for Init to succeed.
    TapOptions Options() {
        TapSettings settings;
        TapOptions options;
        options.clientId = settings.clientId;
        options.clientToken = settings.clientToken;
        return options;
    }
    // The step lets Init finish, so later calls are not refused as uninitialised.
    void InitOk() {
        tap.Init(Options(), {}, nullptr);
        runtime.Step(0.02f);
    }
    void Frame() { runtime.Step(0.02f); }
};

TEST_F(TapSdk, LoginOutcomes) {
    struct Case {
        const char* outcome;
        Outcome expected;
        std::string error;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"success", Outcome::Success, "", true},
        {"cancel", Outcome::Cancelled, "", false},
        {"error", Outcome::Failed, "network down", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // A new SDK for each case keeps the login state of one case out of the next.
        ScriptedTapSdk sdk;
        sdk.Init(Options(), {}, nullptr);
        // The message is scripted for each outcome, but only "error" may pass it on; success and
        // cancel must report an empty error.
        sdk.script().login.push_back({c.outcome, "network down"});
        std::vector<LoginResult> results;
        sdk.Login({"public_profile"}, [&](const LoginResult& r) { results.push_back(r); });
        EXPECT_TRUE(results.empty()) << "answered inside the call";
        runtime.Step(0.02f);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].outcome, c.expected);
        EXPECT_EQ(results[0].error, c.error);
        EXPECT_EQ(sdk.loggedIn(), c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(results[0].account.unionId, "headless-union-id");
        }
    }
}

// Calls made too early still get an answer, so a waiting caller does not hang. Compliance has no
// error handler, so its failure arrives as code -1 with the reason in the data.
TEST_F(TapSdk, EveryCallBeforeInitIsAnsweredWithAFailure) {
    std::vector<std::string> answers;
    tap.Login({"public_profile"}, [&](const LoginResult& r) { answers.push_back("login " + r.error); });
    tap.CurrentAccount([&](const AccountResult& r) { answers.push_back("account " + r.error.value_or("none")); });
    tap.SetComplianceCallback([&](int code, const std::string& data) { answers.push_back(std::to_string(code) + " " + data); });
    tap.Startup("u1");
    // The success handler is null: on this path only the failure handler is needed.
    tap.CheckPaymentLimit(100, nullptr, [&](const std::string& e) { answers.push_back("limit " + e); });
    tap.SubmitPayment(100, nullptr, [&](const std::string& e) { answers.push_back("submit " + e); });
    Frame();
    const std::string no = "the SDK is not initialised";
    EXPECT_EQ(answers, (std::vector<std::string>{"login " + no, "account " + no, "-1 " + no, "limit " + no, "submit " + no}));
}

TEST_F(TapSdk, TheSavedLoginCheckSeesTheAccountOnlyWhileLoggedIn) {
    InitOk();
    std::vector<std::string> seen;
    // Asks for the saved account and steps one frame, so each check adds one entry before the next
    // action changes the state.
    auto check = [&] {
        tap.CurrentAccount([&](const AccountResult& r) {
            // An error is tested first, because a failed query also has no account and would
            // otherwise read as "none".
            seen.push_back(r.error ? "error" : r.account ? r.account->openId : "none");
        });
        Frame();
    };
    check();
    tap.Login({"public_profile"}, nullptr);
    Frame();
    check();
    tap.Logout();
    check();
    // Makes the query itself fail, which must stay distinct from finding no account.
    tap.script().currentAccount.push_back({"error"});
    check();
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "headless-open-id", "none", "error"}));
}

TEST_F(TapSdk, ComplianceCodesComeThroughTheCallback) {
    InitOk();
    std::vector<int> codes;
    tap.SetComplianceCallback([&](int code, const std::string&) { codes.push_back(code); });
    // Four steps serve the first four Startup calls: 500, 1001, 1030 and the explicit 1100. The
    // fifth call finds the list empty and gets the default 500, and the empty user id after it
    // gives -1.
    tap.script().startup = {{"admitted"}, {"switch_account"}, {"time_limit"}, {"code", "", "", 1100}};
    for (int i = 0; i < 5; ++i) tap.Startup("headless-union-id");
    tap.Startup("");
    EXPECT_TRUE(codes.empty());
    Frame();
    EXPECT_EQ(codes, (std::vector<int>{500, 1001, 1030, 1100, 500, -1}));
}

TEST_F(TapSdk, PaymentLimitAndSubmission) {
    InitOk();
    std::vector<std::string> answers;
    // Sends both outcomes to one list, so the comparison shows which handler ran and in what
    // order.
    auto limit = [&](long amount) {
        tap.CheckPaymentLimit(
            amount, [&](const PaymentLimit& l) { answers.push_back(std::to_string(l.status) + " " + l.title + "|" + l.description); },
            [&](const std::string& e) { answers.push_back("failed " + e); });
    };
    // Two steps for four calls: the first is refused with status 0 and its texts, the second fails
    // as offline, the third gets the default status 1 with empty texts, and -1 is turned down as a
    // negative amount.
    tap.script().checkPaymentLimit = {{"refused", "健康消费提示", "本月剩余 0 元"}, {"error", "offline"}};
    limit(600);
    limit(600);
    limit(600);
    limit(-1);
    // One step for two submissions, so the first is rejected and the second succeeds by default.
    tap.script().submitPayment = {{"error", "rejected"}};
    tap.SubmitPayment(600, [&] { answers.push_back("submitted"); }, [&](const std::string& e) { answers.push_back("failed " + e); });
    tap.SubmitPayment(600, [&] { answers.push_back("submitted"); }, [&](const std::string& e) { answers.push_back("failed " + e); });
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"0 健康消费提示|本月剩余 0 元", "failed offline", "1 |", "failed negative amount",
                                                 "failed rejected", "submitted"}));
}

TEST_F(TapSdk, InitWithoutCredentialsFailsAndCredentialsAreNeverLogged) {
    std::vector<InitResult> results;
    // Empty options fail by themselves, with no scripted step. The cancel pushed next goes to the
    // second Init, and the third succeeds by default.
    tap.Init({}, {}, [&](const InitResult& r) { results.push_back(r); });
    tap.script().init.push_back({"cancel"});
    tap.Init(Options(), {}, [&](const InitResult& r) { results.push_back(r); });
    tap.Init(Options(), {}, [&](const InitResult& r) { results.push_back(r); });
    Frame();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, Outcome::Failed);
    EXPECT_EQ(results[1].outcome, Outcome::Cancelled);
    EXPECT_EQ(results[2].outcome, Outcome::Success);
    // These calls produce more log entries and recorded arguments for the search below.
    tap.Login({"public_profile"}, nullptr);
    tap.SetComplianceCallback(nullptr);
    tap.Startup("headless-union-id");
    Frame();
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find(Options().clientToken), std::string::npos);
        EXPECT_EQ(entry.message.find(Options().clientId), std::string::npos);
    }
    for (const auto& call : tap.calls().All()) {
        for (const std::string& arg : call.args) EXPECT_EQ(arg.find(Options().clientToken), std::string::npos);
    }
}

TEST(TapSettingsTest, TheEnvironmentOverridesThePlaceholders) {
    ::setenv("SC_TAPTAP_CLIENT_ID", "abcdefghijklmnopqr", 1);
    // The variable is read during this call, so it can be removed right after and does not reach
    // other tests.
    TapSettings settings = TapSettings::FromEnvironment();
    ::unsetenv("SC_TAPTAP_CLIENT_ID");
    EXPECT_EQ(settings.clientId, "abcdefghijklmnopqr");
    // Only the id was set in the environment, so the token must keep its default.
    EXPECT_EQ(settings.clientToken, TapSettings{}.clientToken);
}

}  // namespace
