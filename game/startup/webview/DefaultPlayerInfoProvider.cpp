/*
 * Turns a default-built PlayerInfo into JSON text, so pages get the usual record shape.
 */
#include "game/startup/webview/DefaultPlayerInfoProvider.h"

#include <nlohmann/json.hpp>

#include "game/startup/webview/WebViewJson.h"

namespace UI::WebViewPopup {

std::string DefaultPlayerInfoProvider::GetPlayerInfoJSON() { return JsonText(PlayerInfoJson(PlayerInfo{})); }

}  // namespace UI::WebViewPopup
