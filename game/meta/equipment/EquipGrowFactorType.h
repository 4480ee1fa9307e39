#pragma once

#include "game/data/JsonRecord.h"

// The stat an equipment part grows with its level.
enum class EquipGrowFactorType : int {
    Hp = 0,
    Attack = 1,
    DamageReduction = 2,
    DamageReductionAbs = 3,
};
SC_JSON_ENUM(EquipGrowFactorType, Hp, Attack, DamageReduction, DamageReductionAbs)
