#pragma once

#include "game/data/JsonRecord.h"

// The compact public form of an equipped piece.
struct EquipData {
    // The equipment id.
    int Id = 0;
    int Quality = 0;
    int Level = 0;
};
SC_JSON_RECORD(EquipData, Id, Quality, Level)
