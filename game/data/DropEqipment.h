#pragma once

#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"

// A row of the boss-party drop table.
struct DropEqipment {
    ::EquipQuality EquipQuality = ::EquipQuality::White;
    float Probability = 0;
    // The prop dropped.
    int PropID = 0;
};
SC_JSON_RECORD(DropEqipment, EquipQuality, Probability, PropID)
