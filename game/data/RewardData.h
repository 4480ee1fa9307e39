#pragma once

#include <string>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// A web page reports a reward.
struct RewardData {
    std::string rewardId;
    std::string rewardType;
    int rewardAmount = 0;
    std::string rewardName;
    std::string rewardIcon;
};
SC_JSON_RECORD(RewardData, rewardId, rewardType, rewardAmount, rewardName, rewardIcon)

}  // namespace UI::WebViewPopup
