#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/progress/WorldBossBattleDurationRewardInfo.h"
#include "game/meta/progress/WorldBossRankingRewardInfo.h"
#include "game/meta/progress/WorldBossWeeklyRewardInfo.h"

// The world boss's reward definition, sent with the login and resume replies.
struct WorldBossRewards {
    std::string Version;
    bool IsWeeklyDouble = false;
    bool WeeklyExtraRewardAvailable = false;
    std::optional<std::vector<WorldBossRankingRewardInfo>> FixedRankingRewards;
    // By place given as a percentage of the field.
    std::optional<std::vector<WorldBossRankingRewardInfo>> PercentRankingRewards;
    std::optional<std::vector<WorldBossWeeklyRewardInfo>> WeeklyRewards;
    std::optional<std::vector<WorldBossBattleDurationRewardInfo>> BattleDurationRewards;
};
SC_JSON_RECORD(WorldBossRewards, Version, IsWeeklyDouble, WeeklyExtraRewardAvailable, FixedRankingRewards,
               PercentRankingRewards, WeeklyRewards, BattleDurationRewards)
