#pragma once
// The pages' richer road to the game: a JSON message or an "action:data" text, of which nine actions
// are known (player information, closing popups, game pages, rewards, tracking, toasts, vibration,
// outside addresses, sounds); some are answered with a script call into the page that asked.
// What a page may learn or cause depends on where it came from: the player's and the device's ids,
// rewards and outside addresses are only for pages of the listed hosts, over HTTPS.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RewardData.h"
#include "game/startup/webview/WebViewMessage.h"

namespace UI::WebViewPopup {

class WebViewPopup;

class WebViewCommunicationBridge : public engine::MonoBehaviour {
public:
    // Grants a reward a page asked for and says whether it was granted; the page hears of success
    // only then.
    using RewardGranter = std::function<void(const RewardData& reward, std::function<void(bool granted)> done)>;

    // The registered bridge; else one found in the loaded scenes; else a new kept object.
    static WebViewCommunicationBridge* Instance();
    // The registered bridge, or nullptr: nothing is made.
    static WebViewCommunicationBridge* Registered();

    // ---- Settings ----
    bool enableLogging = true;
    // Hosts whose HTTPS pages may read the ids, ask for rewards, and whose addresses may be opened
    // outside the game (exact names, any letter case). None by default.
    std::vector<std::string> allowedHosts;
    RewardGranter grantReward;
    // Opens an address outside the game; the Android activity's view intent unless set.
    std::function<void(const std::string& url)> openExternal;
    // A short toast; the Android activity's unless set.
    std::function<void(const std::string& text)> showToast;

    // ---- Events ----
    static inline engine::ui::UiEvent<const WebViewMessage&> OnMessageReceived;
    static inline engine::ui::UiEvent<const std::string&, const std::string&> OnActionTriggered;

    // One page message; `sender` is the popup whose page sent it (none: a page of no known origin,
    // which hears no reply).
    void HandleWebViewMessage(const std::string& message, WebViewPopup* sender = nullptr);
    // A generic message to the page of `popup`, or to every popup on show.
    void SendMessageToWebView(const std::string& action, const std::optional<nlohmann::json>& data,
                              WebViewPopup* popup = nullptr);
    std::optional<WebViewMessage> ParseMessage(const std::string& message);
    // `listedOrigin` keeps the ids in; otherwise they are left out.
    PlayerInfo GetPlayerInfo(bool listedOrigin) const;
    // Whether `url` is an HTTPS address of a listed host.
    bool IsListed(const std::string& url) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ProcessMessage(const WebViewMessage& message, WebViewPopup* sender);
    void OpenUrl(const std::string& url);
    void TriggerReward(const std::string& data, WebViewPopup* sender);
    void ExecuteJSInWebView(WebViewPopup* sender, const std::string& script);

    static inline engine::Ref<WebViewCommunicationBridge> registered_;
};

}  // namespace UI::WebViewPopup
