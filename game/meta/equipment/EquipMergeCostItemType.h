#pragma once

#include "game/data/JsonRecord.h"

// Which other items a merge may consume: pieces of the same equipment, or anything of the same part.
enum class EquipMergeCostItemType : int {
    SameEquip = 0,
    SamePart = 1,
};
SC_JSON_ENUM(EquipMergeCostItemType, SameEquip, SamePart)
