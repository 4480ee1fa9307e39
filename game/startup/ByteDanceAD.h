#pragma once
// The game's component that talks to the advertisement SDK. So far only the settings that the game
// configuration writes and the product query of the shop; the SDK half comes with the ad flow.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/AdSettings.h"
#include "sdk/ads/IAdSdk.h"
#include "sdk/android/IActivity.h"

namespace sdk::taptap {
class ITapSdk;
}

class ByteDanceAD : public engine::MonoBehaviour {
public:
    // The one live instance, stored when it wakes.
    static inline engine::Ref<ByteDanceAD> self;

    // The settings the game configuration writes (AdSettings, below the configuration code).
    static inline std::string& ConfigVersion = AdSettings::ConfigVersion;
    static inline std::vector<int>& rewardCodeIds = AdSettings::rewardCodeIds;
    static inline bool& UseMediation = AdSettings::UseMediation;
    static inline bool& UseGDTAds = AdSettings::UseGDTAds;

    bool IsAdInited = false;
    bool IsPreSdkInited = false;

    // The store's product query has nothing to do on this platform.
    static void GetIAPProducts(const std::vector<std::string>& pids, const std::vector<std::string>& sids);

    // ---- TapTap login, compliance and payment start (ByteDanceAD.TapTap.cpp) ----
    // The TapTap SDK the facade speaks to; installed by the client (tests give a scripted one).
    static inline std::shared_ptr<sdk::taptap::ITapSdk> TapSdk;
    // The login data of the last TapTap login or login check, absent before the first; and whether the
    // game runs in a cloud-gaming session.
    static inline std::optional<std::map<std::string, std::string>> ExtraData;
    static inline bool IsRunCloud = false;
    // Device facts of the SDK's start-up message.
    static inline bool IsWXLogin = false;
    static inline bool IsAppleLogin = false;
    static inline std::string idfv;
    static inline std::string androidId;

    static void DoTapInit();
    // The TapTap login, whatever the type; its result comes through the bridge.
    static void DoLogin(const std::string& loginType);
    // The check of a saved TapTap login; only "TAP" asks the SDK.
    static void CheckLoginTokenAsync(const std::string& loginType);
    static void DoLogout();
    // The compliance check before the game-server login: an admission starts it.
    static void DoTapCompliance();
    static void Buy(const std::string& productId, int price, bool isLimit, int selectedId, bool checkLimit);
    static void DoBuyRequest(const std::string& productId, int price, int selectedId);
    static void DoBuy(const std::string& productId, int price, const std::string& gameOrderId,
                      const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel);
    static void DoBuyFinished(const std::string& channelOrderId, const std::string& productId,
                              const std::string& paymentChannel);
    static void DoTapPaymentSuccess(long amount);
    static void OnUserSignIn(const std::string& userId, const std::string& userName);
    static void OnRegister(const std::string& userId);
    static void OnLoginSuccess();
    // A new game order id: a random GUID in its 36-character text form.
    static std::string NewGameOrderId();
    // ---- The ad facade and the analytics hand-off (ByteDanceAD.Ads.cpp) ----
    // The ad SDK and the Android activity the facade talks to; set by whoever builds the platform (the
    // client, tests). Without an activity analytics events go nowhere.
    static inline sdk::ads::IAdSdk* adSdk = nullptr;
    static inline sdk::android::IActivity* mainActivity = nullptr;
    // The ad network's application id: a setting of the account, never logged.
    static inline std::string AdAppId = "5000000";
    static inline int rewardRequestIdx = 0;

    // The bridge's rewarded-video handling the facade reports to, and its message entry; installed by
    // the message bridge. Unset entries do nothing.
    struct RewardVideoBridge {
        std::function<void()> opened, clicked, closed, skipped, rewarded;
        std::function<void(const std::string& error)> showFailed;
        std::function<void(const std::string& message)> OnMessage;
    };
    static inline RewardVideoBridge bridge;

    sdk::ads::RewardVideoAd rewardedAd;
    bool isRewardedVideoAdCached = false;
    bool isRewardLoading = false;
    bool isRewardPlaying = false;

    // The ad SDK's configuration and privacy settings, then the user's agreement to the activity.
    void PreInitSDK();
    // Starts the ad SDK; its answer marks it started and preloads the advertisements.
    void InitSDK();
    // Answers the start-up through the bridge at once.
    void DoInitSdk();
    // Loads the next rewarded video on the next slot id; a load under way is not doubled, but the slot
    // still advances.
    void LoadRewardAd();
    void ShowRewardAd(const std::string& placementName);
    bool isRewardedVideoAvailable() const { return rewardedAd && isRewardedVideoAdCached; }
    bool isRewardedVideoReady() const { return isRewardedVideoAvailable(); }
    bool isRewardedVideoLoading() const { return isRewardLoading; }
    void OnPause() {}
    // Back from the background with a video marked playing but gone: report its close.
    void OnResume();
    // Interstitials and banners are not part of this ad network's build.
    bool isFullScreenAvailable() const { return false; }
    void LoadFullScreenVideoAd() {}
    void ShowFullScreenVideoAd() {}
    void cancelRewardVideoAd() {}
    void LoadExpressBannerAd() {}
    void ShowNativeNannerAd() {}
    void DisposeAds();
    // The analytics event to the activity's "logEvent".
    static void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& params);
    static void afEvent(const std::string& eventName, const std::optional<std::string>& param);
    // The tip shown when the ad network does not vouch for a reward.
    static constexpr const char* RewardNotVerifiedTip = "广告奖励未通过验证，本次无法发放奖励";

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};
