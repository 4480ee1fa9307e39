#include "sdk/webview/ScriptedWebView.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "sdk/common/ScriptJson.h"

namespace sdk::webview {

namespace {

// What a reader of the page sees, roughly: scripts, styles and tags dropped, a few entities read.
std::string VisibleText(const std::string& html) {
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        if (html[at] != '<') {
            text += html[at++];
            continue;
        }
        for (const char* block : {"script", "style"}) {
            if (html.compare(at + 1, std::char_traits<char>::length(block), block) == 0) {
                const std::size_t end = html.find(std::string("</") + block, at);
                at = end == std::string::npos ? html.size() : end;
                break;
            }
        }
        const std::size_t close = html.find('>', at);
        at = close == std::string::npos ? html.size() : close + 1;
        text += ' ';
    }
    for (const auto& [entity, character] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"},
                                            {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), character);
        }
    }
    std::string collapsed;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += space ? ' ' : c;
    }
    return collapsed;
}

}  // namespace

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
    Draw();
}

void ScriptedWebView::SetVisibility(bool visible) {
    calls_.Add("SetVisibility", {visible ? "true" : "false"});
    visible_ = visible;
    Draw();
}

void ScriptedWebView::LoadHTML(const std::string& html, const std::string& baseUrl) {
    calls_.Add("LoadHTML", {baseUrl});
    html_ = html;
    address_ = baseUrl.empty() ? "about:blank" : baseUrl;
    Draw();
    Play(baseUrl);
}

void ScriptedWebView::LoadURL(const std::string& url) {
    calls_.Add("LoadURL", {url});
    html_.clear();
    address_ = url;
    Draw();
    Play(url);
}

engine::GameObject* ScriptedWebView::panel() const {
    engine::GameObject* panel = engine::Runtime::Current() ? panel_.Get() : nullptr;
    return panel && panel->activeSelf() ? panel : nullptr;
}

void ScriptedWebView::Draw() {
    if (!engine::Runtime::Current()) return;
    engine::GameObject* panel = panel_.Get();
    if (!visible_) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (!panel) {
        panel = engine::ui::CreateUiObject("WebView");
        panel->AddComponent<engine::ui::Canvas>()->sortingOrder = 2000;  // a native view stands over the game
        panel->AddComponent<engine::ui::Image>()->color = engine::Color(0.96f, 0.96f, 0.98f, 1.0f);
        for (const char* name : {"Address", "Page"}) {
            engine::ui::Text* text = engine::ui::CreateWidget<engine::ui::Text>(name, panel->transform());
            text->color = engine::Color(0.1f, 0.1f, 0.15f, 1.0f);
            auto* rect = text->gameObject()->GetComponent<engine::ui::RectTransform>();
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
        }
        panel_ = panel;
    }
    panel->SetActive(true);
    const float width = static_cast<float>(engine::Screen::width() - margins_.left - margins_.right);
    const float height = static_cast<float>(engine::Screen::height() - margins_.top - margins_.bottom);
    panel->GetComponent<engine::ui::RectTransform>()->sizeDelta = {width, height};
    panel->transform()->SetLocalPosition({static_cast<float>(margins_.left) + width / 2,
                                          static_cast<float>(margins_.bottom) + height / 2, 0});
    std::vector<engine::ui::Text*> labels;
    panel->GetComponentsInChildren(labels);
    if (labels.size() < 2) return;
    // The address along the top, the page's text below it.
    labels[0]->text = address_;
    labels[0]->fontSize = 22;
    labels[0]->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta = {-32, -24};
    labels[1]->text = VisibleText(html_);
    labels[1]->fontSize = 30;
    auto* page = labels[1]->gameObject()->GetComponent<engine::ui::RectTransform>();
    page->sizeDelta = {-32, -90};
    page->SetAnchoredPosition({0, -33});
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
