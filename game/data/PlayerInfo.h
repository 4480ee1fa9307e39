#pragma once

#include <cstdint>
#include <string>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// What the game tells a web page about the player.
struct PlayerInfo {
    std::string playerId;
    std::string playerName;
    int level = 0;
    int coins = 0;
    int diamonds = 0;
    int vipLevel = 0;
    std::string serverId;
    std::string platform;
    std::string version;
    std::string deviceId;
    // Unix seconds.
    std::int64_t loginTime = 0;
};
SC_JSON_RECORD(PlayerInfo, playerId, playerName, level, coins, diamonds, vipLevel, serverId, platform, version,
               deviceId, loginTime)

}  // namespace UI::WebViewPopup
