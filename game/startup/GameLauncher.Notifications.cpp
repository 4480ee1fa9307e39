/*
 * Handles interstitial and banner events, preloads advertisements and schedules local reminders
 * for GameLauncher. Interstitial events queue their work on MainThreadDispatcher, where one-shot
 * listeners run and the loading screen is hidden. Preloading is guarded by flags so that it
 * happens once. Reminders need PreregisterNotificaton first; after that OnNotificationFocus clears
 * them when the game gains focus and schedules a fresh set when it loses focus.
 */
#include <algorithm>
#include <chrono>
#include <exception>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MainThreadDispatcher.h"
#include "game/core/TimerDelay.h"
#include "game/data/Localisation.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"

namespace {

using Game::Utils::MainThreadDispatcher;

constexpr const char* kEarningChannel = "earning_channel0";
constexpr const char* kReminderChannel = "reminder_channel1";

// The listener is emptied before it runs, so a second event cannot run it again, and a listener
// that installs a successor does not have it wiped afterwards. An empty listener is skipped.
void RunOnce(std::function<void()>& listener) {
    if (auto run = std::exchange(listener, nullptr)) run();
}

void HideLoading() { EventDispatcher::TriggerEvent(Texts::EventShowLoading, false); }

void LoadInterstitial() {
    // The entry is read when the call runs, so a delayed load uses whatever is installed by then.
    if (GameHelper::adBridge.LoadInterstitial) GameHelper::adBridge.LoadInterstitial();
}

sdk::notifications::TimePoint ToTimePoint(DateTime time) {
    // Converted to UTC before the epoch is subtracted; a local time would shift the delivery by
    // the zone's offset.
    const std::int64_t ticks = time.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks;
    return sdk::notifications::TimePoint(std::chrono::duration_cast<sdk::notifications::TimePoint::duration>(TimeSpan(ticks)));
}

// Reminders are not battle chance: they draw from a source of their own.
const std::string& PickText(const std::vector<std::string>& texts) {
    static std::mt19937 pick{std::random_device{}()};
    // The upper bound is inclusive, hence size minus one. The list must not be empty, or the
    // subtraction would wrap; MinutesOf leaves empty lists out.
    return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(pick)];
}

// Minutes in increasing order, so the reminders are scheduled in a stable order.
std::vector<int> MinutesOf(const std::unordered_map<int, std::vector<std::string>>& tips) {
    std::vector<int> minutes;
    for (const auto& [m, texts] : tips) {
        // Keeps PickText's precondition: a minute without texts gets no reminder.
        if (!texts.empty()) minutes.push_back(m);
    }
    std::sort(minutes.begin(), minutes.end());
    return minutes;
}

}  // namespace

void GameLauncher::onInterstitialAdLoadFailedEvent(const std::string& error) {
    engine::Debug::Log("onInterstitialAdLoadFailedEvent: " + error);
    MainThreadDispatcher::AddTask([this] {
        // From a count of 0, three failures in a row schedule retries after 60, 120 and 180
        // seconds; at 3 no further retry is scheduled.
        if (StaticDatas::IsInsterstitial && intersititalRetryCount <= 2) {
            ++intersititalRetryCount;
            TimerDelay::Schedule(60.0f * static_cast<float>(intersititalRetryCount), LoadInterstitial);
        }
        // A failed load also counts as the end of the interstitial, so whoever waits for it can go
        // on, whether or not a retry was scheduled.
        RunOnce(OnInterstitialEndListener);
        HideLoading();
    });
}

void GameLauncher::onInterstitialAdShowFailedEvent(const std::string& /*error*/) {
    MainThreadDispatcher::AddTask([this] {
        // The switch gates only the listener; the loading screen is hidden in either case.
        if (StaticDatas::IsInsterstitial) RunOnce(OnInterstitialShowFailedListener);
        HideLoading();
    });
}

void GameLauncher::onInterstitialAdClickedEvent() {
    MainThreadDispatcher::AddTask([this] { RunOnce(OnInterstitialAdClickedListener); });
}

void GameLauncher::onInterstitialAdOpenedEvent() {
    MainThreadDispatcher::AddTask([this] { RunOnce(OnInterstitialShowListener); });
}

void GameLauncher::onInterstitialAdClosedEvent() {
    engine::Debug::Log("onInterstitialAdClosedEvent ");
    MainThreadDispatcher::AddTask([this] {
        // The next interstitial is requested one second after this one closes.
        if (StaticDatas::IsInsterstitial) TimerDelay::Schedule(1.0f, LoadInterstitial);
        RunOnce(OnInterstitialEndListener);
        HideLoading();
    });
}

void GameLauncher::onBannerAdLoadedEvent() {
    engine::Debug::Log("onBannerAdLoadedEvent ");
    IsBannerLoaded = true;
}

void GameLauncher::onBannerAdLoadFailedEvent(const std::string& error) {
    engine::Debug::Log("onBannerAdLoadFailedEvent: " + error);
}

void GameLauncher::PreloadAds() {
    // The flag is set at the call, not when the timer fires, so a second call within that second
    // schedules nothing.
    if (std::exchange(preloadedAds_, true)) return;
    TimerDelay::Schedule(1.0f, [] {
        // An exception from one load skips the loads after it, but ends here as a log line instead
        // of leaving the timer callback.
        try {
            if (GameHelper::adBridge.LoadRewardedVideo) GameHelper::adBridge.LoadRewardedVideo();
            Instance().PreloadInsterstitial();
            Instance().PreloadBanner();
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("PreloadAds: ") + error.what());
        }
    });
}

void GameLauncher::PreloadInsterstitial() {
    // With the switch off the flag stays unset, so a later call can still preload once the switch
    // is on.
    if (preloadedInsterstitial_ || !StaticDatas::IsInsterstitial) return;
    preloadedInsterstitial_ = true;
    LoadInterstitial();
    engine::Debug::Log("PreloadedInsterstitial");
}

void GameLauncher::PreloadBanner() {
    if (preloadBanner_ || !StaticDatas::IsBanner) return;
    preloadBanner_ = true;
    if (ByteDanceAD* ad = ByteDanceAD::self.Get()) ad->LoadExpressBannerAd();
    engine::Debug::Log("PreloadBanner");
}

void GameLauncher::PreregisterNotificaton() {
    if (registeredChannels_ || !StaticDatas::IsLocalPush) return;
    // Set before Initialize, because cancelAllLocalNotifications, called from its answer, returns
    // early while this is false.
    registeredChannels_ = true;
    if (!notifications) {
        engine::Debug::LogWarning("PreregisterNotificaton: no notifications service");
        return;
    }
    const std::vector<sdk::notifications::Channel> channels = {
        {kEarningChannel, "收益通知", "收益通知"},
        {kReminderChannel, "提醒通知", "提醒通知"},
    };
    notifications->Initialize(channels, [](bool initialised) {
        // The answer may come later, so the service is tested again before use.
        if (initialised && notifications) {
            try {
                (void)notifications->GetLastIntent();
            } catch (const std::exception& error) {
                engine::Debug::LogError(std::string("GetLastIntent: ") + error.what());
            }
        }
        Instance().cancelAllLocalNotifications();
    });
}

void GameLauncher::cancelAllLocalNotifications() {
    // These guards let callers use this at any time, even before the service has finished
    // initialising.
    if (!registeredChannels_ || !StaticDatas::IsLocalPush || !notifications || !notifications->IsInitialized()) return;
    try {
        notifications->CancelAll();
        notifications->DismissAll();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("cancelAllLocalNotifications: ") + error.what());
    }
}

void GameLauncher::scheduleNotification(int minutes, const std::string& message, DateTime begin, bool repeat,
                                        const std::string& channel) {
    if (!notifications || !notifications->IsInitialized()) {
        engine::Debug::Log("Notification Must call Initialize() first.");
        return;
    }
    try {
        std::optional<sdk::notifications::Notification> made = notifications->Create();
        if (!made) return;
        sdk::notifications::Notification& notification = *made;
        notification.title = Localisation::GetText("去看看");
        notification.body = Localisation::GetText(message);
        notification.group = channel;
        notification.smallIcon = "status_icon";
        notification.largeIcon = "status_icon_l";
        notification.badgeNumber = 1;
        DateTime delivery = begin + std::chrono::duration_cast<TimeSpan>(std::chrono::minutes(minutes));
        if (repeat) {
            notification.repeatInterval = std::chrono::hours(24);
            // A daily time already reached today moves to tomorrow. With begin at midnight, 720
            // minutes means 12:00; scheduled at 15:00, the first delivery is 12:00 the next day
            // and repeats every 24 hours from there.
            if (delivery <= UserData::Now()) delivery = delivery + std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24));
        }
        notification.deliveryTime = ToTimePoint(delivery);
        const sdk::notifications::ScheduleResult result = notifications->Schedule(notification, channel);
        // An id of 0 marks a refused schedule; the error is logged and the remaining reminders are
        // still tried.
        if (result.id == 0) engine::Debug::LogError("scheduleNotification: " + result.error);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("scheduleNotification: ") + error.what());
    }
}

void GameLauncher::OnNotificationFocus(bool focused) {
    if (focused) {
        cancelAllLocalNotifications();
        return;
    }
    if (!registeredChannels_ || !StaticDatas::IsLocalPush || !notifications) return;
    // The old set is cleared first, so losing focus twice in a row does not leave duplicates.
    cancelAllLocalNotifications();
    for (int minutes : MinutesOf(StaticDatas::PushTips)) {
        // These count from the moment focus is lost: 30 means half an hour from now, delivered
        // once.
        scheduleNotification(minutes, PickText(StaticDatas::PushTips.at(minutes)), UserData::Now(), false, kEarningChannel);
    }
    for (int minutes : MinutesOf(StaticDatas::PushTipsDaily)) {
        // These count from the start of the day, so the key is a time of day: 1200 means 20:00.
        scheduleNotification(minutes, PickText(StaticDatas::PushTipsDaily.at(minutes)), UserData::Today(), true, kReminderChannel);
    }
    // Flushed last, after both groups have been scheduled.
    notifications->Flush();
}

