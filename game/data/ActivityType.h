/*
 * Gives the kinds of activity fixed numbers and lists them for JSON; a new ActivityData starts as
 * LoginReward.
 */
#pragma once

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

enum class ActivityType : int {
    LoginReward = 0,
    DailyTask = 1,
    SpecialEvent = 2,
    Recharge = 3,
    Consume = 4,
    Custom = 5,
};
SC_JSON_ENUM(ActivityType, LoginReward, DailyTask, SpecialEvent, Recharge, Consume, Custom)

}  // namespace UI::WebViewPopup
