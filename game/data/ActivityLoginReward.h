#pragma once

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// A row of the activity reward tables: one day or step.
struct ActivityLoginReward {
    int ID = 0;
    int Count = 0;
    std::optional<std::vector<RewardInfo>> Reward;
};
SC_JSON_RECORD(ActivityLoginReward, ID, Count, Reward)
