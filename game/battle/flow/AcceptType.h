/*
 * How something is accepted, as fixed integers that SC_JSON_ENUM also lists.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class AcceptType : int {
    Default = 0,
    Daily = 1,
    OtherComplete = 2,
    Weekly = 3,
    RankReward = 4,
};
SC_JSON_ENUM(AcceptType, Default, Daily, OtherComplete, Weekly, RankReward)
