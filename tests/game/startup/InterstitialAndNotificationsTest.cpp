/*
 * Tests the launcher's reloads of interstitial ads and its local reminders. The tests fire the
 * launcher's events by hand and step the runtime until the delayed work has run; reload requests
 * are recorded as times, notifications in a recording service. The launcher is one per process and
 * outlives each test, so SetUp restores its retry count and service, and TearDown drops the
 * listener and the service pointer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MainThreadDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"
#include "sdk/notifications/RecordedNotifications.h"

namespace {

// The root is one per process: each case starts from a fresh copy of its state.
class RootPlatform : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    GameLauncher& root = GameLauncher::Instance();
    sdk::notifications::RecordedNotifications service;
    std::vector<float> interstitialLoads;
    int loadingHidden = 0;

    void SetUp() override {
        StaticsRegistry::ResetAll();
        engine::GameObject::Create("Loader")->AddComponent<GameLoader>();
        Game::Utils::MainThreadDispatcher::Instance();
        GameHelper::adBridge.LoadInterstitial = [this] { interstitialLoads.push_back(runtime.time().realtimeSinceStartup); };
        GameLauncher::notifications = &service;
        // Failures counted in an earlier test would use up some of the three reloads.
        root.intersititalRetryCount = 0;
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [this](bool show) {
            if (!show) ++loadingHidden;
        }));
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        // The service is a member of the fixture and dies with it, so the launcher must not keep
        // its address.
        GameLauncher::notifications = nullptr;
        root.OnInterstitialEndListener = nullptr;
        StaticsRegistry::ResetAll();
    }
    // Ten frames make a second. Adding 0.5 rounds to the nearest frame, where a cast alone could
    // lose one to float error.
    void Seconds(float s) { runtime.StepFrames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
};

TEST_F(RootPlatform, LoadFailuresReloadAfter60_120And180SecondsAndThenNoMore) {
    StaticDatas::IsInsterstitial = true;
    int ends = 0;
    const float start = runtime.time().realtimeSinceStartup;
    // The failure number sets the wait, 60, 120 and 180 seconds, so the three reloads are pending
    // together. The fourth failure schedules none: the 400 seconds below pass the 240 at which it
    // would fall. The listener is set each time because it is dropped once it has run.
    for (int failure = 0; failure < 4; ++failure) {
        root.OnInterstitialEndListener = [&] { ++ends; };
        root.onInterstitialAdLoadFailedEvent("no fill");
        Seconds(0.1f);
    }
    EXPECT_EQ(ends, 4) << "each failure still ends the caller's wait";
    EXPECT_EQ(loadingHidden, 4);
    Seconds(400);
    ASSERT_EQ(interstitialLoads.size(), 3u);
    // The failures came a tenth of a second apart.
    EXPECT_NEAR(interstitialLoads[0] - start, 60, 0.5f);
    EXPECT_NEAR(interstitialLoads[1] - start, 120, 0.5f);
    EXPECT_NEAR(interstitialLoads[2] - start, 180, 0.5f);
}

TEST_F(RootPlatform, AListenerRunsOnceAndTheCloseReloads) {
    StaticDatas::IsInsterstitial = true;
    int ends = 0;
    root.OnInterstitialEndListener = [&] { ++ends; };
    root.onInterstitialAdClosedEvent();
    // The first close used up the listener, so ends stays at 1, yet each close asks for a reload,
    // which makes two.
    root.onInterstitialAdClosedEvent();
    Seconds(0.1f);
    EXPECT_EQ(ends, 1);
    Seconds(1.5f);
    EXPECT_EQ(interstitialLoads.size(), 2u);
}

TEST_F(RootPlatform, NotificationsAreOffByDefault) {
    root.PreregisterNotificaton();
    root.OnNotificationFocus(false);
    Seconds(0.2f);
    EXPECT_TRUE(service.calls().All().empty());
}

TEST_F(RootPlatform, LosingFocusSchedulesTheRemindersAndRegainingItCancelsThem) {
    StaticDatas::IsLocalPush = true;
    root.PreregisterNotificaton();
    root.PreregisterNotificaton();
    Seconds(0.2f);
    ASSERT_TRUE(service.IsInitialized());
    ASSERT_EQ(service.calls().Count("Initialize"), 1) << "registered once";
    EXPECT_EQ(service.calls().Last("Initialize").args, (std::vector<std::string>{"earning_channel0", "reminder_channel1"}));

    UserData::SetNow(DateTime(2026, 3, 1, 21, 0, 0));
    // The key is the time of day in minutes: 1200 / 60 is 20:00.
    StaticDatas::PushTipsDaily = {{1200, {"每日提醒"}}};
    root.OnNotificationFocus(false);
    ASSERT_EQ(service.pending().size(), 3u);
    // Turns the game's local time into a system clock point by way of UTC ticks counted from the
    // Unix epoch.
    const auto at = [](DateTime t) {
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            TimeSpan(t.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks)));
    };
    // The game clock runs on with real time: "now" is a moment ago.
    const auto ahead = [&](const sdk::notifications::Notification& n) {
        // By now the distance is a little under 8 hours, and the cast to minutes cuts down, giving
        // 7:59. The added half minute brings it back to 8:00.
        return std::chrono::duration_cast<std::chrono::minutes>(n.deliveryTime - at(UserData::Now()) + std::chrono::seconds(30));
    };
    EXPECT_EQ(ahead(service.pending()[0]), std::chrono::hours(8));
    EXPECT_EQ(ahead(service.pending()[1]), std::chrono::hours(12));
    EXPECT_EQ(service.pending()[0].channelId, "earning_channel0");
    EXPECT_EQ(service.pending()[0].body, "巡逻奖励已近上限,速来领取");
    // 20:00 today has passed at 21:00: the daily reminder starts tomorrow.
    EXPECT_EQ(service.pending()[2].deliveryTime, at(DateTime(2026, 3, 2, 20, 0, 0)));
    EXPECT_EQ(service.pending()[2].repeatInterval, std::chrono::seconds(std::chrono::hours(24)));

    root.OnNotificationFocus(true);
    EXPECT_TRUE(service.pending().empty());
}

}  // namespace
