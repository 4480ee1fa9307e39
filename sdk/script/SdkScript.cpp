#include "sdk/script/SdkScript.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <utility>

namespace sdk {

SdkScript SdkScript::Parse(std::string_view text) {
    const nlohmann::json root = ParseScriptJson(text);
    if (!root.is_object()) throw ScriptError(1, "a script is an object of modules");
    SdkScript script;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& name = it.key();
        if (!name.empty() && name[0] == '@') continue;
        const nlohmann::json& module = *it;
        if (!module.is_object()) throw ScriptError(LineOfKey(root, name), "\"" + name + "\" must be an object of calls");
        if (name == "ads") {
            script.ads = ads::ReadAdScript(module);
        } else if (name == "taptap") {
            script.taptap = taptap::ReadTapScript(module);
        } else if (name == "android") {
            script.android = android::ReadActivityScript(module);
        } else if (name == "antiaddiction") {
            script.antiaddiction = antiaddiction::ReadKitScript(module);
        } else if (name == "notifications") {
            script.notifications = notifications::ReadNotificationsScript(module);
        } else if (name == "webview") {
            script.webview = webview::ReadWebViewScript(module);
        } else {
            throw ScriptError(LineOfKey(root, name), "unknown module \"" + name +
                                                         "\" (known: ads, taptap, android, antiaddiction, notifications, webview)");
        }
    }
    return script;
}

SdkScript SdkScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(0, "cannot read the script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

LocalSdks::LocalSdks(SdkScript script, std::optional<std::filesystem::path> dataFolder)
    : analytics(dataFolder ? std::make_unique<analytics::RecordingAnalytics>(*dataFolder)
                           : std::make_unique<analytics::RecordingAnalytics>()),
      ads(std::make_unique<ads::ScriptedAdSdk>(std::move(script.ads))),
      taptap(std::make_unique<taptap::ScriptedTapSdk>(std::move(script.taptap))),
      android(std::make_unique<android::ScriptedActivity>(std::move(script.android), analytics.get())),
      antiaddiction(std::make_unique<antiaddiction::ScriptedAntiAddictionKit>(std::move(script.antiaddiction))),
      notifications(std::make_unique<notifications::RecordedNotifications>(std::move(script.notifications))),
      webview(std::make_unique<webview::ScriptedWebView>(std::move(script.webview))) {}

}  // namespace sdk
