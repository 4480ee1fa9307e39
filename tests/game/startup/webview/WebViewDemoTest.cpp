/*
 * Drives the demo component with keys and a button, and the set-up component with page messages,
 * and judges both mainly by the lines they log. A key press is seen in the next frame, where the
 * demo asks the shared popup manager for a popup; a text posted by that popup's page comes back
 * through the manager to the component's handlers. Counts and exact lists of lines only hold from
 * a known start, so the logs are cleared at the points where a check begins.
 */
#include <string>
#include <vector>

#include "tests/game/startup/webview/WebViewFixture.h"

#include "engine/ui/Input.h"
#include "game/startup/webview/WebViewPopupExample.h"
#include "game/startup/webview/WebViewPopupInitializer.h"

namespace {

using namespace webviewtest;
using engine::ui::Input;
using engine::ui::KeyCode;

class Demo : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        // Key state is static, so a key left over from an earlier test would open a popup in the
        // first frame.
        Input::ClearKeys();
        panel = engine::GameObject::Create("Demo")->AddComponent<WebViewPopupExample>();
        // The component starts in this frame; the logs are cleared after it so that start-up lines
        // do not enter the counts.
        Frames(1);
        logs.Clear();
    }
    void TearDown() override {
        Input::ClearKeys();
        WebViewFixture::TearDown();
    }
    // The frame is part of the press: the component looks at the keys only while a frame runs.
    void Press(KeyCode key) {
        Input::PressKey(key);
        Frames(1);
    }
    // The text may be just a part of the logged line, as "玩家信息: {" below shows.
    int Info(const std::string& text) const { return logs.Count(engine::LogLevel::Info, text); }

    WebViewPopupExample* panel = nullptr;
};

TEST_F(Demo, KeyOneFourTimesShowsThreeAnnouncementsAndTheLimitWarning) {
    // Presses one to three fill the limit of three; the fourth adds no popup and no creation line,
    // only the warning.
    for (int i = 0; i < 4; ++i) Press(KeyCode::Alpha1);
    EXPECT_EQ(WebViewPopupManager::Instance()->activePopups().size(), 3u);
    EXPECT_EQ(Info("公告弹框已创建"), 3);
    EXPECT_EQ(Info("弹框已创建: WebViewPopup"), 3);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "已达到最大弹框数量限制: 3"), 1);
    // A key counts in one frame only.
    Frames(3);
    EXPECT_EQ(Info("公告弹框已创建"), 3);
}

TEST_F(Demo, EachKeyOpensItsKindAndEscapeClosesThemAll) {
    Press(KeyCode::Alpha2);
    Press(KeyCode::Alpha3);
    Press(KeyCode::Alpha4);
    const std::vector<WebViewPopup*> shown = WebViewPopupManager::Instance()->activePopups();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Info("活动弹框已创建") + Info("自定义HTML弹框已创建") + Info("URL弹框已创建"), 3);
    // The activity page carries the test record; the custom page is 900 x 700, the address 1000 x 800.
    EXPECT_NE(ViewOf(shown[0]).html().find("&quot;id&quot;:&quot;activity_001&quot;"), std::string::npos);
    // The record is shown as text within the page, so its quotes are escaped in the HTML.
    EXPECT_NE(ViewOf(shown[0]).html().find("&quot;amount&quot;:1000"), std::string::npos);
    // On the 1080 x 1920 screen, 900 x 700 leaves (1080 - 900) / 2 = 90 at the sides and (1920 -
    // 700) / 2 = 610 above and below; 1000 x 800 leaves 40 and 560.
    EXPECT_EQ(ViewOf(shown[1]).margins(), (sdk::webview::Margins{90, 610, 90, 610}));
    EXPECT_EQ(ViewOf(shown[2]).calls().Last("LoadURL").args, std::vector<std::string>{panel->testURL});
    EXPECT_EQ(ViewOf(shown[2]).margins(), (sdk::webview::Margins{40, 560, 40, 560}));

    // The newest popup is still fading in, yet one frame is enough: closing them together does not
    // wait for fades.
    Press(KeyCode::Escape);
    EXPECT_TRUE(WebViewPopupManager::Instance()->activePopups().empty());
    EXPECT_EQ(Info("URL弹框已关闭") + Info("自定义HTML弹框已关闭") + Info("活动弹框已关闭"), 3);
    EXPECT_EQ(Info("所有弹框已关闭"), 1);
    // The first key of a frame wins.
    Input::PressKey(KeyCode::Alpha4);
    // The order of the checks in the component decides, not the order of the presses: 4 was
    // pressed first, but 1 is served.
    Input::PressKey(KeyCode::Alpha1);
    Frames(1);
    EXPECT_EQ(Info("公告弹框已创建"), 1);
    // Still the one from the earlier press of 4, so the second key of the frame was dropped and
    // not put off.
    EXPECT_EQ(Info("URL弹框已创建"), 1);
}

TEST_F(Demo, TheDemoPageTalksThroughThePopupPath) {
    Press(KeyCode::Alpha3);
    WebViewPopup* popup = WebViewPopupManager::Instance()->activePopups().at(0);
    const std::string& page = ViewOf(popup).html();
    // The quotes belong to the searched text, so a match is a string literal in the page's script
    // and not mere wording.
    for (const char* sent : {"'getPlayerInfo:'", "'triggerEvent:test_event'", "'close:'", "这是一个来自WebView的消息！",
                             "window.quenraInstance="}) {
        EXPECT_NE(page.find(sent), std::string::npos) << sent;
    }
    ViewOf(popup).Post("triggerEvent:test_event");
    ViewOf(popup).Post("getPlayerInfo:");
    // An action without a handler is logged as unknown and does not disturb the texts posted with
    // it in the same frame.
    ViewOf(popup).Post("dance:now");
    Frames(1);
    EXPECT_EQ(Info("收到JS消息: triggerEvent - test_event"), 1);
    EXPECT_EQ(Info("触发事件: test_event"), 1);
    EXPECT_EQ(Info("玩家信息: {"), 1);
    EXPECT_EQ(Info("未知消息类型: dance"), 1);
    ViewOf(popup).Post("close:");
    // Five frames of 0.1 s cover the delivery of the text and a fade of 0.3 s.
    Frames(5);
    EXPECT_EQ(Info("收到关闭请求"), 1);
    EXPECT_EQ(Info("自定义HTML弹框已关闭"), 1);
    EXPECT_TRUE(WebViewPopupManager::Instance()->activePopups().empty());
}

TEST_F(Demo, TheButtonsRunTheTests) {
    auto* button = engine::GameObject::Create("Announce")->AddComponent<engine::ui::Button>();
    auto* other = engine::GameObject::Create("DemoWithButton")->AddComponent<WebViewPopupExample>();
    // The button is assigned before the component's first frame, because it is connected when the
    // component starts.
    other->testAnnouncementButton = button;
    Frames(1);
    button->onClick.Invoke();
    EXPECT_EQ(Info("公告弹框已创建"), 1);
}

class SetUpComponent : public WebViewFixture {
protected:
    // The whole list in order, so a comparison also fails on a line too many.
    std::vector<std::string> Info() const { return Logged(engine::LogLevel::Info); }
};

TEST_F(SetUpComponent, ListensToThePageMessagesAndOnlyLogsThem) {
    // No frame is run before the checks: by default the component sets itself up as soon as it is
    // added.
    auto* setUp = engine::GameObject::Create("SetUp")->AddComponent<WebViewPopupInitializer>();
    ASSERT_NE(setUp->GetPopupManager(), nullptr);
    EXPECT_EQ(Info(), (std::vector<std::string>{"开始初始化WebView弹框系统...", "GamePlayerInfoProvider创建成功",
                                                "事件监听器设置完成", "WebView弹框系统初始化完成"}));
    struct Case {
        std::string text;
        std::vector<std::string> logged;
    };
    // An unknown event gets a second line after the general one, and "close" is accepted without a
    // further line. Actions are compared exactly here, so "getplayerinfo" in lower case counts as
    // unhandled.
    const std::vector<Case> cases = {
        {"triggerEvent:level_up", {"收到JS消息: triggerEvent - level_up", "处理游戏事件: level_up"}},
        {"triggerEvent:xyz", {"收到JS消息: triggerEvent - xyz", "处理游戏事件: xyz", "未知游戏事件: xyz"}},
        {"close:", {"收到JS消息: close - "}},
        {"getplayerinfo:", {"收到JS消息: getplayerinfo - ", "未处理的消息类型: getplayerinfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs.Clear();
        setUp->GetPopupManager()->HandleJSMessage(c.text);
        EXPECT_EQ(Info(), c.logged);
    }
    // Gone, it hears nothing more.
    engine::Object::DestroyImmediate(setUp->gameObject());
    logs.Clear();
    WebViewPopupManager::Instance()->HandleJSMessage("triggerEvent:level_up");
    EXPECT_TRUE(Info().empty());
}

TEST_F(SetUpComponent, WithoutAutoInitialiseItSetsUpWhenItStartsAndAgainWhenAsked) {
    engine::GameObject* object = engine::GameObject::Create("SetUp");
    // The object stays inactive while the fields are set; otherwise the component would wake with
    // autoInitialize still at its default.
    object->SetActive(false);
    auto* setUp = object->AddComponent<WebViewPopupInitializer>();
    setUp->autoInitialize = false;
    auto popupTemplate = engine::GameObject::CreateTemplate("CustomPopup");
    setUp->popupTemplate = popupTemplate;
    object->SetActive(true);
    // Being active is not enough without autoInitialize; the set-up follows in the first frame.
    EXPECT_EQ(setUp->GetPopupManager(), nullptr);
    Frames(1);
    ASSERT_NE(setUp->GetPopupManager(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "弹框预制件引用设置成功"), 1);
    setUp->ManualInitialize();
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "WebView弹框系统初始化完成"), 2);
    // Subscribed twice, it logs each message twice.
    logs.Clear();
    setUp->GetPopupManager()->HandleJSMessage("triggerEvent:level_up");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "处理游戏事件: level_up"), 2);

    // The pool was made before the template came: only a popup made later is a copy of it.
    WebViewPopupManager* manager = setUp->GetPopupManager();
    // The pool holds three popups, so a limit of four forces one to be made new.
    manager->maxPopupCount = 4;
    std::vector<WebViewPopup*> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(manager->ShowAnnouncement("t", "c"));
    EXPECT_EQ(shown[0]->gameObject()->name, "WebViewPopup");
    // The suffix marks a copy of the template, while the pooled popup above kept the plain name.
    EXPECT_EQ(shown[3]->gameObject()->name, "CustomPopup(Clone)");
}

}  // namespace
