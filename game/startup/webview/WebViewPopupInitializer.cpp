/*
 * Connects a scene object to the popup manager and logs its events. Initialize runs from Awake or
 * from Start depending on autoInitialize, or on request through ManualInitialize. It takes the
 * manager, passes on the template and parent that are set, and adds listeners whose ids OnDestroy
 * later uses to remove them. The handlers themselves only log.
 */
#include "game/startup/webview/WebViewPopupInitializer.h"

#include <exception>

#include "engine/base/Debug.h"
#include "game/startup/webview/WebViewPopup.h"
#include "game/startup/webview/WebViewPopupManager.h"

namespace UI::WebViewPopup {

void WebViewPopupInitializer::Awake() {
    if (autoInitialize) Initialize();
}

void WebViewPopupInitializer::Start() {
    // The opposite test to the one in Awake, so with an unchanged flag the set-up runs once: early
    // when it is true, here when it is false.
    if (!autoInitialize) Initialize();
}

WebViewPopupManager* WebViewPopupInitializer::GetPopupManager() const { return manager_.Get(); }

void WebViewPopupInitializer::Initialize() {
    // A standard exception ends up in the log and does not reach the caller. Whatever was done
    // before it stays in place, including listeners already added, whose ids are already stored
    // for removal.
    try {
        engine::Debug::Log("开始初始化WebView弹框系统...");
        WebViewPopupManager* manager = WebViewPopupManager::Instance();
        manager_ = manager;
        // The manager finds its own provider, or uses the default one.
        if (createPlayerInfoProvider) engine::Debug::Log("GamePlayerInfoProvider创建成功");
        if (manager) {
            // The pool was filled when the manager was made: a template set now serves popups made later.
            if (popupTemplate) {
                // Handed over only when set, so an empty setting leaves the manager's own template
                // alone. The parent below follows the same rule.
                manager->popupTemplate = popupTemplate;
                engine::Debug::Log("弹框预制件引用设置成功");
            }
            if (popupParent) {
                manager->popupParent = popupParent;
                engine::Debug::Log("弹框父级引用设置成功");
            }
        }
        if (managerConfig && manager) engine::Debug::Log("应用弹框管理器配置");
        if (setupEventListeners && manager) {
            const engine::Ref<WebViewPopupInitializer> self(this);
            // Ids are appended because Initialize may run more than once. After two runs created_
            // holds two ids, each new popup is logged twice, and OnDestroy removes both listeners.
            created_.push_back(manager->OnPopupCreated.AddListener([self](WebViewPopup* popup) {
                if (auto* me = self.Get()) me->OnPopupCreated(popup);
            }));
            closed_.push_back(manager->OnPopupClosed.AddListener([self](WebViewPopup* popup) {
                if (auto* me = self.Get()) me->OnPopupClosed(popup);
            }));
            messages_.push_back(manager->OnJSMessageReceived.AddListener(
                [self](const std::string& action, const std::string& data) {
                    if (auto* me = self.Get()) me->OnJSMessageReceived(action, data);
                }));
            engine::Debug::Log("事件监听器设置完成");
        }
        engine::Debug::Log("WebView弹框系统初始化完成");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("WebView弹框系统初始化失败: ") + error.what());
    }
}

void WebViewPopupInitializer::OnDestroy() {
    // Listeners can be removed only while the manager is alive; the id lists are emptied in either
    // case.
    if (WebViewPopupManager* manager = manager_.Get()) {
        for (int id : created_) manager->OnPopupCreated.RemoveListener(id);
        for (int id : closed_) manager->OnPopupClosed.RemoveListener(id);
        for (int id : messages_) manager->OnJSMessageReceived.RemoveListener(id);
    }
    created_.clear();
    closed_.clear();
    messages_.clear();
}

void WebViewPopupInitializer::OnPopupCreated(WebViewPopup* popup) {
    engine::Debug::Log("弹框已创建: " + popup->gameObject()->name);
}

void WebViewPopupInitializer::OnPopupClosed(WebViewPopup* popup) {
    engine::Debug::Log("弹框已关闭: " + popup->gameObject()->name);
}

void WebViewPopupInitializer::OnJSMessageReceived(const std::string& action, const std::string& data) {
    engine::Debug::Log("收到JS消息: " + action + " - " + data);
    // Needs no further work, as the popup closes itself on this message.
    if (action == "close") return;
    if (action == "getPlayerInfo") {
        engine::Debug::Log("返回玩家信息: " + WebViewPopupManager::Instance()->GetPlayerInfo());
    } else if (action == "triggerEvent") {
        engine::Debug::Log("处理游戏事件: " + data);
        // The three known names are logged once, as handled. Other data, such as "test_event",
        // gets a second line that reports it as unknown.
        if (data != "login_reward" && data != "purchase_success" && data != "level_up") {
            engine::Debug::Log("未知游戏事件: " + data);
        }
    } else {
        engine::Debug::Log("未处理的消息类型: " + action);
    }
}

}  // namespace UI::WebViewPopup
