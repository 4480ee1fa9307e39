#pragma once

#include <string>

#include "game/data/EquipPartType.h"
#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"

// A merge material: stands in for an equipment piece of one quality and part type.
struct MergeMaterialInfo {
    int Id = 0;
    EquipQuality Quality = EquipQuality::White;
    ::EquipPartType EquipPartType = ::EquipPartType::Weapon;
    std::string Name;
    std::string Desc;
    std::string Icon;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(MergeMaterialInfo, Id, Quality, EquipPartType, Name, Desc, Icon)
