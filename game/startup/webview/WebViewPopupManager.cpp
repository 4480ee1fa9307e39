/*
 * Hands out a limited number of popups from a queue of hidden ones and takes them back on closing.
 * A Show method takes a popup through GetOrCreatePopup and fills it, then ShowTaken lists it as
 * active and raises OnPopupCreated. Closing starts in ClosePopup or in the popup's own event:
 * Forget takes it off the active list, then Return hides, pools and announces it. Both lists hold
 * Refs that go empty when a popup is destroyed, so the code tests them before use. Beside this,
 * one provider, a scene component or an owned object, answers GetPlayerInfo.
 */
#include "game/startup/webview/WebViewPopupManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/EventController.h"
#include "game/core/Format.h"
#include "game/startup/webview/DefaultPlayerInfoProvider.h"
#include "game/startup/webview/SceneSearch.h"

namespace UI::WebViewPopup {

namespace {

// The type's own name, as a log shows it.
std::string ShortTypeName(const std::type_info& type) {
    const std::string name = eventdetail::TypeName(type);
    const std::size_t colon = name.rfind("::");
    // Keeps what follows the last "::", so "A::B" is logged as "B"; the 2 steps over both colons.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

WebViewPopupManager* WebViewPopupManager::Instance() {
    if (WebViewPopupManager* manager = registered_.Get()) return manager;
    if (WebViewPopupManager* found = FindFirst<WebViewPopupManager>()) return found;
    return engine::GameObject::Create("WebViewPopupManager")->AddComponent<WebViewPopupManager>();
}

void WebViewPopupManager::Awake() {
    // A second manager gives up its whole object before building a pool, which leaves the first in
    // charge.
    if (registered_ && registered_.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    registered_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    if (!popupParent) popupParent = transform();
    // With the default of 3 this makes three hidden popups up front. If one can't be made the loop
    // stops, and GetOrCreatePopup tries again on demand.
    for (int i = 0; i < maxPopupCount; ++i) {
        WebViewPopup* popup = MakePopup();
        if (!popup) break;
        popup->gameObject()->SetActive(false);
        popupPool_.emplace_back(popup);
    }
}

void WebViewPopupManager::Start() { FindPlayerInfoProvider(); }

void WebViewPopupManager::OnDestroy() {
    // The test matters for the duplicate that Awake destroys: without it, its end would unregister
    // the live manager.
    if (registered_.Get() == this) registered_ = nullptr;
}

WebViewPopup* WebViewPopupManager::MakePopup() {
    WebViewPopup* popup = nullptr;
    if (engine::GameObject* source = popupTemplate.Get()) {
        engine::GameObject* copy = engine::Object::Instantiate(source, popupParent.Get());
        popup = copy->GetOrAddComponent<WebViewPopup>();
    } else {
        engine::GameObject* object = engine::GameObject::Create("WebViewPopup", popupParent.Get());
        popup = object->AddComponent<WebViewPopup>();
    }
    if (!popup) return nullptr;
    // A popup that closes itself (its buttons, its page) frees its place at once.
    const engine::Ref<WebViewPopupManager> self(this);
    // ClosePopup forgets the popup before hiding it, so a close event raised from there fails the
    // IsActive test and the popup isn't pooled twice.
    popup->OnPopupClosed.AddListener([self](WebViewPopup* closed) {
        WebViewPopupManager* manager = self.Get();
        if (!manager || !manager->IsActive(closed)) return;
        manager->Forget(closed);
        manager->Return(closed);
    });
    return popup;
}

// Takes a popup out of the pool without listing it as active; until ShowTaken does that, it
// doesn't count towards the maximum.
WebViewPopup* WebViewPopupManager::GetOrCreatePopup() {
    // Refs to destroyed popups go first, or they would use up places.
    std::erase_if(activePopups_, [](const engine::Ref<WebViewPopup>& popup) { return !popup; });
    if (static_cast<int>(activePopups_.size()) >= maxPopupCount) {
        engine::Debug::LogWarning(Format("已达到最大弹框数量限制: {0}", maxPopupCount));
        return nullptr;
    }
    while (!popupPool_.empty()) {
        // Taken from the front while Return adds at the back, so the longest idle popup is reused
        // first; entries whose popup is gone are dropped on the way.
        WebViewPopup* pooled = popupPool_.front().Get();
        popupPool_.pop_front();
        if (pooled) return pooled;
    }
    return MakePopup();
}

void WebViewPopupManager::ShowTaken(WebViewPopup* popup) {
    // Listed before the event, so a listener can already close the popup through ClosePopup.
    activePopups_.emplace_back(popup);
    OnPopupCreated.Invoke(popup);
}

WebViewPopup* WebViewPopupManager::ShowAnnouncement(const std::string& title, const std::string& content,
                                                    CloseCallback onClose) {
    WebViewPopup* popup = GetOrCreatePopup();
    if (!popup) return nullptr;
    popup->ShowAnnouncement(title, content, std::move(onClose));
    ShowTaken(popup);
    return popup;
}

WebViewPopup* WebViewPopupManager::ShowActivity(const std::string& activityId, const ActivityData& activity,
                                                CloseCallback onClose) {
    WebViewPopup* popup = GetOrCreatePopup();
    if (!popup) return nullptr;
    popup->ShowActivity(activityId, activity, std::move(onClose));
    ShowTaken(popup);
    return popup;
}

WebViewPopup* WebViewPopupManager::ShowCustomHTML(const std::string& html, std::optional<engine::Vector2> size,
                                                  std::optional<engine::Vector2> position, CloseCallback onClose) {
    WebViewPopup* popup = GetOrCreatePopup();
    if (!popup) return nullptr;
    // Size and position fall back separately: under the default settings, a size of {400, 300}
    // without a position gives 400 by 300 at 0, 0.
    const engine::Vector2 at = position.value_or(defaultPosition), extent = size.value_or(defaultSize);
    popup->ShowCustomHTML(html, extent.x, extent.y, at.x, at.y, std::move(onClose));
    ShowTaken(popup);
    return popup;
}

WebViewPopup* WebViewPopupManager::ShowURL(const std::string& url, std::optional<engine::Vector2> size,
                                           std::optional<engine::Vector2> position, CloseCallback onClose) {
    WebViewPopup* popup = GetOrCreatePopup();
    if (!popup) return nullptr;
    const engine::Vector2 at = position.value_or(defaultPosition), extent = size.value_or(defaultSize);
    popup->ShowURL(url, extent.x, extent.y, at.x, at.y, std::move(onClose));
    ShowTaken(popup);
    return popup;
}

bool WebViewPopupManager::IsActive(const WebViewPopup* popup) const {
    // The null test is needed because an empty Ref also yields null and would match.
    return popup && std::any_of(activePopups_.begin(), activePopups_.end(),
                                [popup](const engine::Ref<WebViewPopup>& active) { return active.Get() == popup; });
}

void WebViewPopupManager::Forget(const WebViewPopup* popup) {
    std::erase_if(activePopups_, [popup](const engine::Ref<WebViewPopup>& active) { return active.Get() == popup; });
}

void WebViewPopupManager::ClosePopup(WebViewPopup* popup) {
    if (!IsActive(popup)) return;
    // Tells after HideImmediately whether the popup still exists; one destroyed on the way is not
    // pooled.
    const engine::Ref<WebViewPopup> held(popup);
    Forget(popup);
    popup->HideImmediately();
    if (held) Return(popup);
}

void WebViewPopupManager::Return(WebViewPopup* popup) {
    popup->gameObject()->SetActive(false);
    popupPool_.emplace_back(popup);
    // Raised last, with the popup off the active list and back in the pool, so a listener can show
    // a new one at once even if the maximum had been reached.
    OnPopupClosed.Invoke(popup);
}

void WebViewPopupManager::CloseAllPopups() {
    // A copy, as ClosePopup erases from activePopups_ during the loop. A popup that a listener has
    // closed meanwhile fails IsActive and is skipped.
    const std::vector<engine::Ref<WebViewPopup>> shown = activePopups_;
    for (auto popup = shown.rbegin(); popup != shown.rend(); ++popup) ClosePopup(popup->Get());
}

std::vector<WebViewPopup*> WebViewPopupManager::activePopups() const {
    std::vector<WebViewPopup*> popups;
    for (const engine::Ref<WebViewPopup>& popup : activePopups_) {
        if (WebViewPopup* live = popup.Get()) popups.push_back(live);
    }
    return popups;
}

int WebViewPopupManager::pooledCount() const {
    return static_cast<int>(std::count_if(popupPool_.begin(), popupPool_.end(),
                                          [](const engine::Ref<WebViewPopup>& popup) { return bool(popup); }));
}

IPlayerInfoProvider* WebViewPopupManager::Provider() const {
    // The component wins over the owned provider, so the code that sets one clears the other.
    if (engine::Component* component = providerComponent_.Get()) return dynamic_cast<IPlayerInfoProvider*>(component);
    return ownedProvider_.get();
}

std::string WebViewPopupManager::GetPlayerInfo() {
    IPlayerInfoProvider* provider = Provider();
    return provider ? provider->GetPlayerInfoJSON() : "{}";
}

void WebViewPopupManager::FindPlayerInfoProvider() {
    // A destroyed provider component makes Provider() null, so the search runs again although the
    // flag is set.
    if (providerFound_ && Provider()) return;
    providerComponent_ = nullptr;
    ownedProvider_.reset();
    engine::Component* found = nullptr;
    FindComponent(
        [&found](engine::Component* component) {
            auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
            // A switched-off behaviour is passed over; a component that isn't a Behaviour has only
            // to implement the interface.
            if ((behaviour && !behaviour->isActiveAndEnabled()) || !dynamic_cast<IPlayerInfoProvider*>(component)) {
                return false;
            }
            found = component;
            return true;
        },
        gameObject()->scene(), false);
    providerFound_ = true;
    if (found) {
        providerComponent_ = found;
        engine::Debug::Log("找到玩家信息提供者: " + ShortTypeName(typeid(*found)));
        return;
    }
    engine::Debug::LogWarning("未找到IPlayerInfoProvider实现，将使用默认玩家信息");
    // From here Provider() is no longer null, so a component that joins the scene later is picked
    // up only after RefreshPlayerInfoProvider.
    ownedProvider_ = std::make_shared<DefaultPlayerInfoProvider>();
}

void WebViewPopupManager::SetPlayerInfoProvider(std::shared_ptr<IPlayerInfoProvider> provider) {
    if (!provider) {
        engine::Debug::LogError("尝试设置空的玩家信息提供者");
        return;
    }
    // The name is logged first, as the move below empties `provider`.
    const auto& given = *provider;
    engine::Debug::Log("手动设置玩家信息提供者: " + ShortTypeName(typeid(given)));
    providerComponent_ = nullptr;
    ownedProvider_ = std::move(provider);
    // Set before Start, this provider stays: the search there sees the flag and returns.
    providerFound_ = true;
}

// Also drops a provider that was set by hand.
void WebViewPopupManager::RefreshPlayerInfoProvider() {
    providerFound_ = false;
    providerComponent_ = nullptr;
    ownedProvider_.reset();
    FindPlayerInfoProvider();
}

void WebViewPopupManager::HandleJSMessage(const std::string& message) {
    try {
        // Splits at the first colon only: "buy:id:5" gives the action "buy" and the data "id:5",
        // "close:" gives empty data, and "close" or ":5" is dropped.
        const std::size_t colon = message.find(':');
        if (colon == std::string::npos || colon == 0) return;
        OnJSMessageReceived.Invoke(message.substr(0, colon), message.substr(colon + 1));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("处理JS消息时出错: ") + error.what());
    }
}

}  // namespace UI::WebViewPopup
