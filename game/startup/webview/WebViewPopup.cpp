/*
 * Runs one popup from loading a page to hiding it again. The announcement and activity calls build
 * their HTML and go through ShowCustomHTML, which, like ShowURL, stores the close callback, sets
 * up the web view if needed, sizes it, loads the page and calls Show. Fades are a small state
 * machine: StartFade sets fade_, elapsed_ and isAnimating_, Update advances them through StepFade,
 * and a finished hide ends in HideImmediately. That method is where listeners and the close
 * callback are told. Page messages arrive through the callbacks given to the web view and are
 * passed on by HandleJSMessage.
 */
#include "game/startup/webview/WebViewPopup.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/render/Screen.h"
#include "game/startup/webview/WebViewCommunicationBridge.h"
#include "game/startup/webview/WebViewPopupManager.h"
#include "sdk/webview/ScriptedWebView.h"

namespace UI::WebViewPopup {

void WebViewPopup::Awake() {
    // A web view assigned beforehand is kept. Otherwise the factory is asked, and the scripted
    // view steps in when there is no factory or it returns null, so later code can rely on
    // webViewObject being set.
    if (!webViewObject) {
        webViewObject = makeWebView ? makeWebView() : nullptr;
        if (!webViewObject) webViewObject = std::make_shared<sdk::webview::ScriptedWebView>();
    }
    canvas = gameObject()->GetOrAddComponent<engine::ui::Canvas>();
    canvasGroup = gameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
    if (!popupRect) popupRect = gameObject()->GetOrAddComponent<engine::ui::RectTransform>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 1000;
    // The listeners hold a Ref and look it up at each click, so a click that comes after the popup
    // is gone does nothing.
    const engine::Ref<WebViewPopup> self(this);
    for (engine::ui::Button* button : {closeButton.Get(), backgroundButton.Get()}) {
        if (button) button->onClick.AddListener([self] {
            if (WebViewPopup* popup = self.Get()) popup->Close();
        });
    }
}

void WebViewPopup::Start() {
    // A Show call may have set up the web view before Start runs; the flag keeps Init from being
    // called a second time.
    if (!isInitialized_) InitializeWebView();
}

void WebViewPopup::OnDestroy() {
    // The view is shared and may outlive this popup, so it is hidden here rather than left on the
    // screen.
    if (webViewObject) webViewObject->SetVisibility(false);
}

void WebViewPopup::InitializeWebView() {
    // The web view may call back after this popup is gone.
    const engine::Ref<WebViewPopup> self(this);
    // Wraps a handler so that it runs only while the popup still exists. The handlers capture
    // nothing, which lets them convert to the plain function pointer taken here; the popup reaches
    // them as an argument.
    auto to = [self](void (*handle)(WebViewPopup&, const std::string&)) {
        return [self, handle](const std::string& text) {
            if (WebViewPopup* popup = self.Get()) handle(*popup, text);
        };
    };
    sdk::webview::WebViewCallbacks callbacks;
    callbacks.onMessage = to([](WebViewPopup& popup, const std::string& text) { popup.HandleJSMessage(text); });
    callbacks.onError = to([](WebViewPopup&, const std::string& text) { engine::Debug::LogError("WebView错误: " + text); });
    callbacks.onHttpError =
        to([](WebViewPopup&, const std::string& text) { engine::Debug::LogError("WebView HTTP错误: " + text); });
    callbacks.onLoaded = to([](WebViewPopup&, const std::string& url) { engine::Debug::Log("WebView加载完成: " + url); });
    callbacks.onStarted = to([](WebViewPopup& popup, const std::string& url) {
        // Kept up to date at each load the view reports, so pageAddress also follows links opened
        // inside the page.
        popup.pageAddress_ = url;
        engine::Debug::Log("WebView开始加载: " + url);
    });
    webViewObject->Init(std::move(callbacks), sdk::webview::WebViewOptions{});
    // isInitialized_ is still false, so this call sizes only the panel. The view gets its margins
    // from the next SetPopupSize, which both ShowCustomHTML and ShowURL make after the set-up.
    SetPopupSize(defaultSize.x, defaultSize.y);
    SetPopupPosition(defaultPosition.x, defaultPosition.y);
    isInitialized_ = true;
}

void WebViewPopup::SetPopupSize(float width, float height) {
    if (popupRect) popupRect->sizeDelta = {width, height};
    if (!webViewObject || !isInitialized_) return;
    // Half of the space left over goes to each side. An 800 by 600 popup on a 1920 by 1080 screen
    // gets 560 left and right and 240 above and below. A popup larger than the screen gives
    // negative margins, and fractions are cut toward zero.
    const int horizontal = static_cast<int>((static_cast<float>(engine::Screen::width()) - width) * 0.5f);
    const int vertical = static_cast<int>((static_cast<float>(engine::Screen::height()) - height) * 0.5f);
    webViewObject->SetMargins({horizontal, vertical, horizontal, vertical, false});
}

void WebViewPopup::SetPopupPosition(float x, float y) {
    // The web view stays centred: its margins do not follow the panel.
    if (popupRect) popupRect->SetAnchoredPosition({x, y});
}

void WebViewPopup::ShowCustomHTML(const std::string& html, float width, float height, float x, float y,
                                  CloseCallback onClose) {
    onClose_ = std::move(onClose);
    // Must come before SetPopupSize, which skips the margins until the view is set up.
    if (!isInitialized_) InitializeWebView();
    SetPopupSize(width, height);
    SetPopupPosition(x, y);
    // Cleared before the load and not after it, so that an address reported by onStarted is not
    // wiped.
    pageAddress_.clear();
    webViewObject->LoadHTML(InjectBridge(html), "");
    Show();
}

void WebViewPopup::ShowURL(const std::string& url, float width, float height, float x, float y, CloseCallback onClose) {
    onClose_ = std::move(onClose);
    if (!isInitialized_) InitializeWebView();
    SetPopupSize(width, height);
    SetPopupPosition(x, y);
    pageAddress_ = url;
    webViewObject->LoadURL(url);
    Show();
}

void WebViewPopup::ShowAnnouncement(const std::string& title, const std::string& content, CloseCallback onClose) {
    ShowCustomHTML(GenerateAnnouncementHTML(title, content), defaultSize.x, defaultSize.y, defaultPosition.x,
                   defaultPosition.y, std::move(onClose));
}

void WebViewPopup::ShowActivity(const std::string& activityId, const ActivityData& activity, CloseCallback onClose) {
    ShowCustomHTML(GenerateActivityHTML(activityId, activity), defaultSize.x, defaultSize.y, defaultPosition.x,
                   defaultPosition.y, std::move(onClose));
}

void WebViewPopup::Show() {
    // Close ignores an inactive object, so the popup can be closed only once this has run.
    gameObject()->SetActive(true);
    webViewObject->SetVisibility(true);
    if (useAnimation) {
        StartFade(Fade::Show);
    } else {
        SetGroup(1, true);
    }
}

// A request made during a fade is dropped, not queued, even while the popup is still fading in.
// HideImmediately has no such check and can cut a fade short.
void WebViewPopup::Close() {
    // A popup already hidden has nothing to close.
    if (isAnimating_ || !gameObject()->activeSelf()) return;
    if (useAnimation) {
        StartFade(Fade::Hide);
    } else {
        HideImmediately();
    }
}

// All state is reset before anyone is told, so listeners and the callback see a popup that is
// hidden and no longer animating. The callback is moved out of onClose_ before it runs; if it
// shows this popup again, the new showing's callback is stored and not lost.
void WebViewPopup::HideImmediately() {
    fade_ = Fade::None;
    SetGroup(0, false);
    gameObject()->SetActive(false);
    if (webViewObject) webViewObject->SetVisibility(false);
    isAnimating_ = false;
    OnPopupClosed.Invoke(this);
    // Once a showing: the callback belongs to the showing that set it.
    if (CloseCallback onClose = std::exchange(onClose_, nullptr)) onClose();
}

void WebViewPopup::StartFade(Fade fade) {
    fade_ = fade;
    elapsed_ = 0;
    isAnimating_ = true;
    if (fade == Fade::Show) {
        // Fading in starts fully transparent and takes no input until the fade is done. Fading out
        // cuts input at once but leaves the alpha to the curve.
        SetGroup(0, false);
    } else if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    // The first step is taken right away, so a duration of zero finishes inside this call without
    // waiting for Update.
    StepFade();
}

void WebViewPopup::Update() {
    if (fade_ != Fade::None) StepFade();
}

void WebViewPopup::StepFade() {
    elapsed_ += engine::Time::deltaTime();
    // Progress through the fade: with a duration of 0.3 and frames of 0.15 seconds it is 0.5 after
    // the first step and 1 after the second, which ends the fade. A duration of zero or less
    // counts as finished and avoids the division.
    const float at = animationDuration > 0 ? elapsed_ / animationDuration : 1;
    if (canvasGroup) canvasGroup->alpha = (fade_ == Fade::Show ? showCurve : hideCurve).Evaluate(at);
    if (elapsed_ < animationDuration) return;
    if (fade_ == Fade::Show) {
        fade_ = Fade::None;
        // Sets full alpha outright, so the end state does not depend on where the curve ends.
        SetGroup(1, true);
        isAnimating_ = false;
    } else {
        HideImmediately();
    }
}

void WebViewPopup::SetGroup(float alpha, bool live) {
    if (!canvasGroup) return;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = live;
    canvasGroup->blocksRaycasts = live;
}

void WebViewPopup::ExecuteJS(const std::string& script) {
    if (webViewObject && isInitialized_) webViewObject->EvaluateJS(script);
}

void WebViewPopup::HandleJSMessage(const std::string& message) {
    // Each receiver may destroy the popup, so self is checked again before every further step that
    // needs it. The order is listeners, manager, bridge, and closing comes last so that they all
    // hear of the message before this method closes the popup.
    const engine::Ref<WebViewPopup> self(this);
    OnJSMessageReceived.Invoke(message);
    if (WebViewPopupManager* manager = WebViewPopupManager::Instance(); manager && self) manager->HandleJSMessage(message);
    if (WebViewCommunicationBridge* bridge = WebViewCommunicationBridge::Registered(); bridge && self) {
        bridge->HandleWebViewMessage(message, this);
    }
    // The page's own close button: the popup closes, and the manager takes it back.
    if (self && message.starts_with("close:")) Close();
}

}  // namespace UI::WebViewPopup
