#pragma once
// The role, weapon and equipment chosen for a defense battle; they feed the defense influence records.

#include <map>

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipDynamicData.h"

struct PlayerRoleData {
    int roleId = 0;
    int roleStar = 0;
    int roleLevel = 0;
    int weaponId = 0;
    // Equipment id -> the piece.
    std::map<int, EquipDynamicData> roleEequipedEquipDic;
};
SC_JSON_RECORD(PlayerRoleData, roleId, roleStar, roleLevel, weaponId, roleEequipedEquipDic)
