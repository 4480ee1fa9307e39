/*
 * JSON record tying a recharge amount to an icon path and a list of rewards.
 */
#pragma once

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct CumulativeRechargeDatas {
    std::string IconPath;
    int RechargeAmount = 0;
    std::vector<RewardInfo> Reward;
};
SC_JSON_RECORD(CumulativeRechargeDatas, IconPath, RechargeAmount, Reward)
