#pragma once
// One equipment drop rolled by the equipment system: the kind and the quality it came in.

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipStaticData.h"

struct RoleEquipInfo {
    int Quality = 0;
    EquipStaticData Info;
};
SC_JSON_RECORD(RoleEquipInfo, Quality, Info)
