/*
 * Numbers three kinds of equipment from 0 and registers them for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class EquipType : int {
    Equip = 0,  // a passive item
    Weapon = 1,
    SuperWeapon = 2,
};
SC_JSON_ENUM(EquipType, Equip, Weapon, SuperWeapon)
