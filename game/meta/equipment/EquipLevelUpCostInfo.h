#pragma once

#include "game/data/JsonRecord.h"

// What one level step costs: coins and level-up materials.
struct EquipLevelUpCostInfo {
    int Coin = 0;
    int Material = 0;
};
SC_JSON_RECORD(EquipLevelUpCostInfo, Coin, Material)
