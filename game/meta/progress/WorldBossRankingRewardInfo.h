#pragma once

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// One tier of the world boss's ranking rewards: a place, or a percentage bound of the field.
struct WorldBossRankingRewardInfo {
    int Ranking = 0;
    std::optional<std::vector<RewardInfo>> Rewards;
};
SC_JSON_RECORD(WorldBossRankingRewardInfo, Ranking, Rewards)
