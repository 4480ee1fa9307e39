#pragma once
// The server's answer to a map start or a sweep: the battle id every report of the battle carries
// back, or the reason of a refusal.

#include <optional>
#include <string>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/JsonRecord.h"

struct MapStartResponse {
    bool IsSuccess = false;
    std::string BattleId;
    // Shown through the translation lookup when the start is refused.
    std::string Message;
    int BigMapId = 0;
    // A map the server chose; used in place of the caller's own when present.
    std::optional<BigMapInfo> MapInfo;
    // A sweep's results.
    std::string Payload;
};
SC_JSON_RECORD(MapStartResponse, IsSuccess, BattleId, Message, BigMapId, MapInfo, Payload)
