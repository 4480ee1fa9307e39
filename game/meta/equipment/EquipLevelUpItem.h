/*
 * Ties an equipment part to the material that raises its level; the display texts are translated
 * when asked for, not stored.
 */
#pragma once

#include <string>

#include "game/data/EquipPartType.h"
#include "game/data/JsonRecord.h"

// The level-up material of one part type.
struct EquipLevelUpItem {
    int Id = 0;
    ::EquipPartType EquipPartType = ::EquipPartType::Weapon;
    std::string Name;
    std::string Desc;
    std::string Icon;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(EquipLevelUpItem, Id, EquipPartType, Name, Desc, Icon)
