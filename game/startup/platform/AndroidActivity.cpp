/*
 * Passes the game's calls to whichever activity is installed at that moment, looking it up anew
 * each time. Install joins both directions: calls go out through the current activity, and its
 * messages come back to IronSourceEvents::OnMessage.
 */
#include "game/startup/platform/AndroidActivity.h"

#include "game/startup/ByteDanceAD.h"

#include "engine/base/Debug.h"
#include "game/startup/platform/IronSourceEvents.h"

namespace {

// The shared lookup behind each forwarding call. It logs the name of the call that found no
// activity and returns nullptr, which the caller must test.
sdk::android::IActivity* Activity(const char* method) {
    sdk::android::IActivity* activity = AndroidActivity::Current();
    if (!activity) engine::Debug::LogWarning(std::string("AndroidActivity: no activity for ") + method);
    return activity;
}

}  // namespace

void AndroidActivity::Install(std::shared_ptr<sdk::android::IActivity> activity) {
    // Other owners may keep the old activity alive, so its receiver is emptied before the pointer
    // is replaced. Otherwise it could go on sending messages beside the new one. Installing the
    // same activity again also works, since the receiver is set afresh below.
    if (current_) current_->SetMessageReceiver({});
    current_ = std::move(activity);
    // One activity for the calls and for the analytics the facade hands it.
    ByteDanceAD::mainActivity = current_.get();
    // The receiver captures nothing, so it holds no pointer that could go stale.
    if (current_) current_->SetMessageReceiver([](const std::string& message) { IronSourceEvents::OnMessage(message); });
}

void AndroidActivity::onUserAgreed() {
    if (auto* activity = Activity("onUserAgreed")) activity->onUserAgreed();
}

void AndroidActivity::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    if (auto* activity = Activity("logEvent")) activity->logEvent(name, params);
}

void AndroidActivity::afEvent(const std::string& name, const std::optional<std::string>& param) {
    if (auto* activity = Activity("afEvent")) activity->afEvent(name, param);
}

void AndroidActivity::onUserSignIn(const std::string& userId, const std::string& userName, int registerDay,
                                   int activeDay) {
    if (auto* activity = Activity("onUserSignIn")) activity->onUserSignIn(userId, userName, registerDay, activeDay);
}

void AndroidActivity::doBuyPrepare(const std::string& productId, const std::string& priceText,
                                   const std::string& gameOrderId, const std::string& paymentChannel) {
    if (auto* activity = Activity("doBuyPrepare")) activity->doBuyPrepare(productId, priceText, gameOrderId, paymentChannel);
}

void AndroidActivity::doBuy(const std::string& productId, int price, const std::string& gameOrderId,
                            const std::string& productName, const std::string& sdkParam,
                            const std::string& paymentChannel) {
    if (auto* activity = Activity("doBuy")) {
        activity->doBuy(productId, price, gameOrderId, productName, sdkParam, paymentChannel);
    }
}

void AndroidActivity::doBuyFinished(const std::string& channelOrderId, const std::string& productId,
                                    const std::string& paymentChannel) {
    if (auto* activity = Activity("doBuyFinished")) activity->doBuyFinished(channelOrderId, productId, paymentChannel);
}

// An empty answer can mean that no activity is installed; the warning in the log tells the cases
// apart.
std::string AndroidActivity::getConfigVersion(const std::string& key, const std::string& channel) {
    auto* activity = Activity("getConfigVersion");
    return activity ? activity->getConfigVersion(key, channel) : std::string();
}
