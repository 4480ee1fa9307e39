#pragma once

#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/progress/WorldBossRankingRewardInfo.h"

// The ranking part of the world boss's rewards alone.
struct WorldBossRankingRewards {
    std::optional<std::vector<WorldBossRankingRewardInfo>> FixedRankingRewards;
    std::optional<std::vector<WorldBossRankingRewardInfo>> PercentRankingRewards;
};
SC_JSON_RECORD(WorldBossRankingRewards, FixedRankingRewards, PercentRankingRewards)
