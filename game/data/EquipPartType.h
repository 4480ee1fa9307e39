/*
 * Numbers the six equipment slots from 0 to 5 and registers them for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class EquipPartType : int {
    Weapon = 0,
    Clothing = 1,
    Necklace = 2,
    Belt = 3,
    Gloves = 4,
    Shoes = 5,
};
SC_JSON_ENUM(EquipPartType, Weapon, Clothing, Necklace, Belt, Gloves, Shoes)
