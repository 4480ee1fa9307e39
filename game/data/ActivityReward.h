/*
 * Describes one reward as carried in the rewards list of ActivityData, zero coins until filled in,
 * and lists its fields for JSON.
 */
#pragma once

#include <string>

#include "game/data/ActivityRewardType.h"
#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

struct ActivityReward {
    std::string id;
    std::string name;
    ActivityRewardType type = ActivityRewardType::Coin;
    int amount = 0;
    std::string icon;
    std::string description;
};
SC_JSON_RECORD(ActivityReward, id, name, type, amount, icon, description)

}  // namespace UI::WebViewPopup
