#pragma once
// The persistent application root: created on first use and kept for the whole process.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/DateTime.h"
#include "sdk/notifications/INotifications.h"

namespace engine {
class GameObject;
}

class GameLauncher {
public:
    static GameLauncher& Instance();

    // Once per process: the "login" analytics event and the notification channels.
    void Start();
    static bool IsStarted() { return isStarted_; }
    // Once a frame, from the loader.
    void OnUpdate();
    // The energy timer of a logged-in player; installed by its owner.
    static inline std::function<void()> OnUpdateEnergy;

    // After the saved game configuration has been applied: once the ad SDK is pre-initialised,
    // registers the notification channels and preloads the advertisements. Nothing in the test build.
    void OnUpdateConfig();
    // Registers the two local notification channels once, when local notifications are on.
    void PreregisterNotificaton();
    void PreloadAds();

    // Two independent pauses: a screen's and a video advertisement's. While either holds, the engine
    // stands still and the battle is suspended; when both are lifted the battle gets its time scale back
    // and, unless its outcome is decided, its suspension lifted.
    static void GamePause();
    static void GameResume();
    static void VideoPause();
    static void VideoResume();
    // Applies the pause state (the hub calls it when it returns from a battle).
    static void CheckPaused();
    static bool IsPaused() { return isGamePaused_ || isVideoPaused_; }
    static bool IsGamePaused() { return isGamePaused_; }
    static bool IsVideoPaused() { return isVideoPaused_; }

    // Back from the background in a running battle, the pause screen opens, unless a cut-in plays or
    // a screen that keeps it shut is open (IsPauseHeldBack).
    void OnApplicationFocus(bool focused);
    // The menu's screens that pause on their own (skill choice, auto-battle settings); installed by the
    // menu while it lives.
    static inline std::function<bool()> IsPauseHeldBack;
    // Passed on to the advertisement SDK; installed by its owner.
    static inline std::function<void(bool)> OnAdSdkPause;
    void OnApplicationPause(bool paused);
    // Logs the running time and sends the "quit" event.
    void OnApplicationQuit();
    void SendQuitEvent();
    // Engine real time of the last focus gain.
    float lastFocusTime = 0;

    bool HasRegisteredNotificationChannels() const { return registeredChannels_; }

    // The loader woke: makes the initial objects, once per process.
    void Awake(const std::vector<engine::Ref<engine::GameObject>>& initObjects);
    static bool awoken_;
    // The pause flags and the start mark; public only for the statics registry.
    static bool isGamePaused_;
    static bool isVideoPaused_;
    static bool isStarted_;
    // ---- Interstitial events and local notifications (GameLauncher.Notifications.cpp) ----
    // One-shot listeners the interstitial player sets; each runs once on its event, then is cleared.
    std::function<void()> OnInterstitialEndListener;
    std::function<void()> OnInterstitialShowListener;
    std::function<void()> OnInterstitialShowFailedListener;
    std::function<void()> OnInterstitialAdClickedListener;
    // Delayed reloads after load failures so far; never reset, so at most three per process.
    int intersititalRetryCount = 0;
    bool IsBannerLoaded = false;
    // The local notifications service; set by whoever builds the platform (none: no notifications).
    static inline sdk::notifications::INotifications* notifications = nullptr;
    // The bridge's interstitial events (any thread; the work runs on the main thread).
    void onInterstitialAdReadyEvent() {}
    void onInterstitialAdLoadFailedEvent(const std::string& error);
    void onInterstitialAdShowSucceededEvent() {}
    void onInterstitialAdShowFailedEvent(const std::string& error);
    void onInterstitialAdClickedEvent();
    void onInterstitialAdOpenedEvent();
    void onInterstitialAdClosedEvent();
    void onBannerAdLoadedEvent();
    void onBannerAdLoadFailedEvent(const std::string& error);
    // Once per process each, and only when enabled.
    void PreloadInsterstitial();
    void PreloadBanner();
    // The login screen's pre-initialisation: registers the notification channels.
    void PreInitSDK() { PreregisterNotificaton(); }
    // Cancels every pending notification and dismisses the shown ones (registered and initialised).
    void cancelAllLocalNotifications();
    // One reminder `minutes` after `begin` on the channel; a repeating one comes daily, its first time
    // moved a day on when it is not later than now.
    void scheduleNotification(int minutes, const std::string& message, DateTime begin, bool repeat, const std::string& channel);
    // Losing focus schedules the configured reminders; regaining it cancels them all.
    void OnNotificationFocus(bool focused);

private:
    GameLauncher() = default;
    static void Apply(bool lifted);

    bool registeredChannels_ = false;
    bool preloadedInsterstitial_ = false;
    bool preloadBanner_ = false;
    bool preloadedAds_ = false;
};
