#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/data/EquipPartType.h"
#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipBuffDataInfo.h"

// One equipment kind of "Datas/Equips/EquipInfo". Ids above 1000; smaller ids name battle weapons.
struct EquipStaticData {
    int Id = 0;
    EquipPartType Type = EquipPartType::Weapon;
    std::string Name;
    std::string Desc;
    std::string IconPath;
    // Lowest quality an entry applies from -> its buffs; the greatest key not above a piece's quality is
    // the one in force.
    std::optional<std::map<int, EquipBuffDataInfo>> QualityBuffId;
    // The soul of the equipment's battle weapon; 0 when none.
    int BattleWeaponId = 0;
    // S-grade and ordinary equipment are rolled from separate lists.
    bool IsS = false;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(EquipStaticData, Id, Type, Name, Desc, IconPath, QualityBuffId, BattleWeaponId, IsS)
