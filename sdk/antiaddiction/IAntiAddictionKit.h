#pragma once
// What the game calls of the anti-addiction kit on the Android side: start it with a result callback,
// configure it, log a user in with an age band, ask a user's type, tell it the month's payments, pause
// and resume. Every result comes through the start callback as a code and a message, on the main
// thread, on a later frame.

#include <functional>
#include <string>

namespace sdk::antiaddiction {

// Age bands, also the kit's user types.
enum class UserType { Unknown = 0, Child = 1, Teen = 2, Young = 3, Adult = 4 };

// Result codes of the kit.
namespace code {
inline constexpr int EnterGame = 500;
inline constexpr int SwitchAccount = 1000;
inline constexpr int RealNameSuccess = 1010;
inline constexpr int RealNameFailed = 1015;
inline constexpr int PayUnlimited = 1020;
inline constexpr int PayLimited = 1025;
inline constexpr int PlayTimeLimit = 1030;
inline constexpr int OpenRealName = 1060;
inline constexpr int ChatUnlimited = 1080;
inline constexpr int UserTypeChanged = 1500;
inline constexpr int WindowPopped = 2000;
inline constexpr int WindowDismissed = 2500;
inline constexpr int WindowShown = 3000;
}  // namespace code

struct KitConfig {
    bool realNameVerification = true;
    bool paymentLimit = false;
    bool onlineTimeLimit = true;
    bool showSwitchAccount = false;
    bool sdkVerification = true;
    bool codeVerification = true;
    bool serverVerification = true;
    int realNameDuration = -1;
    std::string apiAddress{};
    std::string userId{};
    std::string token{};  // never logged
};

class IAntiAddictionKit {
public:
    using ResultCallback = std::function<void(int code, const std::string& message)>;
    virtual ~IAntiAddictionKit() = default;
    virtual void Start(ResultCallback onResult) = 0;
    virtual void Configure(const KitConfig& config) = 0;
    virtual void Login(const std::string& userId, UserType band) = 0;
    virtual UserType GetUserType(const std::string& userId) = 0;
    // The player's payments of this calendar month, in hundredths of a yuan.
    virtual void SetPayment(int monthTotal) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace sdk::antiaddiction
