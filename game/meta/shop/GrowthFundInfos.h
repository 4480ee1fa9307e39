/*
 * JSON record pairing one level with its rewards; the list may be empty.
 */
#pragma once

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct GrowthFundInfos {
    int Level = 0;
    std::vector<RewardInfo> GradeRewards;
};
SC_JSON_RECORD(GrowthFundInfos, Level, GradeRewards)
