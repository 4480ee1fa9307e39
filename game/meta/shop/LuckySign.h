/*
 * Plain JSON record pairing a day with a count, both defaulting to zero.
 */
#pragma once

#include "game/data/JsonRecord.h"

struct LuckySign {
    int Day = 0;
    int Count = 0;
};
SC_JSON_RECORD(LuckySign, Day, Count)
