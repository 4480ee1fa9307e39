#pragma once

#include "game/data/JsonRecord.h"

enum class ToolAttackMode : int {
    Area = 0,     // every unit in reach is hit
    Closest = 1,  // only the nearest
};
SC_JSON_ENUM(ToolAttackMode, Area, Closest)
