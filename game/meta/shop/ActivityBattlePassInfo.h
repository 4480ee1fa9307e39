#pragma once
// One level of an activity's battle pass.

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct ActivityBattlePassInfo {
    int Level = 0;
    // Experience of this level.
    int exp = 0;
    std::vector<RewardInfo> GradeRewards;
};
SC_JSON_RECORD(ActivityBattlePassInfo, Level, exp, GradeRewards)
