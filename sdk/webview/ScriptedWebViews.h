#pragma once
// Stand-in web views made one at a time (one a popup), all playing their pages from one script in the
// order they load, and kept so that a test can look at each or make its page post.

#include <memory>
#include <vector>

#include "sdk/webview/ScriptedWebView.h"

namespace sdk::webview {

class ScriptedWebViews {
public:
    explicit ScriptedWebViews(WebViewScript script = {});

    std::shared_ptr<ScriptedWebView> Make();

    WebViewScript& script() { return *script_; }
    // Every view made, oldest first.
    const std::vector<std::shared_ptr<ScriptedWebView>>& views() const { return views_; }

private:
    std::shared_ptr<WebViewScript> script_;
    std::vector<std::shared_ptr<ScriptedWebView>> views_;
};

}  // namespace sdk::webview
