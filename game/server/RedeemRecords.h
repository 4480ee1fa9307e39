#pragma once
// The records of the redeem-code and month-card requests.

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"

struct RedeemCodeRequest {
    std::string Code;
};
SC_JSON_RECORD(RedeemCodeRequest, Code)

struct RedeemCodeResponse {
    bool IsSuccess = false;
    std::string Message;
    std::optional<std::vector<RewardInfo>> Rewards;
};
SC_JSON_RECORD(RedeemCodeResponse, IsSuccess, Message, Rewards)

// The payload of the "UpgradeToSVIP" handler: the upgrade product and its index in the card's list.
struct MonthCardRequest {
    std::string PaymentChannel;
    std::string PlayId;
    int Days = 0;
};
SC_JSON_RECORD(MonthCardRequest, PaymentChannel, PlayId, Days)

struct MonthCardResponse {
    bool IsSuccess = false;
    std::string PlayId;
    int Days = 0;
    int Price = 0;
};
SC_JSON_RECORD(MonthCardResponse, IsSuccess, PlayId, Days, Price)
