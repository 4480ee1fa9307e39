#pragma once
// The anti-addiction kit of this machine: each login plays a scripted run of result codes (one a
// frame) and leaves the user with a scripted band; results due while the kit is paused wait for the
// resume. With no script it is the headless default: a user of known band enters at once, a user of
// unknown band is verified as an adult first.

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/antiaddiction/IAntiAddictionKit.h"
#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"

namespace sdk::antiaddiction {

struct LoginStep {
    std::vector<int> codes;
    // The band the kit holds for the user afterwards; the band given to Login when absent.
    std::optional<UserType> band;
};

struct KitScript {
    std::deque<LoginStep> login;
};

// The "antiaddiction" object of an SDK script: {"Login": [outcome, ...]}, outcomes "admitted" (500),
// "verify" (1060, 1010, 500), "verify_failed" (1060, 1015), "time_limit" (1030), "switch_account"
// (1000) and "codes" (its "codes" list); each may name the "band" (Unknown, Child, Teen, Young,
// Adult) the kit then holds. Throws sdk::ScriptError.
KitScript ReadKitScript(const nlohmann::json& module);

class ScriptedAntiAddictionKit : public IAntiAddictionKit {
public:
    explicit ScriptedAntiAddictionKit(KitScript script = {});

    void Start(ResultCallback onResult) override;
    void Configure(const KitConfig& config) override;
    void Login(const std::string& userId, UserType band) override;
    UserType GetUserType(const std::string& userId) override;
    void SetPayment(int monthTotal) override;
    void Pause() override;
    void Resume() override;

    KitScript& script() { return script_; }
    const CallLog& calls() const { return calls_; }
    int monthTotal() const { return monthTotal_; }
    bool paused() const { return paused_; }

private:
    void Deliver(int code, std::string message, int frames);

    KitScript script_;
    CallLog calls_;
    ResultCallback onResult_;
    std::optional<KitConfig> config_;
    std::map<std::string, UserType> users_;
    int monthTotal_ = 0;
    bool paused_ = false;
    std::vector<std::pair<int, std::string>> held_;
    Answers answers_;
};

}  // namespace sdk::antiaddiction
