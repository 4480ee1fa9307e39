#pragma once
// One pooled panel holding a platform web view: shows an announcement, an activity, any HTML text or a
// web address, fades in and out, and hands the page's messages on. The popup manager owns the pool.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/data/ActivityData.h"
#include "sdk/webview/IWebView.h"

namespace UI::WebViewPopup {

class WebViewPopup : public engine::MonoBehaviour {
public:
    using CloseCallback = std::function<void()>;
    // Where each popup's web view comes from; the stand-in of this machine unless the front end sets it.
    static inline std::function<std::shared_ptr<sdk::webview::IWebView>()> makeWebView;

    // ---- Settings ----
    std::shared_ptr<sdk::webview::IWebView> webViewObject;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> backgroundButton;
    engine::Ref<engine::ui::RectTransform> popupRect;
    bool useAnimation = true;
    float animationDuration = 0.3f;
    engine::AnimationCurve showCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    engine::AnimationCurve hideCurve{{0, 1, 0, 0}, {1, 0, 0, 0}};
    engine::Vector2 defaultSize{800, 600};
    engine::Vector2 defaultPosition{0, 0};

    // ---- Events ----
    engine::ui::UiEvent<WebViewPopup*> OnPopupClosed;
    engine::ui::UiEvent<const std::string&> OnJSMessageReceived;

    // ---- Showing and closing ----
    void ShowAnnouncement(const std::string& title, const std::string& content, CloseCallback onClose);
    void ShowActivity(const std::string& activityId, const ActivityData& activity, CloseCallback onClose);
    void ShowCustomHTML(const std::string& html, float width, float height, float x, float y, CloseCallback onClose);
    void ShowURL(const std::string& url, float width, float height, float x, float y, CloseCallback onClose);
    // Fades out (ignored while a fade runs); the popup then hides.
    void Close();
    void HideImmediately();

    void SetPopupSize(float width, float height);
    void SetPopupPosition(float x, float y);
    // Runs a script in the page; nothing before the web view is set up.
    void ExecuteJS(const std::string& script);
    // A text the page posted.
    void HandleJSMessage(const std::string& message);

    bool isInitialized() const { return isInitialized_; }
    bool isAnimating() const { return isAnimating_; }
    // The address of the page on show, from the web view's last load; empty for HTML text.
    const std::string& pageAddress() const { return pageAddress_; }

    // ---- Pages ----
    static std::string GenerateAnnouncementHTML(const std::string& title, const std::string& content);
    static std::string GenerateActivityHTML(const std::string& activityId, const ActivityData& activity);
    // The page object script put before the first "</head>" that does not open the text.
    static std::string InjectBridge(const std::string& html);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Fade { None, Show, Hide };

    void InitializeWebView();
    void Show();
    void StartFade(Fade fade);
    void StepFade();
    void SetGroup(float alpha, bool live);

    CloseCallback onClose_;
    bool isInitialized_ = false;
    bool isAnimating_ = false;
    Fade fade_ = Fade::None;
    float elapsed_ = 0;
    std::string pageAddress_;
};

}  // namespace UI::WebViewPopup
