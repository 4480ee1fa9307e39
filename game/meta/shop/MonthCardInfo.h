#pragma once
// A month card row: what its purchase and each of its days grant.

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

enum class MonthCardType : int { Lower = 0, Senior = 1 };
SC_JSON_ENUM(MonthCardType, Lower, Senior)

struct MonthCardInfo {
    ::MonthCardType MonthCardType = ::MonthCardType::Lower;
    std::vector<RewardInfo> BuyReward;
    std::vector<RewardInfo> DailyReward;
};
SC_JSON_RECORD(MonthCardInfo, MonthCardType, BuyReward, DailyReward)
