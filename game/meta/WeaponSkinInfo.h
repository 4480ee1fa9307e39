#pragma once
// A weapon skin: the equipment it dresses and the display pose it brings (below 1: the weapon's own).

#include "game/data/JsonRecord.h"

struct WeaponSkinInfo {
    int Id = 0;
    int EquipId = 0;
    int PoseId = 0;
};
SC_JSON_RECORD(WeaponSkinInfo, Id, EquipId, PoseId)
