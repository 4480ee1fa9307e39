#pragma once
// The common reply of the game's remote procedures: the verdict, a request-specific payload text and
// the player-record blocks that replace the local ones. An absent block leaves the local one alone.

#include <optional>
#include <string>

#include "game/data/JsonRecord.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserCurrencies.h"
#include "game/player/UserMapData.h"

struct GameRpcResponse {
    bool IsSuccess = false;
    std::string Payload;
    std::optional<UserCurrencies> Currencies;
    std::optional<UserActivityData> Activity;
    std::optional<UserMapData> Maps;
};
SC_JSON_RECORD(GameRpcResponse, IsSuccess, Payload, Currencies, Activity, Maps)
