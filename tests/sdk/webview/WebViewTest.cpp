/*
 * Checks the scripted web view, which plays a page's events one frame at a time instead of
 * rendering anything. The fixture turns each callback into a line of text in events, so a test
 * loads a page, steps some frames and compares the lines. The later tests let several views share
 * one script and post messages from a page on request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/webview/ScriptedWebView.h"
#include "sdk/webview/ScriptedWebViews.h"

namespace {

using namespace sdk::webview;

class WebView : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::vector<std::string> events;

    // The order of the notes must match the callback struct: message, error, http, loaded,
    // started. Each one prefixes its text, so "loaded" with a URL becomes "loaded <url>".
    WebViewCallbacks Callbacks() {
        auto note = [this](const char* what) { return [this, what](const std::string& text) { events.push_back(std::string(what) + " " + text); }; };
        return {note("message"), note("error"), note("http"), note("loaded"), note("started")};
    }
    void Frames(int n) { runtime.StepFrames(n, 0.02f); }
};

TEST_F(WebView, EachScriptedPagePlaysItsEvents) {
    struct Case {
        PageStep page;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {{}, {"started about:blank", "loaded about:blank"}},
        {{PageOutcome::Loaded, {"getPlayerInfo:", "close:"}},
         {"started about:blank", "loaded about:blank", "message getPlayerInfo:", "message close:"}},
        {{PageOutcome::Error, {}, "net::ERR_FAILED"}, {"started about:blank", "error net::ERR_FAILED"}},
        {{PageOutcome::HttpError}, {"started about:blank", "http 404"}},
    };
    for (const Case& c : cases) {
        // Labels a failure with the case's last event, which differs from case to case.
        SCOPED_TRACE(c.events.back());
        events.clear();
        ScriptedWebView view({{c.page}});
        view.Init(Callbacks(), {});
        view.LoadHTML("<html><head></head><body></body></html>", "about:blank");
        EXPECT_TRUE(events.empty());
        // The longest case has four events, one per frame, so six frames also leave room for an
        // unexpected extra one.
        Frames(6);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(WebView, ANewLoadSilencesTheOldPage) {
    ScriptedWebView view({{PageStep{PageOutcome::Loaded, {"a:1", "b:2", "c:3"}}}});
    view.Init(Callbacks(), {});
    view.LoadURL("https://example.invalid/notice");
    // Three frames play started, loaded and a:1. The new load then drops b:2 and c:3, and since
    // the script is used up, the second page plays the default pair.
    Frames(3);
    view.LoadURL("https://example.invalid/other");
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"started https://example.invalid/notice", "loaded https://example.invalid/notice",
                                                "message a:1", "started https://example.invalid/other",
                                                "loaded https://example.invalid/other"}));
}

TEST_F(WebView, PlacementIsKeptAndALoadBeforeInitIsReported) {
    ScriptedWebView view;
    // Without Init there are no callbacks to tell, so the early load shows up as one logged error.
    view.LoadURL("https://example.invalid");
    Frames(3);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "before Init"), 1);
    view.Init(Callbacks(), {});
    view.SetMargins({140, 660, 140, 660});
    view.SetVisibility(true);
    view.EvaluateJS("document.title");
    EXPECT_EQ(view.margins(), (Margins{140, 660, 140, 660}));
    EXPECT_TRUE(view.visible());
    EXPECT_EQ(view.calls().Last("EvaluateJS").args.at(0), "document.title");
}

}  // namespace

namespace {

using namespace sdk::webview;

// Reuses the fixture under a second suite name.
class WebViews : public WebView {};

// Pages are handed out at load time, not when a view is made: b loads first and takes the page
// that posts "first:", although a was made first.
TEST_F(WebViews, ViewsTakeTheirPagesFromOneScriptInLoadOrder) {
    ScriptedWebViews host({{PageStep{PageOutcome::Loaded, {"first:"}}, PageStep{PageOutcome::HttpError}}});
    auto a = host.Make(), b = host.Make();
    ASSERT_EQ(host.views().size(), 2u);
    b->Init(Callbacks(), {});
    a->Init(Callbacks(), {});
    b->LoadURL("https://example.invalid/b");
    // Takes the HttpError page from the script, but the next load replaces it before a frame runs,
    // so no "http" line is expected.
    a->LoadURL("https://example.invalid/a");
    // A later load plays the headless default once the script has run out.
    a->LoadURL("https://example.invalid/a2");
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"started https://example.invalid/b", "started https://example.invalid/a2",
                                                "loaded https://example.invalid/b", "loaded https://example.invalid/a2",
                                                "message first:"}));
    EXPECT_TRUE(host.script().pages.empty());
}

TEST_F(WebViews, APagePostsWhenAskedAndOnlyWhileItIsOnShow) {
    ScriptedWebView view;
    view.Init(Callbacks(), {});
    // No page is loaded yet, so this post has nowhere to come from and is lost.
    view.Post("close:");
    Frames(2);
    EXPECT_TRUE(events.empty());
    view.LoadHTML("<html></html>", "");
    // Lets the page finish its own events, which are then cleared so that only the posts remain.
    Frames(3);
    events.clear();
    view.Post("getPlayerInfo:");
    view.Post("close:");
    EXPECT_TRUE(events.empty());
    // Posts do not wait one frame each: both arrive on the next frame, in the order they were
    // made.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"message getPlayerInfo:", "message close:"}));
    // A post of the page that a new load replaced is lost.
    events.clear();
    view.Post("stale:");
    view.LoadURL("https://example.invalid/");
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"started https://example.invalid/", "loaded https://example.invalid/"}));
}

}  // namespace
