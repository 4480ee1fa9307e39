#include "sdk/taptap/ScriptedTapSdk.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/base/Debug.h"
#include "sdk/common/ScriptJson.h"

namespace sdk::taptap {
namespace {

constexpr const char* kNotInitialised = "the SDK is not initialised";

std::deque<TapStep>* StepsOf(TapScript& script, const std::string& call) {
    if (call == "Init") return &script.init;
    if (call == "Login") return &script.login;
    if (call == "CurrentAccount") return &script.currentAccount;
    if (call == "Startup") return &script.startup;
    if (call == "CheckPaymentLimit") return &script.checkPaymentLimit;
    return &script.submitPayment;
}

}  // namespace

std::string AccessToken::ToJson() const {
    return nlohmann::json{{"kid", kid}, {"mac_key", macKey}, {"token_type", tokenType}, {"mac_algorithm", macAlgorithm}}.dump();
}

TapAccount TestAccount() {
    TapAccount account;
    account.openId = "headless-open-id";
    account.unionId = "headless-union-id";
    account.name = "Headless Player";
    account.accessToken.kid = "headless-kid";
    account.accessToken.macKey = "headless-mac-key";
    return account;
}

TapScript ReadTapScript(const nlohmann::json& module) {
    static const std::vector<ScriptCall> calls = {
        {"Init", {"ok", "cancel", "error"}},
        {"Login", {"success", "cancel", "error"}},
        {"CurrentAccount", {"account", "none", "error"}},
        {"Startup", {"admitted", "switch_account", "time_limit", "code"}},
        {"CheckPaymentLimit", {"allowed", "refused", "error"}},
        {"SubmitPayment", {"ok", "error"}},
    };
    TapScript script;
    for (auto& [call, steps] : ReadModule(module, "taptap", calls)) {
        for (const ScriptStep& step : steps) {
            TapStep tap{step.outcome};
            tap.text = step.Text(step.outcome == "refused" ? "title" : "message");
            tap.description = step.Text("description");
            if (step.outcome == "code") {
                if (!step.Has("code")) throw ScriptError(step.line, "a \"code\" step needs its \"code\"");
                tap.code = static_cast<int>(step.Number("code"));
            }
            StepsOf(script, call)->push_back(tap);
        }
    }
    return script;
}

ScriptedTapSdk::ScriptedTapSdk(TapScript script) : script_(std::move(script)) {}

TapStep ScriptedTapSdk::Next(std::deque<TapStep>& steps, const char* fallback) {
    if (steps.empty()) return TapStep{fallback};
    TapStep step = std::move(steps.front());
    steps.pop_front();
    return step;
}

void ScriptedTapSdk::Init(const TapOptions& options, const ComplianceOptions&, std::function<void(const InitResult&)> done) {
    calls_.Add("Init");
    options_ = options;
    const TapStep step = Next(script_.init, "ok");
    InitResult result;
    if (options.clientId.empty() || options.clientToken.empty()) {
        result = {Outcome::Failed, "client id or token missing"};
    } else if (step.outcome == "cancel") {
        result = {Outcome::Cancelled, step.text};
    } else if (step.outcome == "error") {
        result = {Outcome::Failed, step.text.empty() ? "init failed" : step.text};
    }
    initialised_ = initialised_ || result.outcome == Outcome::Success;
    answers_.Later([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void ScriptedTapSdk::Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) {
    std::string joined;
    for (const std::string& scope : scopes) joined += (joined.empty() ? "" : ",") + scope;
    calls_.Add("Login", {joined});
    const TapStep step = Next(script_.login, "success");
    LoginResult result;
    if (!initialised_) {
        result = {Outcome::Failed, {}, kNotInitialised};
    } else if (step.outcome == "cancel") {
        result.outcome = Outcome::Cancelled;
    } else if (step.outcome == "error") {
        result = {Outcome::Failed, {}, step.text.empty() ? "login failed" : step.text};
    } else {
        result.account = TestAccount();
    }
    answers_.Later([this, result, done = std::move(done)] {
        if (result.outcome == Outcome::Success) loggedIn_ = true;
        if (done) done(result);
    });
}

void ScriptedTapSdk::CurrentAccount(std::function<void(const AccountResult&)> done) {
    calls_.Add("CurrentAccount");
    const TapStep step = Next(script_.currentAccount, loggedIn_ ? "account" : "none");
    AccountResult result;
    if (!initialised_) {
        result.error = kNotInitialised;
    } else if (step.outcome == "error") {
        result.error = step.text.empty() ? "account unreadable" : step.text;
    } else if (step.outcome == "account") {
        result.account = TestAccount();
        loggedIn_ = true;
    }
    answers_.Later([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void ScriptedTapSdk::Logout() {
    calls_.Add("Logout");
    loggedIn_ = false;
}

void ScriptedTapSdk::SetComplianceCallback(std::function<void(int code, const std::string& data)> callback) {
    calls_.Add("SetComplianceCallback");
    compliance_ = std::move(callback);
}

void ScriptedTapSdk::Startup(const std::string& unionId) {
    calls_.Add("Startup", {unionId});
    const TapStep step = Next(script_.startup, "admitted");
    int code = step.outcome == "switch_account" ? kComplianceSwitchAccount
               : step.outcome == "time_limit"   ? kCompliancePlayTimeLimit
               : step.outcome == "code"         ? step.code
                                                : kComplianceAdmitted;
    std::string data = step.text;
    if (!initialised_ || unionId.empty()) {
        code = kComplianceFailed;
        data = unionId.empty() ? "no user" : kNotInitialised;
    }
    if (!compliance_) {
        // Nobody to tell: the module's answer is lost, as it would be on a device.
        engine::Debug::LogError("TapTap compliance: Startup without a callback");
        return;
    }
    answers_.Later([callback = compliance_, code, data] { callback(code, data); });
}

void ScriptedTapSdk::CheckPaymentLimit(long amount, std::function<void(const PaymentLimit&)> done,
                                       std::function<void(const std::string& error)> failed) {
    calls_.Add("CheckPaymentLimit", {std::to_string(amount)});
    const TapStep step = Next(script_.checkPaymentLimit, "allowed");
    if (!initialised_ || step.outcome == "error" || amount < 0) {
        const std::string error = !initialised_ ? kNotInitialised
                                  : amount < 0  ? "negative amount"
                                                : (step.text.empty() ? "limit check failed" : step.text);
        answers_.Later([error, failed = std::move(failed)] {
            if (failed) failed(error);
        });
        return;
    }
    PaymentLimit limit;
    if (step.outcome == "refused") {
        limit = {0, step.text.empty() ? "Payment limited" : step.text, step.description};
    }
    answers_.Later([limit, done = std::move(done)] {
        if (done) done(limit);
    });
}

void ScriptedTapSdk::SubmitPayment(long amount, std::function<void()> done, std::function<void(const std::string& error)> failed) {
    calls_.Add("SubmitPayment", {std::to_string(amount)});
    const TapStep step = Next(script_.submitPayment, "ok");
    const bool ok = initialised_ && step.outcome == "ok";
    const std::string error = !initialised_ ? kNotInitialised : (step.text.empty() ? "submit failed" : step.text);
    answers_.Later([ok, error, done = std::move(done), failed = std::move(failed)] {
        if (ok && done) done();
        if (!ok && failed) failed(error);
    });
}

}  // namespace sdk::taptap
