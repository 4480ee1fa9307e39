/*
 * Checks the popup manager and its popups: how many may be shown, how they fade, close and return
 * to the pool, where the web view sits, what HTML a page gets and how its texts reach the game. A
 * popup is taken from a pool of three, shown with a fade that frames advance, and returned on
 * closing, which raises the closed event and the caller's callback. Closing through the manager
 * takes effect at once, while a popup's own close needs frames and is ignored during the show
 * fade. The manager is a single shared object, so tests that loop over cases close popups between
 * rounds.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/game/startup/webview/WebViewFixture.h"

#include "game/startup/webview/IPlayerInfoProvider.h"

namespace {

using namespace webviewtest;

class PopupPool : public WebViewFixture {
protected:
    // Popups shown one after another, named A, B, C, ... by their titles' order.
    std::vector<WebViewPopup*> ShowAnnouncements(WebViewPopupManager* manager, int count) {
        std::vector<WebViewPopup*> shown;
        for (int i = 0; i < count; ++i) {
            const std::string title(1, static_cast<char>('A' + i));
            // The title is captured by value because the callback runs at closing time, long after
            // this loop variable is gone.
            shown.push_back(manager->ShowAnnouncement(title, "body", [this, title] { callbacks.push_back(title); }));
        }
        return shown;
    }
    // Titles in the order in which their popups closed, one entry for each callback.
    std::vector<std::string> callbacks;
};

TEST_F(PopupPool, AFourthPopupIsRefusedUntilOneIsClosed) {
    WebViewPopupManager* manager = Manager();
    // The pool is filled when the manager is set up, before anything is shown.
    EXPECT_EQ(manager->pooledCount(), 3);
    const std::vector<WebViewPopup*> shown = ShowAnnouncements(manager, 3);
    for (WebViewPopup* popup : shown) ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager->pooledCount(), 0);

    // A refused popup is a null pointer, which callers have to expect; the request is not queued.
    EXPECT_EQ(manager->ShowURL("https://example.invalid/"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "已达到最大弹框数量限制"), 1);
    // Both counts match the same single warning; this one also checks the limit named in it.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "已达到最大弹框数量限制: 3"), 1);

    Frames(3);
    manager->ClosePopup(shown[1]);
    // The callback has run by the time ClosePopup returns, with no frame in between.
    EXPECT_EQ(callbacks, std::vector<std::string>{"B"});
    // The pooled popup serves again; no fourth one is made.
    EXPECT_EQ(manager->ShowURL("https://example.invalid/"), shown[1]);
    // A popup keeps its web view while it is pooled, so three views serve four requests.
    EXPECT_EQ(views.views().size(), 3u);
    EXPECT_EQ(ViewOf(shown[1]).calls().Last("LoadURL").args, std::vector<std::string>{"https://example.invalid/"});
}

TEST_F(PopupPool, APopupThatClosesItselfFreesItsPlace) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*close)(WebViewPopup*);
    };
    const std::vector<Case> cases = {
        {"its page posts close:", [](WebViewPopup* popup) { ViewOf(popup).Post("close:"); }},
        {"its own close", [](WebViewPopup* popup) { popup->Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WebViewPopupManager* manager = Manager();
        // The manager is the same in both rounds, and the first round leaves popups on show. They
        // are closed before the listener is added and after which the callbacks are cleared, so
        // neither list contains leftovers.
        manager->CloseAllPopups();
        callbacks.clear();
        std::vector<WebViewPopup*> closedEvents;
        const int listener = manager->OnPopupClosed.AddListener([&](WebViewPopup* popup) { closedEvents.push_back(popup); });
        const std::vector<WebViewPopup*> shown = ShowAnnouncements(manager, 3);
        // The show fade has to end first, since a popup ignores its own close until then.
        Frames(3);
        c.close(shown[0]);
        // Time for the posted text to be handled and for the fade-out, after which the popup goes
        // back to the pool.
        Frames(5);
        EXPECT_EQ(manager->activePopups(), (std::vector<WebViewPopup*>{shown[1], shown[2]}));
        EXPECT_EQ(closedEvents, std::vector<WebViewPopup*>{shown[0]});
        // One entry only: however the close was started, the callback runs once.
        EXPECT_EQ(callbacks, std::vector<std::string>{"A"});
        EXPECT_FALSE(ViewOf(shown[0]).visible());
        // Two popups are left, so a third fits again.
        EXPECT_NE(manager->ShowAnnouncement("D", "body"), nullptr);
        // The listener refers to a list that ends with this round.
        manager->OnPopupClosed.RemoveListener(listener);
    }
}

TEST_F(PopupPool, CloseAllClosesTheLastShownFirst) {
    WebViewPopupManager* manager = Manager();
    const std::vector<WebViewPopup*> shown = ShowAnnouncements(manager, 3);
    std::vector<WebViewPopup*> closed;
    manager->OnPopupClosed.AddListener([&](WebViewPopup* popup) { closed.push_back(popup); });
    // No frame has run since the popups were shown, so this closes them in the middle of their
    // show fade.
    manager->CloseAllPopups();
    EXPECT_EQ(closed, (std::vector<WebViewPopup*>{shown[2], shown[1], shown[0]}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(manager->activePopups().empty());
    EXPECT_EQ(manager->pooledCount(), 3);
    for (WebViewPopup* popup : shown) {
        // Hidden already, with no frame for a fade-out.
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(ViewOf(popup).visible());
    }
    // Closing again, or a popup that is not on show, does nothing.
    manager->CloseAllPopups();
    manager->ClosePopup(shown[0]);
    manager->ClosePopup(nullptr);
    // The three closings from before; the empty round, the pooled popup and the null pointer
    // raised no event.
    EXPECT_EQ(closed.size(), 3u);
}

TEST_F(PopupPool, CloseIsIgnoredWhileTheShowFadeRuns) {
    WebViewPopupManager* manager = Manager();
    WebViewPopup* popup = manager->ShowAnnouncement("A", "body");
    ASSERT_NE(popup, nullptr);
    // The fade's first step ran in the frame that started it.
    EXPECT_TRUE(popup->isAnimating());
    // The popup takes no input until it is fully shown.
    EXPECT_FALSE(popup->canvasGroup->interactable);
    popup->Close();
    Frames(1);
    // Neither this call nor the one before the frame is remembered: the popup goes on to full
    // opacity and stays on show.
    popup->Close();
    const float midway = popup->canvasGroup->alpha;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // With the frame above this makes three frames, or 0.3 s, the length of the fade.
    Frames(2);
    EXPECT_FALSE(popup->isAnimating());
    // An exact comparison: the fade has to end on 1 itself and not merely near it.
    EXPECT_EQ(popup->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_TRUE(ViewOf(popup).visible());
    EXPECT_EQ(manager->activePopups().size(), 1u);

    // Once shown, a close fades out and then hides.
    popup->Close();
    Frames(1);
    // After one frame the fade-out is still running, and the object must stay active for it to go
    // on.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(manager->activePopups().empty());
}

TEST_F(PopupPool, TheWebViewIsCentredOnTheScreenWhateverThePosition) {
    struct Case {
        engine::Vector2 size, position;
        sdk::webview::Margins margins;
    };
    // Each margin is half of what the popup leaves of the 1080 x 1920 screen: 800 x 600 gives
    // (1080 - 800) / 2 = 140 and (1920 - 600) / 2 = 660. Odd sizes lose the half: 1001 x 601 gives
    // 39.5 and 659.5, which become 39 and 659.
    const std::vector<Case> cases = {
        {{800, 600}, {0, 0}, {140, 660, 140, 660}},
        {{900, 700}, {300, -200}, {90, 610, 90, 610}},
        {{1001, 601}, {0, 0}, {39, 659, 39, 659}},
        // Larger than the screen: negative margins.
        {{1200, 2000}, {0, 0}, {-60, -40, -60, -40}},
    };
    WebViewPopupManager* manager = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        WebViewPopup* popup = manager->ShowCustomHTML("<p>x</p>", c.size, c.position);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(ViewOf(popup).margins(), c.margins);
        EXPECT_EQ(popup->popupRect->sizeDelta, c.size);
        // The popup's own rectangle does move to the position; only the web view inside ignores
        // it.
        EXPECT_EQ(popup->popupRect->anchoredPosition(), c.position);
        // Four rows would exceed the limit of three if each popup stayed on show.
        manager->ClosePopup(popup);
    }
    // An announcement takes the popup's own default size.
    WebViewPopup* popup = manager->ShowAnnouncement("A", "body");
    // These are the margins of 800 x 600, the same as in the first row.
    EXPECT_EQ(ViewOf(popup).margins(), (sdk::webview::Margins{140, 660, 140, 660}));
}

TEST_F(PopupPool, ThePageObjectGoesBeforeTheFirstHeadEndOnly) {
    struct Case {
        std::string html;
        bool injected;
    };
    // The script goes in front of the first "</head>" when there is text before it. A head end at
    // the very start is treated like none at all, and the text comes back unchanged.
    const std::vector<Case> cases = {
        {"<html><head><title>t</title></head><body></head></body></html>", true},
        {"<html><body>no head</body></html>", false},
        {"</head><body>head end first</body>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const std::string page = WebViewPopup::InjectBridge(c.html);
        if (!c.injected) {
            EXPECT_EQ(page, c.html);
            // The checks below look for the script, which these rows must not have.
            continue;
        }
        const std::size_t object = page.find("window.quenraInstance=");
        ASSERT_NE(object, std::string::npos);
        EXPECT_LT(object, page.find("</head>"));
        EXPECT_NE(page.find("window.quenra=window.quenraInstance"), std::string::npos);
        // Only the first head end gets the script.
        EXPECT_EQ(page.find("window.quenraInstance=", object + 1), std::string::npos);
    }
    // A web address is loaded as it is; HTML text gets the page object.
    WebViewPopupManager* manager = Manager();
    WebViewPopup* html = manager->ShowCustomHTML(cases[0].html);
    EXPECT_EQ(ViewOf(html).html(), WebViewPopup::InjectBridge(cases[0].html));
    EXPECT_EQ(ViewOf(html).calls().Last("LoadHTML").args, std::vector<std::string>{""});
}

TEST_F(PopupPool, PagesShowOutsideTextAsText) {
    const std::string title = R"("Sale" <script>alert('t')</script>)";
    // The raw string needs the delimiter x because the text contains a bracket followed by a
    // quote, which would end a plain one.
    const std::string content = R"x(<b>Bold</b> &amp; <br/><script>steal()</script><img src=x onerror="y()"><p onclick="z()">)x";
    const std::string announcement = WebViewPopup::GenerateAnnouncementHTML(title, content);
    // The title is escaped completely, including both kinds of quotes.
    EXPECT_NE(announcement.find("&quot;Sale&quot; &lt;script&gt;alert(&#39;t&#39;)&lt;/script&gt;"), std::string::npos);
    // The content keeps simple tags such as <b> and <br/>, and "&amp;" is not escaped a second
    // time. Scripts and tags with attributes are turned into text.
    EXPECT_NE(announcement.find("<b>Bold</b> &amp; <br/>&lt;script&gt;steal()&lt;/script&gt;&lt;img src=x onerror=&quot;y()&quot;&gt;&lt;p onclick"),
              std::string::npos);
    EXPECT_EQ(announcement.find("<script>alert"), std::string::npos);
    EXPECT_EQ(announcement.find("<script>steal"), std::string::npos);
    // The page's own buttons still speak to the game.
    EXPECT_NE(announcement.find("'close:'"), std::string::npos);
    EXPECT_NE(announcement.find("'getPlayerInfo:'"), std::string::npos);

    ActivityData activity;
    activity.id = "a1";
    activity.name = "</p><script>x()</script>";
    activity.type = ActivityType::SpecialEvent;
    activity.rewards = {{"r1", "金币", ActivityRewardType::Diamond, 50, "", "d"}};
    activity.config = {{"secret", "kept out"}};
    // The id in the heading is the first argument and not the record's own id, so the two differ
    // here.
    const std::string page = WebViewPopup::GenerateActivityHTML("<i>id</i>", activity);
    EXPECT_NE(page.find("<h3>活动ID: &lt;i&gt;id&lt;/i&gt;</h3>"), std::string::npos);
    EXPECT_EQ(page.find("<script>x()"), std::string::npos);
    // The record as JSON (quotes escaped), enumerations as numbers, the config left out.
    EXPECT_NE(page.find("&quot;type&quot;:2,"), std::string::npos);
    // Diamond is written as 1, as SpecialEvent is written as 2 above, so the numeric values of
    // these enumerators are part of what a page reads.
    EXPECT_NE(page.find("&quot;rewards&quot;:[{&quot;id&quot;:&quot;r1&quot;,&quot;name&quot;:&quot;金币&quot;,&quot;type&quot;:1,"),
              std::string::npos);
    EXPECT_EQ(page.find("secret"), std::string::npos);
}

// A scene component that tells the pages about the player.
class SceneProvider : public engine::MonoBehaviour, public IPlayerInfoProvider {
public:
    std::string GetPlayerInfoJSON() override { return R"({"playerId":"scene"})"; }
};

// Not a component, so no search of the scene can find it; it has to be handed over with
// SetPlayerInfoProvider.
struct PlainProvider : IPlayerInfoProvider {
    std::string GetPlayerInfoJSON() override { return R"({"playerId":"plain"})"; }
};

TEST_F(PopupPool, PlayerInformationComesFromTheSceneOrTheDefault) {
    // Taken without the fixture's Manager(), which runs a frame: before the manager has started
    // there is no provider and the answer is an empty object.
    WebViewPopupManager* manager = WebViewPopupManager::Instance();
    EXPECT_EQ(manager->GetPlayerInfo(), "{}");
    Frames(1);
    // After the first frame the default provider answers with each field present, as an empty text
    // or 0.
    EXPECT_EQ(manager->GetPlayerInfo(),
              R"({"playerId":"","playerName":"","level":0,"coins":0,"diamonds":0,"vipLevel":0,"serverId":"",)"
              R"("platform":"","version":"","deviceId":"","loginTime":0})");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "未找到IPlayerInfoProvider实现，将使用默认玩家信息"), 1);

    engine::GameObject::Create("Player")->AddComponent<SceneProvider>();
    // Found once, it stays until asked to look again.
    manager->FindPlayerInfoProvider();
    // The default provider counts as found, so a plain search leaves it in place although the
    // scene now has one.
    EXPECT_NE(manager->GetPlayerInfo(), R"({"playerId":"scene"})");
    // The refresh gives up the current provider and searches again.
    manager->RefreshPlayerInfoProvider();
    EXPECT_EQ(manager->GetPlayerInfo(), R"({"playerId":"scene"})");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "找到玩家信息提供者: SceneProvider"), 1);

    manager->SetPlayerInfoProvider(nullptr);
    // A null provider is refused with an error, and the one in use stays.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "尝试设置空的玩家信息提供者"), 1);
    EXPECT_EQ(manager->GetPlayerInfo(), R"({"playerId":"scene"})");
    manager->SetPlayerInfoProvider(std::make_shared<PlainProvider>());
    // The log names a provider by its type, whether it was found or handed over.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "手动设置玩家信息提供者: PlainProvider"), 1);
    EXPECT_EQ(manager->GetPlayerInfo(), R"({"playerId":"plain"})");
}

TEST_F(PopupPool, PageTextsSplitIntoActionAndDataOrAreDropped) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> raised;
    };
    // The split is at the first colon, so "triggerEvent:a:b" has the data "a:b". Unlike the
    // bridge, the manager drops a text without a colon or with nothing in front of it.
    const std::vector<Case> cases = {
        {"getPlayerInfo:", {{"getPlayerInfo", ""}}},
        {"triggerEvent:a:b", {{"triggerEvent", "a:b"}}},
        {":x", {}},
        {"no colon", {}},
        {"", {}},
    };
    WebViewPopupManager* manager = Manager();
    std::vector<std::pair<std::string, std::string>> raised;
    manager->OnJSMessageReceived.AddListener(
        [&](const std::string& action, const std::string& data) { raised.emplace_back(action, data); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        raised.clear();
        manager->HandleJSMessage(c.text);
        EXPECT_EQ(raised, c.raised);
    }
    // A popup's page reaches the same split.
    WebViewPopup* popup = manager->ShowCustomHTML("<p>x</p>");
    // The popup's own event hands on the raw text, while the manager's event carries the two
    // parts; a single post raises each of them once.
    std::vector<std::string> popupTexts;
    popup->OnJSMessageReceived.AddListener([&](const std::string& text) { popupTexts.push_back(text); });
    raised.clear();
    ViewOf(popup).Post("triggerEvent:test_event");
    Frames(1);
    EXPECT_EQ(popupTexts, std::vector<std::string>{"triggerEvent:test_event"});
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, std::string>>{{"triggerEvent", "test_event"}}));
}

TEST_F(PopupPool, OneManagerLivesAcrossScenes) {
    WebViewPopupManager* manager = Manager();
    EXPECT_EQ(WebViewPopupManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject()->name, "WebViewPopupManager");
    // A second one destroys itself.
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<WebViewPopupManager>();
    // The reference turns false once the object is destroyed, which the plain pointer could not
    // show.
    const engine::Ref<engine::GameObject> held(second);
    Frames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(WebViewPopupManager::Instance(), manager);
    // Still the three views of the first manager's pool: the second one made no popups before it
    // went.
    EXPECT_EQ(views.views().size(), 3u);
}

}  // namespace
