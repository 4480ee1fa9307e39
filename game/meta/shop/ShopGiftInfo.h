#pragma once
// A gift pack or prop pack of the shop tables (also the skin gifts of the activity tables).

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct ShopGiftInfo {
    // Factor of the struck-through list price.
    float OriginPriceFactor = 0;
    // Hundredths of the currency unit.
    int Price = 0;
    // Offered once the player's passed map index reaches it.
    int PassedMapIndexLimit = 0;
    std::string Desc;
    std::string PlayId;
    std::vector<RewardInfo> Rewards;
    // Offered while the bought count is below it.
    int BuyTimesLimit = 0;
    // The prop-pack tab it stands on.
    std::string Tab;
    std::string BannerPath;

    std::string RealDesc() const;
};
SC_JSON_RECORD(ShopGiftInfo, OriginPriceFactor, Price, PassedMapIndexLimit, Desc, PlayId, Rewards, BuyTimesLimit, Tab,
               BannerPath)
