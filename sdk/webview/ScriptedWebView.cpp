#include "sdk/webview/ScriptedWebView.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/base/Debug.h"
#include "sdk/common/ScriptJson.h"

namespace sdk::webview {

WebViewScript ReadWebViewScript(const nlohmann::json& module) {
    static const std::vector<ScriptCall> calls = {{"Load", {"loaded", "error", "http_error"}}};
    WebViewScript script;
    for (auto& [call, steps] : ReadModule(module, "webview", calls)) {
        for (const ScriptStep& step : steps) {
            PageStep page;
            page.outcome = step.outcome == "loaded" ? PageOutcome::Loaded
                           : step.outcome == "error" ? PageOutcome::Error
                                                     : PageOutcome::HttpError;
            page.error = step.Text("error");
            const nlohmann::json posts = step.Value("posts");
            if (!posts.is_null()) {
                if (!posts.is_array()) throw ScriptError(step.LineOf("posts"), "\"posts\" is a list of texts");
                for (const nlohmann::json& post : posts) {
                    // The reader turned each text of a list into an outcome step.
                    if (!post.is_object() || !post.contains("outcome")) {
                        throw ScriptError(step.LineOf("posts"), "\"posts\" is a list of texts");
                    }
                    page.posts.push_back(post["outcome"].get<std::string>());
                }
            }
            script.pages.push_back(std::move(page));
        }
    }
    return script;
}

ScriptedWebView::ScriptedWebView(WebViewScript script)
    : script_(std::make_shared<WebViewScript>(std::move(script))) {}

ScriptedWebView::ScriptedWebView(std::shared_ptr<WebViewScript> shared) : script_(std::move(shared)) {
    if (!script_) script_ = std::make_shared<WebViewScript>();
}

void ScriptedWebView::Init(WebViewCallbacks callbacks, const WebViewOptions& options) {
    calls_.Add("Init");
    callbacks_ = std::move(callbacks);
    options_ = options;
    initialised_ = true;
}

void ScriptedWebView::SetMargins(const Margins& margins) {
    calls_.Add("SetMargins", {std::to_string(margins.left), std::to_string(margins.top), std::to_string(margins.right),
                              std::to_string(margins.bottom)});
    margins_ = margins;
}

void ScriptedWebView::SetVisibility(bool visible) {
    calls_.Add("SetVisibility", {visible ? "true" : "false"});
    visible_ = visible;
}

void ScriptedWebView::LoadHTML(const std::string& html, const std::string& baseUrl) {
    calls_.Add("LoadHTML", {baseUrl});
    html_ = html;
    Play(baseUrl);
}

void ScriptedWebView::LoadURL(const std::string& url) {
    calls_.Add("LoadURL", {url});
    Play(url);
}

void ScriptedWebView::EvaluateJS(const std::string& script) { calls_.Add("EvaluateJS", {script}); }

void ScriptedWebView::Post(const std::string& text) {
    if (load_ == 0) return;
    const int load = load_;
    answers_.Later([this, load, text] {
        if (load == load_ && callbacks_.onMessage) callbacks_.onMessage(text);
    });
}

void ScriptedWebView::Play(const std::string& url) {
    if (!initialised_) {
        engine::Debug::LogError("web view: load before Init; nothing can report it");
        return;
    }
    PageStep page;
    if (!script_->pages.empty()) {
        page = std::move(script_->pages.front());
        script_->pages.pop_front();
    }
    const int load = ++load_;
    auto call = [this, load](const std::function<void(const std::string&)>& callback, std::string text) {
        if (load == load_ && callback) callback(text);
    };
    answers_.Later([this, call, url] { call(callbacks_.onStarted, url); });
    if (page.outcome == PageOutcome::Error) {
        answers_.Later([this, call, page] { call(callbacks_.onError, page.error.empty() ? "page failed" : page.error); }, 2);
        return;
    }
    if (page.outcome == PageOutcome::HttpError) {
        answers_.Later([this, call, page] { call(callbacks_.onHttpError, page.error.empty() ? "404" : page.error); }, 2);
        return;
    }
    answers_.Later([this, call, url] { call(callbacks_.onLoaded, url); }, 2);
    int frames = 3;
    for (const std::string& post : page.posts) {
        answers_.Later([this, call, post] { call(callbacks_.onMessage, post); }, frames++);
    }
}

}  // namespace sdk::webview
