#pragma once
// One offer of an activity shop or gift table.

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct ActivityShopInfo {
    int Id = 0;
    // Product identifier of a paid offer.
    std::string PlayId;
    int Duration = 0;
    // Claims by rewarded video.
    int ADTimes = 0;
    int Price = 0;
    // Purchase limit, reset daily with IsDailyBuyFresh.
    int BuyCount = 0;
    int DiamondBuy = 0;
    bool IsDiamondBuy = false;
    bool IsDailyBuyFresh = false;
    std::string Des;
    std::vector<RewardInfo> Reward;

    std::string RealDesc() const;
};
SC_JSON_RECORD(ActivityShopInfo, Id, PlayId, Duration, ADTimes, Price, BuyCount, DiamondBuy, IsDiamondBuy,
               IsDailyBuyFresh, Des, Reward)
