#pragma once
// The rewards of the accumulated month card by grade, and its products by day.

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

enum class MonthCardRechargeRewardType : int { VIP = 0, SVIP = 1 };
SC_JSON_ENUM(MonthCardRechargeRewardType, VIP, SVIP)

struct MonthCardRechargeRewardInfo {
    std::string Name;
    std::vector<RewardInfo> Rewards;
    MonthCardRechargeRewardType Type = MonthCardRechargeRewardType::VIP;
    std::vector<std::string> PlayIdDays;
};
SC_JSON_RECORD(MonthCardRechargeRewardInfo, Name, Rewards, Type, PlayIdDays)
