#pragma once

#include "game/data/JsonRecord.h"

// What limits a player item's life; the reward cells derive its expiry from it.
enum class UserPropLimitType : int {
    None = 0,
    SMonthCard = 1,
    Activity = 2,
    VIP = 3,
    MonthCard = 4,
    MaxUserLevel = 5,
    SVIP = 6,
    Expired = 7,
};
SC_JSON_ENUM(UserPropLimitType, None, SMonthCard, Activity, VIP, MonthCard, MaxUserLevel, SVIP, Expired)
