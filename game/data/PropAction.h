/*
 * Lists the pick-up actions and registers their names for JSON; PropInfo holds one per prop and
 * fixes a result at the drop only for EXP.
 */
#pragma once

#include "game/data/JsonRecord.h"

// What picking up a battle prop does.
enum class PropAction : int {
    // Negative, apart from the other actions, which count up from 0.
    All = -1,
    EXP = 0,
    Coin = 1,
    Luck = 2,
    Magnet = 3,
    Freeze = 4,
    Damage = 5,
    CoinPower = 6,
    HP = 7,
    Chest = 8,
    Carrier = 9,
    Equip = 10,
    Material = 11,
    RandomEquip = 12,
    RandomMaterial = 13,
    Buff = 14,
    Portal = 15,
    Blocks = 16,
    LevelUp = 17,
    Confuse = 18,
};
SC_JSON_ENUM(PropAction, All, EXP, Coin, Luck, Magnet, Freeze, Damage, CoinPower, HP, Chest, Carrier, Equip, Material,
             RandomEquip, RandomMaterial, Buff, Portal, Blocks, LevelUp, Confuse)
