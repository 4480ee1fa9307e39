#pragma once
// One completed purchase of the shop block; amounts in hundredths of the currency unit.

#include <string>

#include "game/data/JsonRecord.h"

struct UserPurchaseRecord {
    std::string productId;
    int amount = 0;
    std::string currency;
    std::string purchaseTime;
};
SC_JSON_RECORD(UserPurchaseRecord, productId, amount, currency, purchaseTime)
