#pragma once

#include "game/data/JsonRecord.h"

// The kinds of limited-time activity.
enum class ActivityType : int {
    SWeapon = 0,
    SRole = 1,
    CNewYear = 2,
    BiweeklySignin = 3,
};
SC_JSON_ENUM(ActivityType, SWeapon, SRole, CNewYear, BiweeklySignin)
