#pragma once
// What the game calls of the platform's web view: initialise it with its event callbacks and options,
// place it by margins, show or hide it, load HTML text or an address, evaluate a script in the page.
// Events come on the main thread, on a later frame.

#include <functional>
#include <string>

namespace sdk::webview {

// The page's road to the game: a page calls this global function with a text, which arrives at
// onMessage. Pages have no other way to reach the game.
inline constexpr const char* kPagePostFunction = "webviewPost";

struct WebViewCallbacks {
    std::function<void(const std::string& message)> onMessage;  // the page posted a text to the game
    std::function<void(const std::string& error)> onError;
    std::function<void(const std::string& error)> onHttpError;
    std::function<void(const std::string& url)> onLoaded;
    std::function<void(const std::string& url)> onStarted;
};

struct WebViewOptions {
    bool transparent = false;
    bool zoom = true;
    std::string userAgent{};
    int radius = 0;
    int darkMode = 0;  // the platform's default
    // Where the platform offers the modern web view.
    bool modernWebView = true;
    int contentMode = 0;
    bool linkPreview = true;
    bool backForwardGestures = true;
    bool separated = false;
};

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool relative = false;
    friend bool operator==(const Margins&, const Margins&) = default;
};

class IWebView {
public:
    virtual ~IWebView() = default;
    virtual void Init(WebViewCallbacks callbacks, const WebViewOptions& options) = 0;
    virtual void SetMargins(const Margins& margins) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void LoadHTML(const std::string& html, const std::string& baseUrl) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void EvaluateJS(const std::string& script) = 0;
};

}  // namespace sdk::webview
