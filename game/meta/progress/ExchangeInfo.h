#pragma once

#include <string>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

// One exchange row: what one exchange gives, its price and how many times it can be made. The
// expedition shop pays in expedition coins, the event exchanges in the item CostPropId.
struct ExchangeInfo {
    int Id = 0;
    // A text key; RealDesc is its translation.
    std::string Desc;
    RewardInfo Reward;
    int Cost = 0;
    int Total = 0;
    int CostPropId = 0;

    std::string RealDesc() const;
};
SC_JSON_RECORD(ExchangeInfo, Id, Desc, Reward, Cost, Total, CostPropId)
