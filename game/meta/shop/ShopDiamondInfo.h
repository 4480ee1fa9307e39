#pragma once
// A diamond pack of the shop.

#include <string>

#include "game/data/JsonRecord.h"

struct ShopDiamondInfo {
    std::string PlayId;
    // Hundredths of the currency unit.
    int Price = 0;
    // Diamonds credited, and the bonus of the first purchase of this pack.
    int Amount = 0;
    int FirstExtraAmount = 0;
};
SC_JSON_RECORD(ShopDiamondInfo, PlayId, Price, Amount, FirstExtraAmount)
