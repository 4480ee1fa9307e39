/*
 * Numbers fifteen quality grades from 0 to 14, each numbered step such as Purple1 following its
 * base colour, and registers them for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class EquipQuality : int {
    White = 0,
    Green = 1,
    Blue = 2,
    Purple = 3,
    Purple1 = 4,
    Purple2 = 5,
    Orange = 6,
    Orange1 = 7,
    Orange2 = 8,
    Orange3 = 9,
    Red = 10,
    Red1 = 11,
    Red2 = 12,
    Red3 = 13,
    Red4 = 14,
};
SC_JSON_ENUM(EquipQuality, White, Green, Blue, Purple, Purple1, Purple2, Orange, Orange1, Orange2, Orange3, Red, Red1,
             Red2, Red3, Red4)
