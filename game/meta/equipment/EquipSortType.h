#pragma once

#include "game/data/JsonRecord.h"

// The order of the equipment list screen.
enum class EquipSortType : int {
    Quality = 0,
    EquipType = 1,
    Level = 2,
};
SC_JSON_ENUM(EquipSortType, Quality, EquipType, Level)
