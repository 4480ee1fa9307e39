/*
 * Turns JSON messages from the platform side into game actions. OnMessage parses and logs the
 * text, then Dispatch picks the action by "method" and "param": it raises advertisement events,
 * sets login data and drives the loader, or hands payments to the hooks. A malformed message
 * throws Dropped, which OnMessage catches and logs. The rewarded-video handlers share two flags,
 * isClosed and isRewarded, to join the reward and close messages in either order. RetryRewardVideo
 * runs separately as a routine that waits for a video to load.
 */
#include "game/startup/platform/IronSourceEvents.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"
#include "game/data/StaticDatas.h"
#include "game/startup/platform/IronSource.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/MainThreadDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"
#include "game/startup/platform/PaymentHooks.h"

namespace {

using Json = nlohmann::json;
using Strings = std::map<std::string, std::string>;

// A message the bridge refuses: logged and dropped.
struct Dropped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Members read as text; JSON null counts as absent.
class Message {
public:
    explicit Message(const Json& object) : object_(object) {}

    // A value that is not a string is returned as its JSON text, so the number 12 reads as "12"
    // and a nested object as its serialised form.
    std::optional<std::string> Text(const char* name) const {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return std::nullopt;
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
    std::string Optional(const char* name) const { return Text(name).value_or(""); }
    // Missing and null are refused, but an empty string passes. OnPaySuccess and OnPayFailed rely
    // on that difference.
    std::string Required(const char* name) const {
        auto value = Text(name);
        if (!value) throw Dropped(std::string("missing \"") + name + "\"");
        return *value;
    }
    // A JSON boolean, or "true"/"false" in any letter case; false when absent.
    bool Bool(const char* name) const {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return false;
        if (it->is_boolean()) return it->get<bool>();
        if (it->is_string()) {
            std::string text = it->get<std::string>();
            // The parameter is unsigned char because tolower is undefined for negative values,
            // which plain char can hold for non-ASCII bytes.
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
            if (text == "true") return true;
            if (text == "false") return false;
        }
        // Other values, such as the number 1 or the text "yes", drop the whole message instead of
        // counting as false.
        throw Dropped(std::string("\"") + name + "\" is not a boolean");
    }
    // Absent or null gives 0. A number sent as text is accepted too, so "600" reads as 600.
    std::int64_t Number(const char* name) const {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return 0;
        if (it->is_number()) return it->get<std::int64_t>();
        if (it->is_string()) {
            // Text that is not a number, or is too large for 64 bits, makes stoll throw. The empty
            // catch lets it fall through to the Dropped below.
            try {
                return std::stoll(it->get<std::string>());
            } catch (const std::exception&) {
            }
        }
        throw Dropped(std::string("\"") + name + "\" is not a number");
    }

private:
    // A reference, not a copy: the JSON object must outlive this reader, as it does in OnMessage
    // and ProductList.
    const Json& object_;
};

// Members whose values stay out of the log: tokens, receipts, the payment SDK's parameters, and the
// login data the success messages carry as their param.
bool IsSecret(const std::string& method, const std::string& member) {
    // The comparison is case-sensitive, which is why sdkParam is listed in two spellings. A new
    // member with confidential content has to be added here to stay out of the log.
    if (member == "receipt" || member == "token" || member == "accessToken" || member == "sdkParam" ||
        member == "SdkParam" || member == "riskControlInfo") {
        return true;
    }
    return member == "param" && (method == "OnLoginSuccess" || method == "OnCheckTokenSuccess");
}

std::string Redacted(const std::string& method, const Json& object) {
    // Works on a copy, since the original values are still needed for Dispatch. Nulls stay
    // visible, which shows in the log that a value was not sent.
    Json shown = object;
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        if (IsSecret(method, it.key()) && !it->is_null()) *it = "<redacted>";
    }
    return shown.dump();
}

// May return nullptr after logging, so each caller tests the result.
GameLoader* Loader(const char* method) {
    GameLoader* loader = GameLoader::Instance();
    if (!loader) engine::Debug::LogWarning(std::string(method) + ": no loader");
    return loader;
}

Strings LoginData(const std::string& param) {
    // With the last argument false, unreadable text gives a discarded value instead of an
    // exception. That value is not an object, so the next line refuses it.
    Json data = Json::parse(param, nullptr, false);
    if (!data.is_object()) throw Dropped("the login data are not a JSON object");
    Strings map;
    for (auto it = data.begin(); it != data.end(); ++it) {
        // Null members are left out of the map, so a reader sees them as absent.
        if (it->is_null()) continue;
        map[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return map;
}

// Products are keyed by the member name in the list, not by their "id" field. One entry that is
// not an object refuses the whole list, so callers get a full list or none.
std::map<std::string, ProductInfo> ProductList(const std::string& param) {
    Json list = Json::parse(param, nullptr, false);
    if (!list.is_object()) throw Dropped("the product list is not a JSON object");
    std::map<std::string, ProductInfo> products;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!it->is_object()) throw Dropped("a product is not a JSON object");
        const Message item(*it);
        ProductInfo info;
        info.id = item.Optional("id");
        info.title = item.Optional("title");
        info.desc = item.Optional("desc");
        info.currency = item.Optional("currency");
        info.price = item.Optional("price");
        info.amount = static_cast<int>(item.Number("amount"));
        info.type = item.Optional("type");
        products[it.key()] = std::move(info);
    }
    return products;
}

void OnLoginData(const Message& message, const std::string& param) {
    // Both values are read before either is stored. A message refused here therefore leaves the
    // earlier login data untouched, and ToGameLogin starts with the new data in place.
    Strings data = LoginData(param);
    const bool runCloud = message.Bool("isRunCloud");
    ByteDanceAD::ExtraData = std::move(data);
    ByteDanceAD::IsRunCloud = runCloud;
    if (GameLoader* loader = Loader("OnLoginSuccess")) loader->ToGameLogin();
}

// Picks the action by exact, case-sensitive names, so the odd spellings below must match the
// sender's. Unknown methods and most unknown params fall through without effect. Required members
// are read before the hook is called, so a refused message does not reach it.
void Dispatch(const std::string& method, const std::string& param, const Message& message) {
    using Events = IronSourceEvents;
    // A default error: the failure events below carry no details from the message.
    const IronSourceError error;
    if (method == "OnRewardVideoEvent") {
        if (param == "Show") Events::onRewardedVideoAdOpened();
        else if (param == "Click") Events::onRewardedVideoAdClicked();
        else if (param == "Complete") Events::onRewardedVideoAdEnded();
        else if (param == "Skip") Events::onRewardedVideoAdShowSkip();
        else if (param == "Reward") Events::onRewardedVideoAdRewarded();
        else if (param == "Close") Events::onRewardedVideoAdClosed();
        else if (param == "Error") Events::onRewardedVideoAdShowFailed(error);
    } else if (method == "OnInterstitalVideoEvent") {
        // Interstitial events are raised directly, without the joining of close and reward that
        // rewarded videos go through.
        if (param == "Close") Events::onInterstitialAdClosedEvent.Raise();
        else if (param == "Reward") Events::onInterstitialAdRewardedEvent.Raise();
        else if (param == "Click") Events::onInterstitialAdClickedEvent.Raise();
        else if (param == "Error") Events::onInterstitialAdShowFailedEvent.Raise(error);
        else if (param == "Complete") Events::onInterstitialAdShowSucceededEvent.Raise();
        else if (param == "Ready") Events::onInterstitialAdReadyEvent.Raise();
    } else if (method == "OnBannerEvent") {
        engine::Debug::Log("Request idfa status:" + param);
        GameLauncher::Instance().PreloadAds();
    } else if (method == "requestIDFA") {
        engine::Debug::Log("Request idfa status:" + param);
    } else if (method == "GDT_InitSuccess") {
        if (param == "Success") {
            // The flag is set at once, while preloading is queued for the main thread and so runs
            // after it.
            if (ByteDanceAD* ad = ByteDanceAD::self.Get()) ad->IsAdInited = true;
            Game::Utils::MainThreadDispatcher::AddTask([] { GameLauncher::Instance().PreloadAds(); });
        } else if (param == "Failed") {
            if (ByteDanceAD* ad = ByteDanceAD::self.Get()) ad->IsAdInited = false;
            engine::Debug::Log("GDT_InitSuccess Failed");
        }
    } else if (method == "OnIAP") {
        if (param == "Error") {
            const std::string gameOrderId = message.Optional("gameOrderId");
            engine::Debug::Log("IAP Error");
            if (PaymentHooks::IAPError) PaymentHooks::IAPError(gameOrderId);
        } else if (param == "Success") {
            // All three ids must be present, or the purchase message is dropped and logged. The
            // receipt and the channel fields may be missing and then arrive as empty text.
            const std::string productId = message.Required("productId");
            const std::string orderId = message.Required("orderId");
            const std::string gameOrderId = message.Required("gameOrderId");
            if (PaymentHooks::PurchaseValidate) {
                PaymentHooks::PurchaseValidate(productId, orderId, gameOrderId, message.Optional("receipt"),
                                               message.Optional("channelOrderId"), message.Optional("paymentChannel"));
            }
        }
    } else if (method == "OnProductsSucceed") {
        // ProductList throws before the assignment if the list is bad, so the former products
        // stay. The event follows the assignment, so its listeners read the new list.
        ShopSystem::Products = ProductList(param);
        GameEventManager::TriggerEvent(GameEvents::UpdateProducts);
    } else if (method == "OnProducstFailed") {
    } else if (method == "OnSubscribeSucceed") {
        ShopSystem::Subscribes = ProductList(param);
        GameEventManager::TriggerEvent(GameEvents::UpdateSubscribes);
    } else if (method == "OnSubscribeFailed") {
    } else if (method == "OnInitSuccess") {
        // Both flags are read before any global is written, because either read can refuse the
        // message.
        const bool wx = message.Bool("isWXInstalled");
        const bool apple = message.Bool("isAppleSignInAvailable");
        ByteDanceAD::IsWXLogin = wx;
        ByteDanceAD::IsAppleLogin = apple;
        ByteDanceAD::idfv = message.Optional("idfv");
        ByteDanceAD::androidId = message.Optional("androidId");
        if (GameLoader* loader = Loader("OnInitSuccess")) loader->OnInitSuccess();
    } else if (method == "OnInitFailed") {
        engine::Debug::Log("OnInitFailed:" + param);
    } else if (method == "OnPermissionResult") {
        const std::string permission = message.Optional("permission");
        const std::string failure = message.Optional("error");
        engine::Debug::Log("OnPermissionResult: " + param + ", Permission: " + permission);
        if (param == "Granted") engine::Debug::Log("权限已授予: " + permission);
        else if (param == "Denied") engine::Debug::Log("权限被拒绝: " + permission);
        else if (param == "PermanentlyDenied") engine::Debug::Log("权限被永久拒绝: " + permission);
        else if (param == "Error") engine::Debug::LogError("权限申请出错: " + permission + ", Error: " + failure);
        // Listeners get the outcome as a map of strings, with an empty "error" when none was sent.
        EventDispatcher::TriggerEvent("OnPermissionResult",
                                      Strings{{"permission", permission}, {"result", param}, {"error", failure}});
    } else if (method == "OnPermissionDescription") {
        const std::string permission = message.Optional("permission");
        engine::Debug::Log("OnPermissionDescription: " + param + ", Permission: " + permission);
        EventDispatcher::TriggerEvent("OnPermissionDescription", Strings{{"permission", permission}, {"description", param}});
    } else if (method == "OnPermissionAction") {
        engine::Debug::Log("OnPermissionAction: " + param);
        if (param == "SettingsOpened") engine::Debug::Log("应用设置页面已打开");
        EventDispatcher::TriggerEvent("OnPermissionAction", Strings{{"action", param}});
    } else if (method == "OnLoginSuccess") {
        OnLoginData(message, param);
    } else if (method == "OnLoginFailed") {
        engine::Debug::Log("OnLoginFailed:" + param);
        if (GameLoader* loader = Loader("OnLoginFailed")) loader->TrySDKLoginAgain();
    } else if (method == "OnLoginCancel" || method == "OnSwitchLoginSuccess" || method == "OnSwitchLoginFailed") {
        engine::Debug::Log(method + ":" + param);
    } else if (method == "OnPreparePay") {
        // The order id is needed for both outcomes, the product id only when the payment goes on.
        // Any param other than "Failed" counts as prepared.
        const std::string gameOrderId = message.Required("gameOrderId");
        if (param == "Failed") {
            engine::Debug::Log("OnPreparePay Failed:" + param);
            EventDispatcher::TriggerEvent(Texts::EventOnPurchaseError);
            if (PaymentHooks::RemovePendingPurchase) PaymentHooks::RemovePendingPurchase(gameOrderId);
        } else {
            const std::string productId = message.Required("productId");
            if (PaymentHooks::PreparePay) {
                PaymentHooks::PreparePay(gameOrderId, productId, message.Optional("riskControlInfo"),
                                         message.Optional("paymentChannel"));
            }
        }
    } else if (method == "OnPaySuccess" || method == "OnPayFailed") {
        PayResult result;
        result.success = method == "OnPaySuccess";
        // A missing order id drops the message. One that is present but empty goes on and is
        // routed to RepairPay further down, while a filled one goes to ConfirmPay.
        result.gameOrderId = message.Required("gameOrderId");
        result.receipt = message.Optional("receipt");
        result.errMsg = message.Optional("errMsg");
        result.paymentChannel = message.Optional("paymentChannel");
        result.channelOrderId = message.Optional("channelOrderId");
        result.productId = message.Optional("productId");
        result.purchaseTime = message.Number("purchaseTime");
        if (!result.gameOrderId.empty()) {
            if (result.success) {
                // Recorded for successful payments only, and before ConfirmPay runs.
                if (IronSourceEvents* bridge = IronSourceEvents::self.Get()) bridge->lastQueryOrderId = result.gameOrderId;
            }
            if (PaymentHooks::ConfirmPay) PaymentHooks::ConfirmPay(result);
        } else if (PaymentHooks::RepairPay) {
            PaymentHooks::RepairPay(result);
        }
    } else if (method == "OnCheckTokenSuccess") {
        // A fixed placeholder is logged because param holds the login data here.
        engine::Debug::Log("OnCheckTokenSuccess:<login data>");
        OnLoginData(message, param);
    } else if (method == "OnCheckTokenFailed") {
        engine::Debug::Log("OnCheckTokenFailed:" + param);
        if (GameLoader* loader = Loader("OnCheckTokenFailed")) loader->TrySdkLogin();
    }
}

}  // namespace

void IronSourceEvents::Awake() {
    // The latest bridge to awake becomes the one that self refers to. Its object is kept across
    // scene loads, so messages and retries still find it after a change of scene.
    self = this;
    gameObject()->name = "IronSourceEvents";
    engine::Object::DontDestroyOnLoad(gameObject());
}

// The entry point for messages from the platform. A bad message is logged and dropped here.
// Exceptions of other types, for example from a hook, are not caught and reach the caller.
void IronSourceEvents::OnMessage(const std::string& text) {
    const Json object = Json::parse(text, nullptr, false);
    if (!object.is_object()) {
        // The text may carry a token: only its size is told.
        engine::Debug::LogError("OnMessage: not a JSON object (" + std::to_string(text.size()) + " bytes)");
        return;
    }
    const Message message(object);
    // Declared outside the try so that the catch can name the method. It is still empty when
    // "method" itself was missing.
    std::string method;
    try {
        method = message.Required("method");
        // Logged before "param" is checked, so a message dropped for lacking it still appears in
        // full, apart from the redacted values. "param" is required for every method, even those
        // that ignore it.
        engine::Debug::Log("OnMessage:" + Redacted(method, object));
        const std::string param = message.Required("param");
        Dispatch(method, param, message);
    } catch (const Dropped& error) {
        engine::Debug::LogError("OnMessage: " + method + " dropped: " + error.what());
    }
}

// Clears the listeners of a rewarded video but leaves the opened event, the interstitial events
// and the two flags alone; ResetHub covers those.
void IronSourceEvents::ClearEvents() {
    onRewardedVideoAdClickedEvent.Clear();
    onRewardedVideoAdRewardedEvent.Clear();
    onRewardedVideoAdEndedEvent.Clear();
    onRewardedVideoAdClosedEvent.Clear();
    onRewardedVideoAdShowFailedEvent.Clear();
    onRewardedVideoAdShowSkipedEvent.Clear();
}

void IronSourceEvents::ResetHub() {
    ClearEvents();
    onRewardedVideoAdOpenedEvent.Clear();
    // The braces need pointers of one type. The show-failed event carries an error and so is
    // cleared separately below.
    for (auto* event : {&onInterstitialAdReadyEvent, &onInterstitialAdOpenedEvent, &onInterstitialAdShowSucceededEvent,
                        &onInterstitialAdClickedEvent, &onInterstitialAdClosedEvent, &onInterstitialAdRewardedEvent}) {
        event->Clear();
    }
    onInterstitialAdLoadFailedEvent.Clear();
    onInterstitialAdShowFailedEvent.Clear();
    isClosed = isRewarded = false;
}

void IronSourceEvents::onRewardedVideoAdOpened() { onRewardedVideoAdOpenedEvent.Raise(); }

void IronSourceEvents::onRewardedVideoAdClicked() { onRewardedVideoAdClickedEvent.Raise(std::nullopt); }

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

// The reward is raised once both it and the close have arrived, in either order. Reward first:
// isRewarded is set here and the close raises the event. Close first: isClosed is already set, so
// the event is raised here.
void IronSourceEvents::onRewardedVideoAdRewarded() {
    const bool subscribed = !onRewardedVideoAdRewardedEvent.empty();
    engine::Debug::Log(std::string("onRewardedVideoAdRewarded:") + Flag(subscribed) + " closed:" + Flag(isClosed) +
                       " reward:" + Flag(isRewarded));
    // Without a listener the reward is not remembered either, so one that subscribes later does
    // not receive it.
    if (!subscribed) return;
    if (isClosed) {
        // Both flags are cleared before raising, so a listener that shows another video at once
        // does not have its state overwritten afterwards.
        isRewarded = isClosed = false;
        onRewardedVideoAdRewardedEvent.Raise(std::nullopt);
    } else {
        isRewarded = true;
    }
}

void IronSourceEvents::onRewardedVideoAdClosed() {
    const bool subscribed = !onRewardedVideoAdClosedEvent.empty();
    engine::Debug::Log(std::string("onRewardedVideoAdClosed:") + Flag(subscribed) + " closed:" + Flag(isClosed) +
                       " reward:" + Flag(isRewarded));
    if (subscribed && !isClosed) onRewardedVideoAdClosedEvent.Raise();
    // A reward that came earlier is raised now, after the closed event, so listeners hear of the
    // close first. Without one, the close is remembered for onRewardedVideoAdRewarded.
    if (isRewarded) {
        isRewarded = isClosed = false;
        onRewardedVideoAdRewardedEvent.Raise(std::nullopt);
    } else {
        isClosed = true;
    }
}

// A reward already waiting is raised on a skip without waiting for the close message. Clearing
// both flags keeps a following close from raising it a second time.
void IronSourceEvents::onRewardedVideoAdShowSkip() {
    onRewardedVideoAdShowSkipedEvent.Raise();
    if (isRewarded) {
        isRewarded = isClosed = false;
        onRewardedVideoAdRewardedEvent.Raise(std::nullopt);
    }
}

void IronSourceEvents::onRewardedVideoAdEnded() {
    engine::Debug::Log(std::string("onRewardedVideoAdEnded:") + Flag(!onRewardedVideoAdEndedEvent.empty()));
    onRewardedVideoAdEndedEvent.Raise();
}

void IronSourceEvents::onRewardedVideoAdShowFailed(const IronSourceError& error) {
    onRewardedVideoAdShowFailedEvent.Raise(error);
}

namespace {

// Shortens the six decimals of to_string for the log: 0.25 gives "0.250000" and then "0.25", while
// 10 gives "10.000000", then "10." and finally "10". The decimal point stops the erasing, so zeros
// of the whole part survive.
std::string Seconds(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The parameters are taken by value because the routine outlives the call that made it. The bridge
// is held as a Ref, since it may be destroyed during a wait.
engine::Routine RetryRoutine(engine::Ref<IronSourceEvents> bridge, std::function<void()> onSuccess,
                             std::function<void()> onFail) {
    // A quarter second is exact in binary, so repeated adding builds up no rounding error at
    // ordinary waiting times.
    constexpr float kStep = 0.25f;
    IronSource& agent = IronSource::Agent();
    // waited is the total that ends the retry, and sinceLoad is the time since the last turn for a
    // load request. Both count steps, not measured time.
    float waited = 0, sinceLoad = 0;
    while (true) {
        // Ends when a video is ready or the time is up. Either way availability decides between
        // the callbacks, so a timeout can still succeed.
        if (agent.isRewardedVideoReady() || waited >= StaticDatas::RewardRetryWaitTime) {
            engine::Debug::LogWarning("DoRetryRewardVideo delay:" + Seconds(waited));
            // Cleared before the callbacks, so that a callback may itself begin a new retry.
            if (IronSourceEvents* self = bridge.Get()) self->isRetryRewarding = false;
            if (agent.isRewardedVideoAvailable()) {
                if (onSuccess) onSuccess();
            } else if (onFail) {
                onFail();
            }
            co_return;
        }
        engine::Debug::LogWarning("DoRetryRewardVideo is retry load:" + Seconds(sinceLoad) + " dely:" + Seconds(waited));
        // A load is requested when sinceLoad is 0, which is on the first pass and after each wrap
        // below. With a RewardLoadWaitTime of 1, that is at 0, 1 and 2 seconds. If the agent is
        // still loading at such a moment, that turn is skipped and the next comes a full interval
        // later.
        if (!agent.isRewardedVideoLoading() && sinceLoad <= 0) {
            sinceLoad = 0;
            agent.loadRewardedVideo();
        }
        co_await engine::WaitForSecondsRealtime(kStep);
        waited += kStep;
        sinceLoad += kStep;
        if (sinceLoad >= StaticDatas::RewardLoadWaitTime) sinceLoad = 0;
    }
}

}  // namespace

// Calls onFail at once when retrying is switched off or no bridge lives to run the routine.
// Otherwise the outcome comes later, from the routine.
void IronSourceEvents::RetryRewardVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (!StaticDatas::IsRewardRetry) {
        if (onFail) onFail();
        return;
    }
    IronSourceEvents* bridge = self.Get();
    if (!bridge) {
        engine::Debug::LogWarning("RetryRewardVideo: no bridge to wait on");
        if (onFail) onFail();
        return;
    }
    // One retry runs at a time: a call made meanwhile is ignored and neither of its callbacks is
    // called.
    if (bridge->isRetryRewarding) return;
    // Set before the routine starts. If the routine finished during StartRoutine, setting the flag
    // afterwards would leave it on and block later retries.
    bridge->isRetryRewarding = true;
    bridge->StartRoutine(RetryRoutine(bridge, std::move(onSuccess), std::move(onFail)));
}
