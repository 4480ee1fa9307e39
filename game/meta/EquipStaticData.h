#pragma once

#include <string>

#include "game/data/EquipPartType.h"
#include "game/data/JsonRecord.h"

// One equipment kind of "Datas/Equips/EquipInfo". Ids above 1000; smaller ids name battle weapons.
struct EquipStaticData {
    int Id = 0;
    EquipPartType Type = EquipPartType::Weapon;
    std::string Name;
    std::string Desc;
    std::string IconPath;
    // The soul of the equipment's battle weapon; 0 when none.
    int BattleWeaponId = 0;
    // S-grade and ordinary equipment are rolled from separate lists.
    bool IsS = false;
};
SC_JSON_RECORD(EquipStaticData, Id, Type, Name, Desc, IconPath, BattleWeaponId, IsS)
