#pragma once
// The game's calls on the Android activity. Without an installed activity each call is logged and
// does nothing (getConfigVersion answers empty).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/android/IActivity.h"

class AndroidActivity {
public:
    // Makes `activity` current and sends its messages to the bridge; nullptr uninstalls.
    static void Install(std::shared_ptr<sdk::android::IActivity> activity);
    static sdk::android::IActivity* Current() { return current_.get(); }

    static void onUserAgreed();
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& params);
    static void afEvent(const std::string& name, const std::optional<std::string>& param);
    static void onUserSignIn(const std::string& userId, const std::string& userName, int registerDay, int activeDay);
    static void doBuyPrepare(const std::string& productId, const std::string& priceText, const std::string& gameOrderId,
                             const std::string& paymentChannel);
    static void doBuy(const std::string& productId, int price, const std::string& gameOrderId,
                      const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel);
    static void doBuyFinished(const std::string& channelOrderId, const std::string& productId,
                              const std::string& paymentChannel);
    static std::string getConfigVersion(const std::string& key, const std::string& channel);

private:
    static inline std::shared_ptr<sdk::android::IActivity> current_;
};
