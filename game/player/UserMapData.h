#pragma once
// The server's map block of the player record: main-map progress and per-map bests. So far the members
// the battle reads; a reply that carries it replaces it whole.

#include <map>
#include <optional>

#include "game/data/JsonRecord.h"

struct UserMapData {
    int PassedBigMapIndex = 0;
    int OpenBigMapIndex = 0;
    int SelectedBigMapIndex = 0;
    // Map id -> best survival time, whole seconds.
    std::optional<std::map<int, int>> LevelAliveTimeDic;
};
SC_JSON_RECORD(UserMapData, PassedBigMapIndex, OpenBigMapIndex, SelectedBigMapIndex, LevelAliveTimeDic)
