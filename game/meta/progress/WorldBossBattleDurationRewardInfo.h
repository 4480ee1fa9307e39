#pragma once

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// A chest of one world-boss fight that lasted long enough.
struct WorldBossBattleDurationRewardInfo {
    // Seconds of fight needed.
    int Duration = 0;
    std::optional<std::vector<RewardInfo>> Rewards;
};
SC_JSON_RECORD(WorldBossBattleDurationRewardInfo, Duration, Rewards)
