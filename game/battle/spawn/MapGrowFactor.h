#pragma once

#include <vector>

#include "game/data/JsonRecord.h"

// Enemy growth of one map category, by map level.
struct MapGrowFactor {
    std::vector<float> HP;
    std::vector<float> ATK;
};
SC_JSON_RECORD(MapGrowFactor, HP, ATK)
