/*
 * Both look-ups scan the templates in list order and compare exactly. The pointer returned leads
 * into the templates vector, so it must not be kept across a change to that vector or beyond the
 * config's life.
 */
#include "game/startup/webview/PopupManagerConfig.h"

#include <algorithm>

namespace UI::WebViewPopup {

const PopupTemplate* PopupManagerConfig::GetTemplate(const std::string& templateName) const {
    auto found = std::find_if(templates.begin(), templates.end(),
                              [&](const PopupTemplate& entry) { return entry.templateName == templateName; });
    return found == templates.end() ? nullptr : &*found;
}

const PopupTemplate* PopupManagerConfig::GetTemplate(PopupType type) const {
    auto found = std::find_if(templates.begin(), templates.end(), [&](const PopupTemplate& entry) { return entry.type == type; });
    return found == templates.end() ? nullptr : &*found;
}

}  // namespace UI::WebViewPopup
