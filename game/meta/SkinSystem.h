#pragma once
// The costume system. So far the record of a worn slot, which profiles and rankings carry.

#include "game/data/JsonRecord.h"
#include "game/meta/PartType.h"

class SkinSystem {
public:
    // One costume slot of a role; a part id of 0 is none.
    struct PartSlotInfo {
        PartType Type = PartType::None;
        // The part worn for its properties.
        int StatsId = 0;
        // The part shown instead.
        int ShowId = 0;
    };
};
SC_JSON_RECORD(SkinSystem::PartSlotInfo, Type, StatsId, ShowId)
