/*
 * Starts the ad SDK, keeps one rewarded video loaded and turns its playback callbacks into bridge
 * events. PreInitSDK passes the configuration, InitSDK starts the SDK and then asks the launcher
 * to preload, LoadRewardAd fills rewardedAd, and ShowRewardAd plays it. Closing a video disposes
 * of it and schedules the next load, which completes the cycle. The loading, cached and playing
 * flags are shared between these steps. SDK callbacks can outlive the component, so they hold an
 * engine::Ref and check it before touching any member.
 */
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Ref.h"
#include "game/core/EventDispatcher.h"
#include "game/core/TimerDelay.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"

namespace {

// Skips a handler that is not set, so the bridge may be wired only in part.
template <class F, class... A>
void Raise(const F& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}

// The mediation fields the account does not use carry placeholders.
constexpr const char* kPlaceholder = "sc_default";

}  // namespace

// Hands the SDK its configuration first and then tells the activity that the user agreed. Without
// an SDK it only warns, and the activity is still told.
void ByteDanceAD::PreInitSDK() {
    sdk::ads::AdSdkConfig config;
    config.appId = AdAppId;
    config.appName = "荒原守望";
    config.useMediation = UseMediation;
    config.debug = false;
    config.theme = 0;
    config.allowNotifications = true;
    config.multiProcess = false;
    config.directDownloadNetworks = {4, 3, 5};
    config.segment = {18, "male", kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder};
    // What the network may read of the device is the account's agreement with it; the stand-in
    // records it so the permissions asked stay visible.
    config.privacy = sdk::ads::PrivacyConfig{};
    if (adSdk) {
        adSdk->Init(config);
    } else {
        engine::Debug::LogWarning("PreInitSDK: no ad SDK");
    }
    if (mainActivity) mainActivity->onUserAgreed();
}

void ByteDanceAD::InitSDK() {
    if (!adSdk) {
        engine::Debug::LogWarning("InitSDK: no ad SDK");
        return;
    }
    // The callback arrives later, so it captures a Ref instead of this; Get returns null once the
    // component is gone.
    engine::Ref<ByteDanceAD> me(this);
    adSdk->Start([me](bool success, const std::string& message) {
        engine::Debug::Log("SdkInitCallback " + std::string(success ? "True" : "False") + " " + message +
                           " ready:" + (adSdk && adSdk->IsReady() ? "True" : "False"));
        if (ByteDanceAD* ad = me.Get()) ad->IsAdInited = true;
        GameLauncher::Instance().PreloadAds();
    });
}

void ByteDanceAD::DoInitSdk() { Raise(bridge.OnMessage, std::string(R"({"method":"OnInitSuccess","param":"Success"})")); }

// Starts loading the next rewarded video unless one is already loading, no slot is configured or
// there is no SDK. isRewardLoading is the guard: it is set here and cleared by OnError or
// OnLoaded.
void ByteDanceAD::LoadRewardAd() {
    if (isRewardLoading) {
        engine::Debug::LogError("广告加载中");
    } else if (rewardCodeIds.empty() || !adSdk) {
        engine::Debug::LogError(adSdk ? "LoadRewardAd: no rewarded-video slot id" : "LoadRewardAd: no ad SDK");
    } else {
        isRewardLoading = true;
        isRewardedVideoAdCached = false;
        // The previous video is disposed of and its handle emptied before the request, so
        // ShowRewardAd cannot play a stale one while the new one loads.
        if (rewardedAd) adSdk->Dispose(rewardedAd);
        rewardedAd = {};
        engine::Debug::LogWarning("激励视频开始加载");
        sdk::ads::RewardVideoRequest request;
        const auto count = static_cast<int>(rewardCodeIds.size());
        // Slots are taken in turn: with 3 of them, counters 0, 1, 2, 3 pick 0, 1, 2, 0. Adding
        // count and taking the remainder again keeps a negative counter in range, as -1 gives -1,
        // then 2, then slot 2.
        request.slotId = std::to_string(rewardCodeIds[static_cast<std::size_t>(((rewardRequestIdx % count) + count) % count)]);
        request.userId = UserData::UserId;
        request.vertical = true;
        request.mediaExtra = "media_extra";
        request.serverRewardExtra = kPlaceholder;
        request.networkCustomData = "pangleCustomData";
        request.scenarioId = "reward-m-scenarioId";
        request.bidNotify = true;
        request.surfaceView = false;
        engine::Ref<ByteDanceAD> me(this);
        sdk::ads::RewardLoadListener listener;
        // Clearing the flag lets a later call try again; no retry is scheduled here.
        listener.OnError = [me](int code, const std::string& message) {
            engine::Debug::LogError("OnRewardVideoLoadError " + std::to_string(code) + " " + message);
            if (ByteDanceAD* ad = me.Get()) ad->isRewardLoading = false;
        };
        listener.OnLoaded = [me](sdk::ads::RewardVideoAd loaded) {
            if (ByteDanceAD* ad = me.Get()) {
                ad->isRewardLoading = false;
                ad->rewardedAd = loaded;
            }
        };
        listener.OnCached = [me] {
            if (ByteDanceAD* ad = me.Get()) ad->isRewardedVideoAdCached = true;
        };
        // This variant delivers a handle of its own, which replaces the one kept by OnLoaded.
        listener.OnCachedAd = [me](sdk::ads::RewardVideoAd cached) {
            if (ByteDanceAD* ad = me.Get()) {
                ad->rewardedAd = cached;
                ad->isRewardedVideoAdCached = true;
            }
        };
        adSdk->LoadRewardVideo(request, std::move(listener));
    }
    // Advances on refused calls too, so the next request moves on to another slot when there are
    // several.
    ++rewardRequestIdx;
}

// Needs only a handle in rewardedAd and does not wait for isRewardedVideoAdCached. The handle is
// kept during playback and released in OnClosed.
void ByteDanceAD::ShowRewardAd(const std::string& /*placementName*/) {
    if (!rewardedAd || !adSdk) {
        engine::Debug::LogError("ShowRewardAd: no rewarded video loaded");
        return;
    }
    engine::Ref<ByteDanceAD> me(this);
    // Shared ending of a playback: clears both flags and returns the component, or null if it is
    // gone. Several callbacks of one show may run it, since repeating it changes nothing. The cast
    // gives both returns the same type, which the lambda's deduction requires.
    auto endPlay = [me] {
        ByteDanceAD* ad = me.Get();
        if (!ad) return static_cast<ByteDanceAD*>(nullptr);
        ad->isRewardPlaying = false;
        ad->isRewardedVideoAdCached = false;
        return ad;
    };
    sdk::ads::RewardInteractionListener listener;
    listener.OnShown = [me] {
        engine::Debug::Log("OnAdShow");
        if (ByteDanceAD* ad = me.Get()) ad->isRewardPlaying = true;
        Raise(bridge.opened);
    };
    listener.OnClicked = [] {
        engine::Debug::Log("OnAdVideoBarClick");
        Raise(bridge.clicked);
    };
    // The closed event goes out even if the component no longer exists; only the disposal and the
    // reload depend on it.
    listener.OnClosed = [endPlay] {
        engine::Debug::Log("OnAdClose");
        ByteDanceAD* ad = endPlay();
        Raise(bridge.closed);
        if (!ad) return;
        if (ad->rewardedAd && adSdk) adSdk->Dispose(ad->rewardedAd);
        ad->rewardedAd = {};
        engine::Ref<ByteDanceAD> again(ad);
        // Half a second passes before the reload, long enough for the component to be destroyed,
        // hence the second Ref and its check.
        TimerDelay::Schedule(0.5f, [again] {
            if (ByteDanceAD* next = again.Get()) next->LoadRewardAd();
        });
    };
    listener.OnSkipped = [endPlay] {
        engine::Debug::Log("OnVideoSkip");
        Raise(bridge.skipped);
        endPlay();
    };
    listener.OnCompleted = [] { engine::Debug::Log("OnVideoComplete"); };
    listener.OnError = [endPlay] {
        engine::Debug::LogError("OnVideoError");
        endPlay();
        Raise(bridge.showFailed, std::string("video error"));
    };
    listener.OnRewardArrived = [endPlay](bool valid, int rewardType, const std::string& extra) {
        engine::Debug::Log("OnRewardArrived verify:" + std::string(valid ? "True" : "False") +
                           " rewardType:" + std::to_string(rewardType) + " extraInfo: " + extra);
        // Playback state is cleared before the verdict is looked at, so a rejected reward leaves
        // no flag set.
        endPlay();
        // A reward the network does not vouch for is no reward: nothing is granted, and the player
        // is told why.
        if (!valid) {
            EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, std::string(RewardNotVerifiedTip));
            return;
        }
        Raise(bridge.rewarded);
    };
    sdk::ads::PlayAgainController playAgain;
    // Agrees to each replay offer and labels its reward with the count: 2 gives the amount "2个" of
    // "金币".
    playAgain.Ask = [](int count) { return sdk::ads::PlayAgainAnswer{true, "金币", std::to_string(count) + "个"}; };
    adSdk->Show(rewardedAd, std::move(listener), std::move(playAgain));
}

// Covers a playback whose handle was emptied while the playing flag was still set: the flag is
// cleared and closed is raised in place of OnClosed. While a handle is held, closing is left to
// the listener.
void ByteDanceAD::OnResume() {
    if (!isRewardPlaying || rewardedAd) return;
    isRewardPlaying = false;
    Raise(bridge.closed);
}

// Emptying the handle makes a second call do nothing. Without an SDK the handle is just dropped.
void ByteDanceAD::DisposeAds() {
    if (rewardedAd && adSdk) adSdk->Dispose(rewardedAd);
    rewardedAd = {};
}

// Without an activity the event is dropped silently, as in afEvent below.
void ByteDanceAD::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& params) {
    if (mainActivity) mainActivity->logEvent(eventName, params);
}

void ByteDanceAD::afEvent(const std::string& eventName, const std::optional<std::string>& param) {
    if (mainActivity) mainActivity->afEvent(eventName, param);
}

void ByteDanceAD::OnDestroy() {
    DisposeAds();
    // Only the registered instance clears self, so destroying a duplicate component leaves the
    // registration intact.
    if (self.Get() == this) self.Reset();
}

void ByteDanceAD::OnApplicationPause(bool paused) {
    if (paused) {
        OnPause();
    } else {
        OnResume();
    }
}
