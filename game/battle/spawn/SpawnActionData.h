#pragma once
// One run of a spawn action, made when its event starts and handed back when the event finishes.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"

struct SpawnActionData {
    std::map<std::string, nlohmann::json> Results;
};
SC_JSON_RECORD(SpawnActionData, Results)
