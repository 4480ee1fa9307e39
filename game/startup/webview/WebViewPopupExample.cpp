/*
 * Drives the popup manager by hand and logs the outcome. Start looks up the manager, ties the
 * buttons to the test methods and subscribes to the manager's three events; Update maps keys to
 * the same methods, so both inputs take one path. Each test asks the manager for a popup and
 * passes a callback that logs the closing. The listener ids from Start are kept until OnDestroy
 * takes them off again.
 */
#include "game/startup/webview/WebViewPopupExample.h"

#include "engine/base/Debug.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Input.h"
#include "game/data/ActivityData.h"
#include "game/startup/webview/WebViewPopup.h"
#include "game/startup/webview/WebViewPopupManager.h"

namespace UI::WebViewPopup {

void WebViewPopupExample::Start() {
    WebViewPopupManager* manager = WebViewPopupManager::Instance();
    // Stored even when null: the test methods look it up on each call and return early without a
    // manager.
    manager_ = manager;
    if (!manager) {
        engine::Debug::LogError("WebViewPopupManager未找到，请确保系统已正确初始化");
        return;
    }
    engine::Debug::Log("WebView弹框系统初始化完成");
    const engine::Ref<WebViewPopupExample> self(this);
    // Ties one button to one test method. Buttons left unset are skipped, so a panel may carry
    // only some of them, and the keys work without any. The Ref is checked at each click because
    // the button may outlive this panel.
    auto bind = [self](const engine::Ref<engine::ui::Button>& button, void (WebViewPopupExample::*test)()) {
        if (engine::ui::Button* target = button.Get()) target->onClick.AddListener([self, test] {
            if (WebViewPopupExample* me = self.Get()) (me->*test)();
        });
    };
    bind(testAnnouncementButton, &WebViewPopupExample::TestAnnouncement);
    bind(testActivityButton, &WebViewPopupExample::TestActivity);
    bind(testCustomHTMLButton, &WebViewPopupExample::TestCustomHTML);
    bind(testURLButton, &WebViewPopupExample::TestURL);
    bind(closeAllButton, &WebViewPopupExample::CloseAll);
    // The returned ids are the only way to take these listeners off again, so each one is kept for
    // OnDestroy.
    created_ = manager->OnPopupCreated.AddListener([self](WebViewPopup* popup) {
        if (WebViewPopupExample* me = self.Get()) me->OnPopupCreated(popup);
    });
    closed_ = manager->OnPopupClosed.AddListener([self](WebViewPopup* popup) {
        if (WebViewPopupExample* me = self.Get()) me->OnPopupClosed(popup);
    });
    messages_ = manager->OnJSMessageReceived.AddListener([self](const std::string& action, const std::string& data) {
        if (WebViewPopupExample* me = self.Get()) me->OnJSMessageReceived(action, data);
    });
}

void WebViewPopupExample::OnDestroy() {
    // The manager may be destroyed before this panel; its events are then gone too and nothing is
    // left to remove.
    if (WebViewPopupManager* manager = manager_.Get()) {
        manager->OnPopupCreated.RemoveListener(created_);
        manager->OnPopupClosed.RemoveListener(closed_);
        manager->OnJSMessageReceived.RemoveListener(messages_);
    }
}

void WebViewPopupExample::Update() {
    using engine::ui::Input;
    using engine::ui::KeyCode;
    // The chain runs at most one action a frame. When several keys go down together the first in
    // this order wins, so 1 comes before 4 and Escape comes last.
    if (Input::GetKeyDown(KeyCode::Alpha1)) {
        TestAnnouncement();
    } else if (Input::GetKeyDown(KeyCode::Alpha2)) {
        TestActivity();
    } else if (Input::GetKeyDown(KeyCode::Alpha3)) {
        TestCustomHTML();
    } else if (Input::GetKeyDown(KeyCode::Alpha4)) {
        TestURL();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        CloseAll();
    }
}

void WebViewPopupExample::TestAnnouncement() {
    WebViewPopupManager* manager = manager_.Get();
    if (!manager) return;
    // The result tells whether a popup was obtained, and creation is logged only then. The closing
    // callback captures nothing, so it can still run after this panel is gone.
    if (manager->ShowAnnouncement(testAnnouncementTitle, testAnnouncementContent,
                                  [] { engine::Debug::Log("公告弹框已关闭"); })) {
        engine::Debug::Log("公告弹框已创建");
    }
}

void WebViewPopupExample::TestActivity() {
    WebViewPopupManager* manager = manager_.Get();
    if (!manager) return;
    ActivityData activity;
    activity.id = testActivityId;
    activity.name = "测试活动";
    activity.type = ActivityType::SpecialEvent;
    activity.description = "这是一个测试活动，包含丰富的奖励内容。";
    // The clock gives milliseconds while the activity is filled in seconds, hence the division:
    // 1700000000500 becomes 1700000000. Seven days add 604800, so the end would be 1700604800.
    activity.startTime = engine::UtcClock::NowMilliseconds() / 1000;
    activity.endTime = activity.startTime + 7 * 24 * 3600;
    activity.isActive = true;
    // The values are matched by position: id, name, type, amount, icon and description. A change
    // in the order of ActivityReward's fields has to be followed here.
    activity.rewards = {{"reward_001", "金币", ActivityRewardType::Coin, 1000, "", "获得1000金币"},
                        {"reward_002", "钻石", ActivityRewardType::Diamond, 50, "", "获得50钻石"}};
    // The id is passed on its own as well as inside the record, because the page shows it in a
    // separate heading.
    if (manager->ShowActivity(testActivityId, activity, [] { engine::Debug::Log("活动弹框已关闭"); })) {
        engine::Debug::Log("活动弹框已创建");
    }
}

void WebViewPopupExample::TestCustomHTML() {
    WebViewPopupManager* manager = manager_.Get();
    if (!manager) return;
    // Size and position are given with the call here, whereas a popup's own announcement and
    // activity calls use its defaults.
    if (manager->ShowCustomHTML(DemoPage(), engine::Vector2{900, 700}, engine::Vector2{0, 0},
                                [] { engine::Debug::Log("自定义HTML弹框已关闭"); })) {
        engine::Debug::Log("自定义HTML弹框已创建");
    }
}

void WebViewPopupExample::TestURL() {
    WebViewPopupManager* manager = manager_.Get();
    if (!manager) return;
    // A page loaded by address does not go through InjectBridge, so the popup adds no
    // quenraInstance to it, unlike the HTML tests.
    if (manager->ShowURL(testURL, engine::Vector2{1000, 800}, engine::Vector2{0, 0},
                         [] { engine::Debug::Log("URL弹框已关闭"); })) {
        engine::Debug::Log("URL弹框已创建");
    }
}

void WebViewPopupExample::CloseAll() {
    if (WebViewPopupManager* manager = manager_.Get()) manager->CloseAllPopups();
    engine::Debug::Log("所有弹框已关闭");
}

void WebViewPopupExample::OnPopupCreated(WebViewPopup* popup) {
    // The popup must not be null, since its object is read without a check.
    engine::Debug::Log("弹框已创建: " + popup->gameObject()->name);
}

void WebViewPopupExample::OnPopupClosed(WebViewPopup* popup) {
    engine::Debug::Log("弹框已关闭: " + popup->gameObject()->name);
}

// Only writes to the log: nothing is sent back to the page from here. Closing is not done here
// either, because the popup acts on the "close:" text itself in HandleJSMessage.
void WebViewPopupExample::OnJSMessageReceived(const std::string& action, const std::string& data) {
    engine::Debug::Log("收到JS消息: " + action + " - " + data);
    if (action == "close") {
        engine::Debug::Log("收到关闭请求");
    } else if (action == "getPlayerInfo") {
        engine::Debug::Log("玩家信息: " + WebViewPopupManager::Instance()->GetPlayerInfo());
    } else if (action == "triggerEvent") {
        engine::Debug::Log("触发事件: " + data);
    } else {
        engine::Debug::Log("未知消息类型: " + action);
    }
}

// The send function needs quenraInstance, which this text does not define. InjectBridge puts it in
// just before "</head>", so that tag must stay in the page exactly as written. The first button
// sends "close:", the prefix that makes the popup close itself, while the button with alert stays
// inside the page and posts nothing.
std::string WebViewPopupExample::DemoPage() {
    return "<!DOCTYPE html><html><head><meta charset=\"UTF-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\"><style>"
           "body{margin:0;padding:20px;font-family:Arial, sans-serif;background:#1e3c72;color:white;}"
           ".header{text-align:center;font-size:26px;font-weight:bold;margin-bottom:20px;}"
           ".features{display:grid;grid-template-columns:1fr 1fr;gap:12px;margin-bottom:20px;}"
           ".feature{background:rgba(255,255,255,0.12);border-radius:10px;padding:14px;}"
           "button{margin:6px;padding:10px 16px;border:none;border-radius:6px;cursor:pointer;font-size:15px;}"
           ".close-btn{position:fixed;top:10px;right:10px;}"
           "</style></head><body>"
           "<button class=\"close-btn\" onclick=\"send('close:')\">✕</button>"
           "<div class=\"header\">WebView弹框演示</div>"
           "<div class=\"features\">"
           "<div class=\"feature\">公告展示</div><div class=\"feature\">活动详情</div>"
           "<div class=\"feature\">自定义HTML</div><div class=\"feature\">网页地址</div>"
           "</div><div>"
           "<button onclick=\"send('getPlayerInfo:')\">获取玩家信息</button>"
           "<button onclick=\"send('triggerEvent:test_event')\">触发事件</button>"
           "<button onclick=\"alert('这是一个来自WebView的消息！')\">显示消息</button>"
           "</div><script>"
           "function send(text){quenraInstance.SendMessage('WebViewPopupManager','HandleJSMessage',text);}"
           "</script></body></html>";
}

}  // namespace UI::WebViewPopup
