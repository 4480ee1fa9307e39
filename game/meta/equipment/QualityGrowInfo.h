#pragma once

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipGrowFactorType.h"

// The growth of one part at one quality.
struct QualityGrowInfo {
    float BaseValue = 0;
    // Added per level above 1.
    float GrowValue = 0;
    // The level cap at that quality.
    int MaxLevel = 0;

    // Base, half as much again for S grade, plus the growth of the levels above 1; 0 for a type that
    // is not a stat.
    float GetEquipProperty(EquipGrowFactorType type, int level, bool isS) const {
        switch (type) {
            case EquipGrowFactorType::Hp:
            case EquipGrowFactorType::Attack:
            case EquipGrowFactorType::DamageReduction:
            case EquipGrowFactorType::DamageReductionAbs:
                return BaseValue + (isS ? BaseValue * 0.5f : 0.0f) + GrowValue * static_cast<float>(level - 1);
        }
        return 0;
    }
};
SC_JSON_RECORD(QualityGrowInfo, BaseValue, GrowValue, MaxLevel)
