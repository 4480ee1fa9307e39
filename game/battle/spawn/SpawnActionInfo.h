#pragma once
// One action of a scripted spawn event, as configured: its type, its id (counted when it starts) and
// named parameters, each as the JSON reader gave it.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/battle/spawn/SpawnActionType.h"
#include "game/data/JsonRecord.h"

struct SpawnActionInfo {
    int Id = 0;
    SpawnActionType Type = SpawnActionType::SpawnTip;
    std::map<std::string, nlohmann::json> Params;
};
SC_JSON_RECORD(SpawnActionInfo, Id, Type, Params)
