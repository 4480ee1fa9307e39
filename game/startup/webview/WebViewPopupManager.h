#pragma once
// The one keeper of the web view popups: a pool made at creation, at most `maxPopupCount` on show at
// once, the four ways of showing one, closing, the player information the pages may ask for, and the
// split of the pages' "action:data" texts into an event. Lives across scene changes.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/data/ActivityData.h"
#include "game/startup/webview/IPlayerInfoProvider.h"
#include "game/startup/webview/WebViewPopup.h"

namespace UI::WebViewPopup {

class WebViewPopupManager : public engine::MonoBehaviour {
public:
    using CloseCallback = WebViewPopup::CloseCallback;

    // The registered manager; else one found in the loaded scenes; else a new kept object.
    static WebViewPopupManager* Instance();

    // ---- Settings ----
    // Copied for each new popup (a template object); none builds popups from scratch.
    engine::Ref<engine::GameObject> popupTemplate;
    engine::Ref<engine::Transform> popupParent;
    int maxPopupCount = 3;
    engine::Vector2 defaultSize{800, 600};
    engine::Vector2 defaultPosition{0, 0};

    // ---- Events ----
    engine::ui::UiEvent<WebViewPopup*> OnPopupCreated;
    engine::ui::UiEvent<WebViewPopup*> OnPopupClosed;
    engine::ui::UiEvent<const std::string&, const std::string&> OnJSMessageReceived;

    // ---- Showing: the popup shown, or nullptr when the maximum is on show ----
    WebViewPopup* ShowAnnouncement(const std::string& title, const std::string& content, CloseCallback onClose = {});
    WebViewPopup* ShowActivity(const std::string& activityId, const ActivityData& activity, CloseCallback onClose = {});
    WebViewPopup* ShowCustomHTML(const std::string& html, std::optional<engine::Vector2> size = std::nullopt,
                                 std::optional<engine::Vector2> position = std::nullopt, CloseCallback onClose = {});
    WebViewPopup* ShowURL(const std::string& url, std::optional<engine::Vector2> size = std::nullopt,
                          std::optional<engine::Vector2> position = std::nullopt, CloseCallback onClose = {});

    // ---- Closing ----
    void ClosePopup(WebViewPopup* popup);
    // The last shown first.
    void CloseAllPopups();

    // ---- Player information ----
    // The provider's JSON, or "{}" without one.
    std::string GetPlayerInfo();
    void SetPlayerInfoProvider(std::shared_ptr<IPlayerInfoProvider> provider);
    void RefreshPlayerInfoProvider();
    void FindPlayerInfoProvider();

    // A page's "action:data" text: raises OnJSMessageReceived; a text without an action is dropped.
    void HandleJSMessage(const std::string& message);

    // ---- State ----
    std::vector<WebViewPopup*> activePopups() const;
    int pooledCount() const;
    WebViewPopup* GetOrCreatePopup();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    WebViewPopup* MakePopup();
    void ShowTaken(WebViewPopup* popup);
    // Back into the pool, after the popup has hidden.
    void Return(WebViewPopup* popup);
    bool IsActive(const WebViewPopup* popup) const;
    void Forget(const WebViewPopup* popup);
    IPlayerInfoProvider* Provider() const;

    static inline engine::Ref<WebViewPopupManager> registered_;

    std::vector<engine::Ref<WebViewPopup>> activePopups_;
    std::deque<engine::Ref<WebViewPopup>> popupPool_;
    // A provider found among the scene's components, or one handed over or made here.
    engine::Ref<engine::Component> providerComponent_;
    std::shared_ptr<IPlayerInfoProvider> ownedProvider_;
    bool providerFound_ = false;
};

}  // namespace UI::WebViewPopup
