#pragma once
// A coin offer of the shop: claims a day free and by video, its diamond price and the offline minutes it gives.

#include "game/data/JsonRecord.h"

struct ShopCoinInfo {
    int FreeTimes = 0;
    int ADTimes = 0;
    int Diamond = 0;
    // Minutes of offline coin earnings.
    int OfflineCoin = 0;
};
SC_JSON_RECORD(ShopCoinInfo, FreeTimes, ADTimes, Diamond, OfflineCoin)
