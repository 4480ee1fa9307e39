#pragma once

#include <optional>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// A reward granted at a time threshold.
struct TimeReward {
    int Time = 0;
    std::optional<RewardInfo> Reward;
};
SC_JSON_RECORD(TimeReward, Time, Reward)
