#pragma once

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// The world boss's reward for a number of fights in the week.
struct WorldBossWeeklyRewardInfo {
    // Fights needed this week.
    int Times = 0;
    std::optional<std::vector<RewardInfo>> GradeRewards;
};
SC_JSON_RECORD(WorldBossWeeklyRewardInfo, Times, GradeRewards)
