#pragma once
// One defense building row. So far its identity and level; prices and upgrades come with the buildings.

#include "game/data/JsonRecord.h"

struct DefenseBuildingInfo {
    int Id = 0;
    int Level = 0;
};
SC_JSON_RECORD(DefenseBuildingInfo, Id, Level)
