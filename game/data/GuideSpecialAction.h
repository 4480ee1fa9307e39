/*
 * Names the extra action a GuideStaticData step can carry, None by default.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class GuideSpecialAction : int {
    None = 0,
    OpenRate = 1,
    OpenAddUpMonthCardAutoOpen = 2,
};
SC_JSON_ENUM(GuideSpecialAction, None, OpenRate, OpenAddUpMonthCardAutoOpen)
