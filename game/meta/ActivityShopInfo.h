/*
 * Describes one activity shop row: its id, its PlayId, the rewards it lists and a daily purchase
 * flag.
 */
#pragma once

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct ActivityShopInfo {
    int Id = 0;
    std::string PlayId;
    std::vector<RewardInfo> Reward;
    // Its purchases count again each day.
    bool IsDailyBuyFresh = false;
};
SC_JSON_RECORD(ActivityShopInfo, Id, PlayId, Reward, IsDailyBuyFresh)
