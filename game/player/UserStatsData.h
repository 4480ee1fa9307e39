#pragma once
// The server's statistics block: talents, the account level, the energy countdown, head icons.

#include <optional>
#include <vector>

#include <string>

#include "game/data/JsonRecord.h"

struct UserStatsData {
    int Index = 0;
    int SpecialIndex = 0;
    int UserLevel = 0;
    int UserLevelSurplusExp = 0;
    int HasNewLevelToShowCount = 0;
    std::string lastOfflineTime;
    float RunningTimer = 0;
    std::optional<std::vector<int>> OwnedHeadIds;
    bool UsingQuicklyBattle = false;
};
SC_JSON_RECORD(UserStatsData, Index, SpecialIndex, UserLevel, UserLevelSurplusExp, HasNewLevelToShowCount,
               lastOfflineTime, RunningTimer, OwnedHeadIds, UsingQuicklyBattle)
