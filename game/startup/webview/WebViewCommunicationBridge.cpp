/*
 * Takes messages from web pages, acts on them and sends script calls back. HandleWebViewMessage
 * parses the text, and ProcessMessage tells the listeners, then picks a branch by the lower-cased
 * action. Branches that give out ids, grant rewards or open addresses first ask IsListed, which
 * compares the host that HostOf extracts with allowedHosts. Replies are built by Call and leave
 * through ExecuteJSInWebView. One registered bridge is shared by all callers and is set in Awake.
 */
#include "game/startup/webview/WebViewCommunicationBridge.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UtcClock.h"
#include "game/core/Format.h"
#include "game/data/GamePageData.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/SoundData.h"
#include "game/data/TrackerEventData.h"
#include "game/player/UserData.h"
#include "game/startup/platform/AndroidActivity.h"
#include "game/startup/webview/SceneSearch.h"
#include "game/startup/webview/WebViewJson.h"
#include "game/startup/webview/WebViewPopup.h"
#include "game/startup/webview/WebViewPopupManager.h"

namespace UI::WebViewPopup {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative char values, which
    // bytes outside ASCII can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A page's JSON data as a record; none when it reads as nothing. Throws on data that cannot be read.
template <class T>
std::optional<T> ReadData(const std::string& data) {
    if (data.empty()) return std::nullopt;
    const nlohmann::json value = json_record::ParseJson(data, "page data");
    // The JSON text "null" counts as no data, just like an empty string.
    if (value.is_null()) return std::nullopt;
    return json_record::ReadRecord<T>(value, "page data");
}

// The same, logging a failure under `failure`.
template <class T>
std::optional<T> ReadDataOrLog(const std::string& data, const char* failure) {
    // Callers get none both for absent data and for a failed read; only the failure is logged.
    try {
        return ReadData<T>(data);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string(failure) + error.what());
        return std::nullopt;
    }
}

std::string Call(const std::string& function, const nlohmann::ordered_json& argument) {
    // The JSON text stands unquoted as the argument, so the page's function receives an object
    // rather than a string it has to parse.
    return function + "(" + JsonText(argument) + ")";
}

// The host of an address ("" for none), lower-cased, without user, port, path or query.
std::string HostOf(const std::string& url, std::string& scheme) {
    const std::size_t colon = url.find(':');
    // The scheme is left untouched here, so a caller passing an empty one sees it still empty.
    if (colon == std::string::npos) return "";
    scheme = Lower(url.substr(0, colon));
    if (url.compare(colon, 3, "://") != 0) return "";
    const std::size_t start = colon + 3;
    // A backslash ends the host as a slash does, matching how browsers read such addresses.
    const std::size_t end = url.find_first_of("/\\?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (const std::size_t port = authority.find(':'); port != std::string::npos) authority.erase(port);
    return Lower(authority);
}

}  // namespace

WebViewCommunicationBridge* WebViewCommunicationBridge::Registered() { return registered_.Get(); }

WebViewCommunicationBridge* WebViewCommunicationBridge::Instance() {
    if (WebViewCommunicationBridge* bridge = registered_.Get()) return bridge;
    // A bridge found this way is returned but not registered here; registration is left to its
    // Awake.
    if (auto* found = FindFirst<WebViewCommunicationBridge>()) return found;
    return engine::GameObject::Create("WebViewCommunicationBridge")->AddComponent<WebViewCommunicationBridge>();
}

void WebViewCommunicationBridge::Awake() {
    // A second bridge destroys its whole game object, so nothing else should live on that object.
    if (registered_ && registered_.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    registered_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void WebViewCommunicationBridge::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the bridge that stays.
    if (registered_.Get() == this) registered_ = nullptr;
}

void WebViewCommunicationBridge::HandleWebViewMessage(const std::string& message, WebViewPopup* sender) {
    // Listeners and game callbacks run inside this block, so a standard exception from them is
    // logged here and does not reach the caller.
    try {
        if (enableLogging) engine::Debug::Log("[WebViewBridge] 收到消息: " + message);
        if (const std::optional<WebViewMessage> parsed = ParseMessage(message)) ProcessMessage(*parsed, sender);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[WebViewBridge] 处理消息时出错: ") + error.what() + "\n消息内容: " + message);
    }
}

std::optional<WebViewMessage> WebViewCommunicationBridge::ParseMessage(const std::string& message) {
    try {
        // Only a brace as the very first character selects the JSON form.
        if (message.starts_with("{")) {
            return json_record::ReadRecord<WebViewMessage>(json_record::ParseJson(message, "page message"),
                                                           "page message");
        }
        WebViewMessage parsed;
        const std::size_t colon = message.find(':');
        if (colon == std::string::npos || colon == 0) {
            parsed.action = message;
        } else {
            parsed.action = message.substr(0, colon);
            parsed.data = message.substr(colon + 1);
        }
        // The text form carries no time of its own, so it gets the time of arrival in
        // milliseconds.
        parsed.timestamp = engine::UtcClock::NowMilliseconds();
        return parsed;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[WebViewBridge] 解析消息失败: ") + error.what());
        return std::nullopt;
    }
}

void WebViewCommunicationBridge::ProcessMessage(const WebViewMessage& message, WebViewPopup* sender) {
    // Listeners hear every parsed message, known action or not, before it is acted on.
    OnMessageReceived.Invoke(message);
    const std::string action = Lower(message.action);
    const std::string& data = message.data;
    if (action == "getplayerinfo") {
        // The origin is judged by the sending popup's address; without a sender it counts as not
        // listed.
        const bool listed = sender && IsListed(sender->pageAddress());
        nlohmann::ordered_json info = PlayerInfoJson(GetPlayerInfo(listed));
        info["serverId"] = nullptr;
        // A page of another origin sees null for both ids, rather than the empty texts
        // GetPlayerInfo puts there.
        if (!listed) info["playerId"] = info["deviceId"] = nullptr;
        ExecuteJSInWebView(sender, Call("receivePlayerInfo", info));
    } else if (action == "closepopup") {
        if (data.empty()) {
            WebViewPopupManager::Instance()->CloseAllPopups();
        } else {
            engine::Debug::Log("[WebViewBridge] 关闭弹框: " + data);
        }
    } else if (action == "opengamepage") {
        if (auto page = ReadDataOrLog<GamePageData>(data, "[WebViewBridge] 打开游戏页面失败: ")) {
            engine::Debug::Log("[WebViewBridge] 打开游戏页面: " + page->pageName);
        }
    } else if (action == "triggerreward") {
        TriggerReward(data, sender);
    } else if (action == "trackerevent") {
        if (auto event = ReadDataOrLog<TrackerEventData>(data, "[WebViewBridge] 追踪事件失败: ")) {
            engine::Debug::Log("[WebViewBridge] 追踪事件: " + event->eventName);
        }
    } else if (action == "showtoast") {
        engine::Debug::Log("[WebViewBridge] 显示提示: " + data);
        // A handler set by the game takes precedence; with neither a handler nor an activity the
        // toast is only logged.
        if (showToast) {
            showToast(data);
        } else if (sdk::android::IActivity* activity = AndroidActivity::Current()) {
            activity->ShowToast(data);
        }
    } else if (action == "vibrate") {
    } else if (action == "openurl") {
        if (!data.empty()) OpenUrl(data);
    } else if (action == "playgamesound") {
        if (auto sound = ReadDataOrLog<SoundData>(data, "[WebViewBridge] 播放音效失败: ")) {
            engine::Debug::Log("[WebViewBridge] 播放音效: " + sound->soundName);
        }
    } else {
        // Unknown actions go to the game with their letter case as sent, not lower-cased.
        OnActionTriggered.Invoke(message.action, data);
    }
}

void WebViewCommunicationBridge::TriggerReward(const std::string& data, WebViewPopup* sender) {
    const std::optional<RewardData> reward = ReadDataOrLog<RewardData>(data, "[WebViewBridge] 触发奖励失败: ");
    // Unreadable or empty data ends here without any reply to the page.
    if (!reward) return;
    engine::Debug::Log(Format("[WebViewBridge] 触发奖励: {0} - {1}", reward->rewardType, reward->rewardAmount));
    // The granter may call this after TriggerReward has returned, so it holds references and its
    // own copy of the reward id instead of raw pointers.
    auto answer = [self = engine::Ref<WebViewCommunicationBridge>(this), page = engine::Ref<WebViewPopup>(sender),
                   id = reward->rewardId](bool granted) {
        WebViewCommunicationBridge* bridge = self.Get();
        // The bridge may be gone by the time the answer comes.
        if (!bridge) return;
        nlohmann::ordered_json reply = {{"success", granted}, {"rewardId", id},
                                        {"message", granted ? "奖励领取成功" : "奖励领取失败"}};
        bridge->ExecuteJSInWebView(page.Get(), Call("onRewardReceived", reply));
    };
    // A page may only ask; what is granted is the game's to say, and never to a page of no listed host.
    if (!grantReward || !sender || !IsListed(sender->pageAddress())) {
        // A refusal uses the same reply as a failed grant, so the page gets success false with its
        // reward id.
        answer(false);
        return;
    }
    grantReward(*reward, answer);
}

void WebViewCommunicationBridge::OpenUrl(const std::string& url) {
    // The address to open must itself be on a listed host; otherwise it is logged and dropped.
    if (!IsListed(url)) {
        engine::Debug::LogWarning("[WebViewBridge] 拒绝打开外部地址: " + url);
        return;
    }
    if (openExternal) {
        openExternal(url);
    } else if (sdk::android::IActivity* activity = AndroidActivity::Current()) {
        activity->StartViewIntent(url);
    }
}

bool WebViewCommunicationBridge::IsListed(const std::string& url) const {
    std::string scheme;
    const std::string host = HostOf(url, scheme);
    // Plain http fails even for a listed host, and so does an address without "://".
    if (scheme != "https" || host.empty()) return false;
    // The whole host must match: listing "host" does not admit "sub.host". An empty list admits
    // nothing.
    return std::any_of(allowedHosts.begin(), allowedHosts.end(),
                       [&host](const std::string& allowed) { return Lower(allowed) == host; });
}

PlayerInfo WebViewCommunicationBridge::GetPlayerInfo(bool listedOrigin) const {
    PlayerInfo info;
    // "guest" stands in for a missing user id only for listed origins; others get an empty text.
    info.playerId = listedOrigin ? (UserData::UserId.empty() ? "guest" : UserData::UserId) : "";
    info.playerName = UserData::UserName.empty() ? "Guest" : UserData::UserName;
    info.platform = std::string(engine::Application::platformName());
    info.version = engine::Application::version();
    info.deviceId = listedOrigin ? engine::SystemInfo::deviceUniqueIdentifier() : "";
    // Whole seconds, taken at the time of this call: 1500 milliseconds gives 1.
    info.loginTime = engine::UtcClock::NowMilliseconds() / 1000;
    return info;
}

void WebViewCommunicationBridge::SendMessageToWebView(const std::string& action,
                                                      const std::optional<nlohmann::json>& data, WebViewPopup* popup) {
    // The data travels as JSON text inside the message, so the page has to parse that member
    // separately; no data gives an empty string. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw.
    const nlohmann::ordered_json message = {{"action", action},
                                            {"data", data ? data->dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace)
                                                          : std::string()},
                                            {"timestamp", engine::UtcClock::NowMilliseconds()}};
    const std::string script = Call("receiveQuenraMessage", message);
    if (popup) {
        ExecuteJSInWebView(popup, script);
        return;
    }
    // The script is built once and the same text runs in each popup on show.
    for (WebViewPopup* shown : WebViewPopupManager::Instance()->activePopups()) ExecuteJSInWebView(shown, script);
}

void WebViewCommunicationBridge::ExecuteJSInWebView(WebViewPopup* sender, const std::string& script) {
    // A page of no known popup has nobody to hear the answer.
    if (sender) sender->ExecuteJS(script);
}

}  // namespace UI::WebViewPopup
