#pragma once
// The web view of this machine: nothing is fetched; each load plays a scripted page that starts,
// finishes (or fails) and may then post texts to the game, one a frame, such as "close:" from a page
// that closes itself. With no script it is the headless default: every load starts and finishes and
// the page posts nothing. While shown in a running engine it stands where its margins put it, over
// the game, as a plain panel with the page's address and its text (no markup is rendered).

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"
#include "sdk/webview/IWebView.h"

namespace sdk::webview {

enum class PageOutcome { Loaded, Error, HttpError };

struct PageStep {
    PageOutcome outcome = PageOutcome::Loaded;
    std::vector<std::string> posts{};  // texts the page posts once loaded
    std::string error{};
};

struct WebViewScript {
    std::deque<PageStep> pages;
};

// The "webview" object of an SDK script: {"Load": ["loaded" | "error" | "http_error" |
// {"outcome": "loaded", "posts": ["getPlayerInfo:", "close:"]}]}. Throws sdk::ScriptError.
WebViewScript ReadWebViewScript(const nlohmann::json& module);

class ScriptedWebView : public IWebView {
public:
    explicit ScriptedWebView(WebViewScript script = {});
    // Several views that take their pages, in load order, from one script.
    explicit ScriptedWebView(std::shared_ptr<WebViewScript> shared);

    void Init(WebViewCallbacks callbacks, const WebViewOptions& options) override;
    void SetMargins(const Margins& margins) override;
    void SetVisibility(bool visible) override;
    void LoadHTML(const std::string& html, const std::string& baseUrl) override;
    void LoadURL(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;

    // The page on show posts a text to the game, on the next frame (a click in the page). Nothing
    // is posted when no page was loaded.
    void Post(const std::string& text);

    WebViewScript& script() { return *script_; }
    const CallLog& calls() const { return calls_; }
    bool initialised() const { return initialised_; }
    bool visible() const { return visible_; }
    const Margins& margins() const { return margins_; }
    const WebViewOptions& options() const { return options_; }
    // The HTML of the last LoadHTML, as given.
    const std::string& html() const { return html_; }
    // The panel that stands for the page while it is shown; nullptr when hidden or without an engine.
    engine::GameObject* panel() const;

private:
    void Play(const std::string& url);
    void Draw();

    std::shared_ptr<WebViewScript> script_;
    CallLog calls_;
    WebViewCallbacks callbacks_;
    WebViewOptions options_;
    bool initialised_ = false;
    bool visible_ = false;
    Margins margins_;
    std::string html_;
    std::string address_;
    engine::Ref<engine::GameObject> panel_;
    int load_ = 0;  // a new load ends what the page of the last one still had to say
    Answers answers_;
};

}  // namespace sdk::webview
