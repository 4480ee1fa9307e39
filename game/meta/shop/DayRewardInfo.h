#pragma once
// One day reward of an activity.

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct DayRewardInfo {
    int Day = 0;
    std::vector<RewardInfo> Rewards;
};
SC_JSON_RECORD(DayRewardInfo, Day, Rewards)
