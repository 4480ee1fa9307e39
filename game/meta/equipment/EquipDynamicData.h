#pragma once

#include "game/data/JsonRecord.h"

// One owned equipment piece.
struct EquipDynamicData {
    // The piece's own id.
    int Id = 0;
    // The equipment definition.
    int EquipId = 0;
    int Quality = 0;
    int Level = 0;
    bool IsEquiped = false;
    int EquipedSlot = 0;
};
SC_JSON_RECORD(EquipDynamicData, Id, EquipId, Quality, Level, IsEquiped, EquipedSlot)
