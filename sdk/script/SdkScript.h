#pragma once
// One script for every SDK stand-in, as tests and the headless client read it: a JSON object with a
// member per module ("ads", "taptap", "android", "antiaddiction", "notifications", "webview"), each
// read by its module (see its Read...Script). A fault (not JSON, an unknown module, call or outcome,
// a wrong argument) fails the load with its line, before anything runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/ads/ScriptedAdSdk.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "sdk/android/ScriptedActivity.h"
#include "sdk/antiaddiction/ScriptedAntiAddictionKit.h"
#include "sdk/common/ScriptJson.h"
#include "sdk/notifications/RecordedNotifications.h"
#include "sdk/taptap/ScriptedTapSdk.h"
#include "sdk/webview/ScriptedWebView.h"

namespace sdk {

struct SdkScript {
    ads::AdScript ads;
    taptap::TapScript taptap;
    android::ActivityScript android;
    antiaddiction::KitScript antiaddiction;
    notifications::NotificationsScript notifications;
    webview::WebViewScript webview;

    // Throw ScriptError.
    static SdkScript Parse(std::string_view text);
    static SdkScript Load(const std::filesystem::path& file);
};

// Every stand-in, built from one script; analytics go to memory, and to the data folder when given.
struct LocalSdks {
    explicit LocalSdks(SdkScript script = {}, std::optional<std::filesystem::path> dataFolder = std::nullopt);
    LocalSdks(const LocalSdks&) = delete;
    LocalSdks& operator=(const LocalSdks&) = delete;

    std::unique_ptr<analytics::RecordingAnalytics> analytics;
    std::unique_ptr<ads::ScriptedAdSdk> ads;
    std::unique_ptr<taptap::ScriptedTapSdk> taptap;
    std::unique_ptr<android::ScriptedActivity> android;
    std::unique_ptr<antiaddiction::ScriptedAntiAddictionKit> antiaddiction;
    std::unique_ptr<notifications::RecordedNotifications> notifications;
    std::unique_ptr<webview::ScriptedWebView> webview;
};

}  // namespace sdk
