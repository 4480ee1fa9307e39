#pragma once
// One line of a chest's details: a quality, its odds and the equipment it may give.

#include <vector>

#include "game/data/RewardInfo.h"

struct ChestRewardInfo {
    // The line of S equipment, when the chest holds any.
    bool IsS = false;
    int Quality = 0;
    float Rate = 0;
    std::vector<RewardInfo> RewardInfos;
};
