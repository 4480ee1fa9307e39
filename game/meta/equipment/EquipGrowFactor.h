#pragma once

#include <optional>
#include <vector>

#include "game/data/EquipPartType.h"
#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipGrowFactorType.h"
#include "game/meta/equipment/QualityGrowInfo.h"

// The stat one part grows, by quality (entry q for quality q).
struct EquipGrowFactor {
    EquipPartType Type = EquipPartType::Weapon;
    EquipGrowFactorType Property = EquipGrowFactorType::Hp;
    std::optional<std::vector<QualityGrowInfo>> QualityGrowInfos;
};
SC_JSON_RECORD(EquipGrowFactor, Type, Property, QualityGrowInfos)
