/*
 * Wires the game's ad calls to a scripted SDK so that a test can play a whole video without a
 * device. Requests run from GameHelper::adBridge to the facade and on to the SDK; events come back
 * through the facade's bridge into the hub, which holds the handlers the video routine subscribed.
 * Time moves only when a test calls Seconds(). Loading signs, message boxes and tips are collected
 * from the event dispatcher in vectors for the test to check.
 */
#pragma once
// A running engine with the ad facade on the scripted ad SDK, the analytics sink behind the activity,
// and a plain ad event hub between the facade and the video routine: it passes every event on as the
// SDK reports it (no reordering), so a routine that drops a late reward shows it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Application.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "sdk/ads/ScriptedAdSdk.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/android/ScriptedActivity.h"

// The order of the members matters: the activity is given the address of the analytics sink, which
// must be built first, and the log capture outlives the runtime.
class AdFixture : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    sdk::ads::ScriptedAdSdk ads;
    sdk::analytics::RecordingAnalytics analytics;
    sdk::android::ScriptedActivity activity{{}, &analytics};
    // Belongs to its game object, as does the facade; the fixture only points to them.
    GameLoader* loader = nullptr;
    ByteDanceAD* facade = nullptr;
    // Replaced as a whole by each subscription, so only the latest set of handlers hears the
    // events.
    GameHelper::RewardVideoHandlers hub;
    std::vector<bool> loadingShown;
    std::vector<std::string> messages, tips;

    void SetUp() override {
        StaticsRegistry::ResetAll();
        loader = engine::GameObject::Create("Loader")->AddComponent<GameLoader>();
        facade = engine::GameObject::Create("Ads")->AddComponent<ByteDanceAD>();
        ByteDanceAD::adSdk = &ads;
        ByteDanceAD::mainActivity = &activity;
        ByteDanceAD::rewardCodeIds = {101};
        ByteDanceAD::rewardRequestIdx = 0;
        ByteDanceAD::bridge = {};
        // The hub is read when the event fires, not now, so handlers subscribed later are reached.
        ByteDanceAD::bridge.opened = [this] { Raise(hub.opened); };
        ByteDanceAD::bridge.clicked = [this] { Raise(hub.clicked); };
        ByteDanceAD::bridge.closed = [this] { Raise(hub.closed); };
        ByteDanceAD::bridge.skipped = [this] { Raise(hub.skipped); };
        ByteDanceAD::bridge.rewarded = [this] { Raise(hub.rewarded); };
        ByteDanceAD::bridge.showFailed = [this](const std::string& e) {
            if (hub.showFailed) hub.showFailed(e);
        };
        GameHelper::AdBridge& b = GameHelper::adBridge;
        b.SubscribeRewardVideo = [this](GameHelper::RewardVideoHandlers h) { hub = std::move(h); };
        b.ClearEvents = [this] { hub = {}; };
        b.IsRewardedVideoAvailable = [this] { return facade->isRewardedVideoAvailable(); };
        b.ShowRewardedVideo = [this](const std::string& name) { facade->ShowRewardAd(name); };
        b.LoadRewardedVideo = [this] { facade->LoadRewardAd(); };
        // Answers at once, without waiting or loading again, so both callbacks must be set.
        b.RetryRewardVideo = [this](std::function<void()> ok, std::function<void()> giveUp) {
            facade->isRewardedVideoAvailable() ? ok() : giveUp();
        };
        GameDataManager::SupportAD = true;
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [this](bool s) { loadingShown.push_back(s); }));
        EventDispatcher::AddEventListener(Texts::EventShowMessageBoxUI,
                                          EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(
                                              this, [this](bool, std::shared_ptr<MessageBoxUIModel> m) { messages.push_back(m->Content); }));
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage, EventHandler<std::string>(this, [this](std::string t) { tips.push_back(t); }));
    }

    void TearDown() override {
        // The listeners capture this fixture, so they go first. The static pointers to its members
        // are cleared before those are destroyed.
        EventDispatcher::Cleanup();
        GameLauncher::GameResume();
        ByteDanceAD::adSdk = nullptr;
        ByteDanceAD::mainActivity = nullptr;
        ByteDanceAD::bridge = {};
        engine::Application::SetInternetReachability(std::nullopt);
        StaticsRegistry::ResetAll();
    }

    static void Raise(const std::function<void()>& handler) {
        if (handler) handler();
    }
    // Rounds to frames of a tenth of a second: 0.3 gives 3 frames, and less than 0.05 gives none.
    void Seconds(float seconds) { runtime.StepFrames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    // Loads a video and waits until it is on the device.
    void LoadVideo() {
        facade->LoadRewardAd();
        Seconds(0.3f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(facade->isRewardedVideoAvailable());
    }
    int EventCount(const std::string& name) const { return static_cast<int>(analytics.Of(name).size()); }
};
