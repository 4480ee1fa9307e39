#pragma once
// What the game calls on the Android activity: its eight own methods, a few plain Android operations,
// and the one road back, the messages ({"method": ..., "param": ..., ...} as JSON text) that the
// Android side sends to the game on the main thread, on a later frame.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk::android {

struct PackageInfo {
    std::string packageName;
    std::string versionName;
    int versionCode = 0;
};

class IActivity {
public:
    using MessageReceiver = std::function<void(const std::string& message)>;
    virtual ~IActivity() = default;

    // The activity's methods.
    virtual void onUserAgreed() = 0;
    virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
    virtual void afEvent(const std::string& name, const std::optional<std::string>& param) = 0;
    virtual void onUserSignIn(const std::string& userId, const std::string& userName, int registerDay, int activeDay) = 0;
    // Answered by an "OnPreparePay" message with the game order id.
    virtual void doBuyPrepare(const std::string& productId, const std::string& priceText, const std::string& gameOrderId,
                              const std::string& paymentChannel) = 0;
    // Answered by an "OnPaySuccess" or "OnPayFailed" message with the game order id.
    virtual void doBuy(const std::string& productId, int price, const std::string& gameOrderId,
                       const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel) = 0;
    virtual void doBuyFinished(const std::string& channelOrderId, const std::string& productId,
                               const std::string& paymentChannel) = 0;
    virtual std::string getConfigVersion(const std::string& key, const std::string& channel) = 0;

    // Plain Android operations.
    virtual void StartViewIntent(const std::string& uri) = 0;
    virtual void Relaunch() = 0;
    virtual void KillProcess() = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual PackageInfo GetPackageInfo() = 0;

    // Where messages go; set by the game's bridge when it wakes. Messages with no receiver are lost.
    virtual void SetMessageReceiver(MessageReceiver receiver) = 0;
};

}  // namespace sdk::android
