#pragma once
// A demonstration panel: its buttons, or the keys 1 to 4 and Escape, open each kind of web view popup
// with fixed test data and close them all; it logs what the popups report.

#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace UI::WebViewPopup {

class WebViewPopup;
class WebViewPopupManager;

class WebViewPopupExample : public engine::MonoBehaviour {
public:
    // ---- Settings ----
    engine::Ref<engine::ui::Button> testAnnouncementButton;
    engine::Ref<engine::ui::Button> testActivityButton;
    engine::Ref<engine::ui::Button> testCustomHTMLButton;
    engine::Ref<engine::ui::Button> testURLButton;
    engine::Ref<engine::ui::Button> closeAllButton;
    std::string testAnnouncementTitle = "测试公告";
    std::string testAnnouncementContent = "这是一个测试公告内容，用于演示WebView弹框功能。";
    std::string testActivityId = "activity_001";
    std::string testURL = "https://example.com/";

    // ---- The tests ----
    void TestAnnouncement();
    void TestActivity();
    void TestCustomHTML();
    void TestURL();
    void CloseAll();

    void OnPopupCreated(WebViewPopup* popup);
    void OnPopupClosed(WebViewPopup* popup);
    void OnJSMessageReceived(const std::string& action, const std::string& data);

    // The page of the custom HTML test.
    static std::string DemoPage();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<WebViewPopupManager> manager_;
    int created_ = 0, closed_ = 0, messages_ = 0;
};

}  // namespace UI::WebViewPopup
