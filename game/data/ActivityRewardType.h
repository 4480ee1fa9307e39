#pragma once

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// What an activity reward of a web page grants.
enum class ActivityRewardType : int {
    Coin = 0,
    Diamond = 1,
    Item = 2,
    Currency = 3,
    Custom = 4,
};
SC_JSON_ENUM(ActivityRewardType, Coin, Diamond, Item, Currency, Custom)

}  // namespace UI::WebViewPopup
