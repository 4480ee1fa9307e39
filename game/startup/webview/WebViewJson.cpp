/*
 * Builds the player record as a JSON object in a fixed member order and turns ordered JSON values
 * into text.
 */
#include "game/startup/webview/WebViewJson.h"

#include <nlohmann/json.hpp>

namespace UI::WebViewPopup {

nlohmann::ordered_json PlayerInfoJson(const PlayerInfo& info) {
    return {{"playerId", info.playerId}, {"playerName", info.playerName}, {"level", info.level},
            {"coins", info.coins},       {"diamonds", info.diamonds},     {"vipLevel", info.vipLevel},
            {"serverId", info.serverId}, {"platform", info.platform},     {"version", info.version},
            {"deviceId", info.deviceId}, {"loginTime", info.loginTime}};
}

std::string JsonText(const nlohmann::ordered_json& value) {
    // An indent of -1 keeps everything on one line, and false leaves non-ASCII letters unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace UI::WebViewPopup
