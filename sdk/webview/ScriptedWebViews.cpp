/*
 * Builds web views that co-own a single script with their maker.
 */
#include "sdk/webview/ScriptedWebViews.h"

#include <utility>

namespace sdk::webview {

ScriptedWebViews::ScriptedWebViews(WebViewScript script)
    : script_(std::make_shared<WebViewScript>(std::move(script))) {}

std::shared_ptr<ScriptedWebView> ScriptedWebViews::Make() {
    // The list's own reference keeps a view alive after the caller drops its pointer.
    views_.push_back(std::make_shared<ScriptedWebView>(script_));
    return views_.back();
}

}  // namespace sdk::webview
