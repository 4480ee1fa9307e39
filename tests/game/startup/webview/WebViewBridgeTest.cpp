/*
 * Posts texts from the pages of scripted web views and checks what the bridge makes of them: reply
 * scripts, events, log lines and calls on a scripted Android activity. A posted text is handled
 * when a frame runs, and an answer comes back as an EvaluateJS call on the view of the page that
 * asked. What a page may learn or start depends on its address, so some texts are sent from a
 * listed host, another host and plain HTML in turn. Player, device and activity data are
 * process-wide, so they are filled before the pages open and cleared afterwards.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/startup/webview/WebViewFixture.h"

#include "engine/platform/SystemInfo.h"
#include "game/player/UserData.h"
#include "game/startup/platform/AndroidActivity.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/startup/webview/JSMessage.h"
#include "game/startup/webview/WebViewCommunicationBridge.h"
#include "game/startup/webview/WebViewPopupInitializer.h"
#include "sdk/android/ScriptedActivity.h"

namespace {

using namespace webviewtest;

// Three pages on show: an HTTPS page of the listed host, a page of another host and an HTML text,
// and a bridge that lists that one host; the activity records toasts and opened addresses.
class PageBridge : public WebViewFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because it installs the factory from which the popups shown
        // below take their scripted views.
        WebViewFixture::SetUp();
        AndroidActivity::Install(activity);
        engine::SystemInfo::Facts facts;
        facts.deviceUniqueIdentifier = "device-7";
        engine::SystemInfo::Set(facts);
        UserData::UserId = "user-42";
        UserData::UserName = "Hero";
        manager = Manager();
        bridge = WebViewCommunicationBridge::Instance();
        // The host is listed in mixed case while the page's address is in lower case, so each test
        // that expects the listed page's rights also checks that hosts are compared without regard
        // to case.
        bridge->allowedHosts = {"Listed.Example"};
        listed = manager->ShowURL("https://listed.example/event?id=1");
        other = manager->ShowURL("https://other.example/");
        text = manager->ShowCustomHTML("<html><head></head><body></body></html>");
        // Four frames make 0.4 s, which outlasts the 0.3 s show fade, so the tests start with
        // popups that are fully shown.
        Frames(4);
        // Both events are static and outlive the test object captured here, so the returned
        // numbers are kept to detach the listeners in TearDown.
        messages = WebViewCommunicationBridge::OnMessageReceived.AddListener(
            [this](const WebViewMessage& message) { received.push_back(message); });
        actions = WebViewCommunicationBridge::OnActionTriggered.AddListener(
            [this](const std::string& action, const std::string& data) { triggered.emplace_back(action, data); });
    }
    void TearDown() override {
        WebViewCommunicationBridge::OnMessageReceived.RemoveListener(messages);
        WebViewCommunicationBridge::OnActionTriggered.RemoveListener(actions);
        AndroidActivity::Install(nullptr);
        engine::SystemInfo::Reset();
        UserData::UserId.clear();
        UserData::UserName.clear();
        // One test adds a handler that refers to its own local counter; the reset keeps it from
        // being reached once that test is over.
        IronSourceEvents::ResetHub();
        WebViewFixture::TearDown();
    }
    // The page of `popup` posts `message`; the scripts it was sent back.
    std::vector<std::string> Posted(WebViewPopup* popup, const std::string& message) {
        // The view records its calls from the start, so the count taken before the post marks
        // where the new ones begin: with two earlier scripts, only the third and later ones are
        // returned.
        const auto before = ViewOf(popup).calls().Of("EvaluateJS").size();
        ViewOf(popup).Post(message);
        // The text is handled in the frame after the post; reading the calls without it would miss
        // the reply.
        Frames(1);
        std::vector<std::string> scripts;
        const auto all = ViewOf(popup).calls().Of("EvaluateJS");
        for (auto call = all.begin() + static_cast<std::ptrdiff_t>(before); call != all.end(); ++call) {
            scripts.push_back(call->args.at(0));
        }
        return scripts;
    }
    // The JSON argument of a reply script "name(...)".
    static nlohmann::json Argument(const std::string& script, const std::string& name) {
        // For "receivePlayerInfo({...})" the name has 17 characters, so the JSON starts at 18 and
        // is 19 shorter than the script, which drops the name and both brackets. The closing
        // bracket must be the last character, or the parse throws. EXPECT is used since ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(script.starts_with(name + "(")) << script;
        return nlohmann::json::parse(script.substr(name.size() + 1, script.size() - name.size() - 2));
    }

    std::shared_ptr<sdk::android::ScriptedActivity> activity = std::make_shared<sdk::android::ScriptedActivity>();
    WebViewPopupManager* manager = nullptr;
    WebViewCommunicationBridge* bridge = nullptr;
    // Three popups fill the manager's default limit, so a test here has to close one before it can
    // open another.
    WebViewPopup *listed = nullptr, *other = nullptr, *text = nullptr;
    std::vector<WebViewMessage> received;
    std::vector<std::pair<std::string, std::string>> triggered;
    int messages = 0, actions = 0;
};

TEST_F(PageBridge, PlayerInformationInAnyCaseWithTheIdsOnlyForTheListedHost) {
    // The bridge matches the action without regard to case, and the reply function keeps one fixed
    // name.
    for (const std::string action : {"GetPlayerInfo", "GETPLAYERINFO", "getplayerinfo"}) {
        SCOPED_TRACE(action);
        const std::vector<std::string> replies = Posted(listed, action + ":");
        ASSERT_EQ(replies.size(), 1u);
        const nlohmann::json info = Argument(replies[0], "receivePlayerInfo");
        EXPECT_EQ(info["playerId"], "user-42");
        EXPECT_EQ(info["playerName"], "Hero");
        EXPECT_EQ(info["deviceId"], "device-7");
        // Even the listed host gets the server id as null, not as a missing or empty text.
        EXPECT_TRUE(info["serverId"].is_null());
    }
    for (WebViewPopup* page : {other, text}) {
        const std::vector<std::string> replies = Posted(page, "getPlayerInfo:");
        ASSERT_EQ(replies.size(), 1u);
        const nlohmann::json info = Argument(replies[0], "receivePlayerInfo");
        EXPECT_TRUE(info["playerId"].is_null());
        EXPECT_TRUE(info["deviceId"].is_null());
        EXPECT_EQ(info["playerName"], "Hero");
        // Searching the raw script as well catches an id that slipped in under some other key.
        EXPECT_EQ(replies[0].find("user-42"), std::string::npos);
        EXPECT_EQ(replies[0].find("device-7"), std::string::npos);
    }
    // No user yet: a guest.
    UserData::UserId.clear();
    UserData::UserName.clear();
    const nlohmann::json guest = Argument(Posted(listed, "getPlayerInfo:").at(0), "receivePlayerInfo");
    EXPECT_EQ(guest["playerId"], "guest");
    EXPECT_EQ(guest["playerName"], "Guest");
    // The popup path's listener answers only to the exact spelling.
    auto* setUp = engine::GameObject::Create("SetUp")->AddComponent<WebViewPopupInitializer>();
    (void)setUp;
    // The bridge still handles this spelling, but the component, which compares exactly, must not
    // log its answer; the count rises to 1 only with the next post.
    Posted(listed, "GetPlayerInfo:");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "返回玩家信息: "), 0);
    Posted(listed, "getPlayerInfo:");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "返回玩家信息: "), 1);
}

TEST_F(PageBridge, TextsSplitIntoAnActionAndItsData) {
    // A row holds the posted text, the message the bridge must raise and the action events that
    // must follow it. A timestamp left at 0 is not compared.
    struct Case {
        std::string text;
        WebViewMessage message;
        std::vector<std::pair<std::string, std::string>> triggered;
    };
    // The first colon splits, so "Foo:bar:baz" gives "Foo" and "bar:baz", and the action keeps its
    // capitals. A colon in first place does not split: ":x" is an action as a whole. An action the
    // bridge handles itself, such as vibrate, raises the message event but no action event.
    const std::vector<Case> cases = {
        {"foo:bar", {"foo", "bar"}, {{"foo", "bar"}}},
        {"Foo:bar:baz", {"Foo", "bar:baz"}, {{"Foo", "bar:baz"}}},
        {":x", {":x", ""}, {{":x", ""}}},
        {"plain", {"plain", ""}, {{"plain", ""}}},
        {"vibrate:200", {"vibrate", "200"}, {}},
        {R"({"action":"custom","data":"d","timestamp":5})", {"custom", "d", 5}, {{"custom", "d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        received.clear();
        triggered.clear();
        // None of these texts asks for an answer, so no script may go back to the page.
        EXPECT_TRUE(Posted(text, c.text).empty());
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].action, c.message.action);
        EXPECT_EQ(received[0].data, c.message.data);
        // Only the JSON form carries its own time; for the other forms the row names none to
        // compare with.
        if (c.message.timestamp != 0) {
            EXPECT_EQ(received[0].timestamp, c.message.timestamp);
        }
        EXPECT_EQ(triggered, c.triggered);
    }
    // A JSON text that is not a message is logged and dropped.
    received.clear();
    // The text starts like JSON but breaks off, so it must not fall back to a split at its colon,
    // which would raise a message.
    Posted(text, R"({"action":)");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "[WebViewBridge] 解析消息失败: "), 1);
}

TEST_F(PageBridge, OnlyHttpsAddressesOfListedHostsOpen) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Scheme and host are compared without case, and the port 443 is accepted. In the address with
    // "@" the listed name is only user information and the host is evil.example. In the next one
    // it is just the beginning of a longer host name. In the one with a backslash, parsers
    // disagree on where the host ends, so it must stay closed.
    const std::vector<Case> cases = {
        {"https://listed.example/help", true},
        {"HTTPS://LISTED.EXAMPLE:443/a?b#c", true},
        {"http://listed.example/help", false},
        {"javascript:alert(document.cookie)", false},
        {"https://other.example/", false},
        {"https://listed.example@evil.example/", false},
        {"https://listed.example.evil.example/", false},
        {"https://evil.example\\@listed.example/", false},
        {"file:///data/data/app/prefs.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The activity keeps its calls over the whole loop, so each row looks at the difference: 1
        // for an opened address, 0 for a refused one.
        const int before = activity->calls().Count("StartViewIntent");
        Posted(listed, "openurl:" + c.url);
        EXPECT_EQ(activity->calls().Count("StartViewIntent") - before, c.opened ? 1 : 0);
        if (c.opened) {
            // The address is handed on exactly as written, with its capitals, port, query and
            // fragment.
            EXPECT_EQ(activity->calls().Last("StartViewIntent").args.at(0), c.url);
        }
    }
    // An empty address opens nothing and is not worth a warning.
    const int warnings = logs.Count(engine::LogLevel::Warning, "[WebViewBridge]");
    Posted(listed, "openurl:");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "[WebViewBridge]"), warnings);
    // The two calls are those of the first two rows; the empty address added none.
    EXPECT_EQ(activity->calls().Count("StartViewIntent"), 2);
}

TEST_F(PageBridge, ARewardIsAcknowledgedOnlyOnceTheGameGrantedIt) {
    const std::string request = R"(triggerreward:{"rewardId":"r9","rewardType":"Coin","rewardAmount":100})";
    struct Case {
        const char* name;
        std::optional<bool> grants;  // none: no granter
        int page;  // 0 the listed host's, 1 another host's, 2 HTML text
        // Whether the granter must be called, and the result the page must be told. They differ in
        // the "refused" row, where the game is asked and says no.
        bool asked, success;
    };
    const std::vector<Case> cases = {
        {"no granter", std::nullopt, 0, false, false},
        {"granted", true, 0, true, true},
        {"refused", false, 0, true, false},
        {"unlisted page", true, 1, false, false},
        {"html text", true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RewardData> asked;
        // Cleared in each round, so that a row without a granter does not inherit one set earlier.
        bridge->grantReward = nullptr;
        if (c.grants) {
            // The granter answers before it returns, so the reply is ready within the one frame
            // that Posted runs.
            bridge->grantReward = [&asked, grants = *c.grants](const RewardData& reward, std::function<void(bool)> done) {
                asked.push_back(reward);
                done(grants);
            };
        }
        WebViewPopup* pages[] = {listed, other, text};
        const std::vector<std::string> replies = Posted(pages[c.page], request);
        // The page gets exactly one reply in each row, also when nobody was asked, so it is not
        // left waiting.
        ASSERT_EQ(replies.size(), 1u);
        const nlohmann::json reply = Argument(replies[0], "onRewardReceived");
        EXPECT_EQ(reply["success"], c.success);
        EXPECT_EQ(reply["rewardId"], "r9");
        EXPECT_EQ(reply["message"], c.success ? "奖励领取成功" : "奖励领取失败");
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].rewardAmount, 100);
        }
    }
    // One line for each of the five rows: the request is logged whether or not it is granted.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "[WebViewBridge] 触发奖励: Coin - 100"), 5);
    // Data that reads as nothing ends quietly; data that cannot be read is logged.
    EXPECT_TRUE(Posted(listed, "triggerreward:null").empty());
    EXPECT_TRUE(Posted(listed, "triggerreward:{oops").empty());
    // The single error belongs to "{oops"; the text "null" is valid JSON and leaves no error.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "[WebViewBridge] 触发奖励失败: "), 1);
}

TEST_F(PageBridge, NoPageMessageReachesThePlatformMessageRoad) {
    int opened = 0;
    // The counter shows whether a page's text got through to the platform's events.
    IronSourceEvents::onRewardedVideoAdOpenedEvent.Add(this, [&] { ++opened; });
    const std::string forged = R"({"method":"OnRewardVideoEvent","param":"Show"})";
    for (WebViewPopup* page : {listed, other, text}) {
        Posted(page, forged);
        // The same text is sent once more behind the name of the platform's entry point, which
        // must count as an ordinary action and not as a call.
        Posted(page, "OnMessage:" + forged);
    }
    // The page's object names its target, but its text only reaches its own popup.
    EXPECT_EQ(WebViewPopup::InjectBridge("<head></head>").find("IronSourceEvents"), std::string::npos);
    EXPECT_EQ(opened, 0);
    // Three pages with two texts each: the bridge did receive them, so the zero above is not due
    // to lost posts.
    EXPECT_EQ(received.size(), 6u);
    // The same text on the platform's road opens a video: the watch above would have seen it.
    IronSourceEvents::OnMessage(forged);
    EXPECT_EQ(opened, 1);
}

TEST_F(PageBridge, ClosingPopupsToastsAndTheLoggedActions) {
    std::vector<WebViewPopup*> closed;
    manager->OnPopupClosed.AddListener([&](WebViewPopup* popup) { closed.push_back(popup); });
    // With a name behind the colon the request is only logged and nothing closes; the empty form
    // at the end of this test closes the popups on show.
    Posted(text, "closepopup:abc");
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "[WebViewBridge] 关闭弹框: abc"), 1);

    Posted(text, R"({"action":"showtoast","data":"hi"})");
    EXPECT_EQ(activity->calls().Last("ShowToast").args, std::vector<std::string>{"hi"});

    struct Case {
        std::string text, log;
    };
    // The first three rows hold readable data and log the name found in it; the last three cannot
    // be parsed and log the matching failure line.
    const std::vector<Case> cases = {
        {R"(opengamepage:{"pageName":"Shop"})", "[WebViewBridge] 打开游戏页面: Shop"},
        {R"(trackerevent:{"eventName":"open","parameters":{"a":1}})", "[WebViewBridge] 追踪事件: open"},
        {R"(playgamesound:{"soundName":"click","volume":0.5})", "[WebViewBridge] 播放音效: click"},
        {"opengamepage:[1", "[WebViewBridge] 打开游戏页面失败: "},
        {"trackerevent:{", "[WebViewBridge] 追踪事件失败: "},
        {"playgamesound:nope", "[WebViewBridge] 播放音效失败: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Posted(listed, c.text).empty());
        // Success is logged as Info and failure as Error, so the sum checks for one line without
        // the row naming its level.
        EXPECT_EQ(logs.Count(engine::LogLevel::Info, c.log) + logs.Count(engine::LogLevel::Error, c.log), 1);
    }

    // No name means no single target: the popups close with the last shown first, including the
    // one that asked.
    Posted(text, "closepopup:");
    EXPECT_EQ(closed, (std::vector<WebViewPopup*>{text, other, listed}));
    EXPECT_TRUE(manager->activePopups().empty());
}

TEST_F(PageBridge, GenericMessagesGoToThePagesOnShow) {
    bridge->SendMessageToWebView("refresh", nlohmann::json{{"n", 1}});
    for (WebViewPopup* page : {listed, other, text}) {
        const nlohmann::json message = Argument(ViewOf(page).calls().Last("EvaluateJS").args.at(0), "receiveQuenraMessage");
        EXPECT_EQ(message["action"], "refresh");
        // The data arrives as a string that contains JSON, not as a nested object, so a page has
        // to parse it a second time.
        EXPECT_EQ(message["data"], R"({"n":1})");
        EXPECT_GT(message["timestamp"].get<long long>(), 0);
    }
    // With a target only that page is called, and absent data becomes an empty string instead of
    // null.
    bridge->SendMessageToWebView("ping", std::nullopt, other);
    EXPECT_EQ(Argument(ViewOf(other).calls().Last("EvaluateJS").args.at(0), "receiveQuenraMessage")["data"], "");
    // The listed page still has just the script of the first message.
    EXPECT_EQ(ViewOf(listed).calls().Count("EvaluateJS"), 1);
}

// Parsing is a static function of the text alone, so this test does without the fixture.
TEST(JSMessageParse, TheDataBecomesParametersWhenItIsAJsonObject) {
    struct Case {
        std::string text, action, data;
        std::map<std::string, nlohmann::json> parameters;
    };
    // The fields of a JSON object become one parameter each, and numbers stay numbers. Other data
    // goes whole under "value" as a string: "200" is valid JSON but not an object, and "{broken"
    // does not parse. Empty data gives no parameters.
    const std::vector<Case> cases = {
        {R"(open:{"page":"Shop","n":2})", "open", R"({"page":"Shop","n":2})", {{"page", "Shop"}, {"n", 2}}},
        {"vibrate:200", "vibrate", "200", {{"value", "200"}}},
        {"open:{broken", "open", "{broken", {{"value", "{broken"}}},
        {"close:", "close", "", {}},
        {":x", ":x", "", {}},
        {"whole", "whole", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JSMessage message = JSMessage::Parse(c.text);
        EXPECT_EQ(message.action, c.action);
        EXPECT_EQ(message.data, c.data);
        EXPECT_EQ(message.parameters, c.parameters);
    }
}

}  // namespace
