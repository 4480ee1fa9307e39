#pragma once
// The TapTap SDK of this machine: outcomes from a script, every call recorded (ids and tokens are not).
// With no script it is the headless default: initialisation succeeds, the login gives a fixed test
// account, the current account is the logged-in one, the player is an admitted adult and no payment
// is limited.

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <string>

#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"
#include "sdk/taptap/ITapSdk.h"

namespace sdk::taptap {

struct TapStep {
    std::string outcome{};  // one of the names of its call (ReadTapScript lists them)
    std::string text{};     // error or message text, title for a refused payment
    std::string description{};
    int code = 0;           // compliance code for "code"
};

struct TapScript {
    std::deque<TapStep> init, login, currentAccount, startup, checkPaymentLimit, submitPayment;
};

// The "taptap" object of an SDK script. Outcomes: Init ok/cancel/error; Login success/cancel/error;
// CurrentAccount account/none/error; Startup admitted/switch_account/time_limit/code;
// CheckPaymentLimit allowed/refused/error; SubmitPayment ok/error. Throws sdk::ScriptError.
TapScript ReadTapScript(const nlohmann::json& module);

// The account the headless login gives.
TapAccount TestAccount();

class ScriptedTapSdk : public ITapSdk {
public:
    explicit ScriptedTapSdk(TapScript script = {});

    void Init(const TapOptions& options, const ComplianceOptions& compliance,
              std::function<void(const InitResult&)> done) override;
    void Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) override;
    void CurrentAccount(std::function<void(const AccountResult&)> done) override;
    bool HasLoginService() const override { return initialised_; }
    void Logout() override;
    void SetComplianceCallback(std::function<void(int code, const std::string& data)> callback) override;
    void Startup(const std::string& unionId) override;
    void CheckPaymentLimit(long amount, std::function<void(const PaymentLimit&)> done,
                           std::function<void(const std::string& error)> failed) override;
    void SubmitPayment(long amount, std::function<void()> done,
                       std::function<void(const std::string& error)> failed) override;

    TapScript& script() { return script_; }
    const CallLog& calls() const { return calls_; }
    bool loggedIn() const { return loggedIn_; }
    const TapOptions& options() const { return options_; }

private:
    TapStep Next(std::deque<TapStep>& steps, const char* fallback);

    TapScript script_;
    CallLog calls_;
    TapOptions options_;
    bool initialised_ = false;
    bool loggedIn_ = false;
    std::function<void(int, const std::string&)> compliance_;
    Answers answers_;
};

}  // namespace sdk::taptap
