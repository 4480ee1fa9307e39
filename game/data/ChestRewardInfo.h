#pragma once
// One line of a shop chest's details: a quality band (or its top grade), its chance and the equipment
// it may give.

#include <vector>

#include "game/data/RewardInfo.h"

struct ChestRewardInfo {
    bool IsS = false;
    int Quality = 0;
    float Rate = 0;
    std::vector<RewardInfo> RewardInfos;
};
