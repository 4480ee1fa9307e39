#pragma once
// What the game calls of the TapTap SDK: initialisation with its compliance module, login, the current
// account, logout, and the compliance module's start-up check and payment limits. Answers come on the
// main thread on a later frame, and every call that takes a callback is answered.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::taptap {

enum class Region { MainlandChina, Global };

struct TapOptions {
    std::string clientId;     // a setting (TapSettings); never logged
    std::string clientToken;  // a setting (TapSettings); never logged
    Region region = Region::MainlandChina;
    std::string language = "zh_Hans";
    bool logEnabled = false;
};

struct ComplianceOptions {
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

struct AccessToken {
    std::string kid, macKey, tokenType = "mac", macAlgorithm = "hmac-sha-1";
    // The token as the SDK writes it: a JSON object text.
    std::string ToJson() const;
};

struct TapAccount {
    std::string openId, unionId, name, avatar, email;
    AccessToken accessToken;
};

enum class Outcome { Success, Cancelled, Failed };

struct InitResult {
    Outcome outcome = Outcome::Success;
    std::string error;
};

struct LoginResult {
    Outcome outcome = Outcome::Success;
    TapAccount account;  // on success
    std::string error;   // on failure
};

struct AccountResult {
    std::optional<TapAccount> account;  // none: nobody is logged in
    std::optional<std::string> error;   // the account could not be read
};

// The compliance module's answer to a payment: status 1 may pay; any other status may not, with a
// title and a description to show.
struct PaymentLimit {
    int status = 1;
    std::string title, description;
};

// Codes of the compliance callback that the game acts on.
inline constexpr int kComplianceAdmitted = 500;
inline constexpr int kComplianceSwitchAccount = 1001;
inline constexpr int kCompliancePlayTimeLimit = 1030;
// The check could not be made (no user, not initialised).
inline constexpr int kComplianceFailed = -1;

class ITapSdk {
public:
    virtual ~ITapSdk() = default;
    virtual void Init(const TapOptions& options, const ComplianceOptions& compliance,
                      std::function<void(const InitResult&)> done) = 0;
    virtual void Login(const std::vector<std::string>& scopes, std::function<void(const LoginResult&)> done) = 0;
    virtual void CurrentAccount(std::function<void(const AccountResult&)> done) = 0;
    // Whether the login service exists (after Init).
    virtual bool HasLoginService() const = 0;
    virtual void Logout() = 0;

    // Compliance: the callback receives every result code of the module, with its data text.
    virtual void SetComplianceCallback(std::function<void(int code, const std::string& data)> callback) = 0;
    // Checks the player of that union id; answers through the compliance callback.
    virtual void Startup(const std::string& unionId) = 0;
    // Amounts in hundredths of a yuan.
    virtual void CheckPaymentLimit(long amount, std::function<void(const PaymentLimit&)> done,
                                   std::function<void(const std::string& error)> failed) = 0;
    virtual void SubmitPayment(long amount, std::function<void()> done,
                               std::function<void(const std::string& error)> failed) = 0;
};

}  // namespace sdk::taptap
