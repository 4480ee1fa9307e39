#pragma once
// A month card row; its members come with the month card screens.

#include "game/data/JsonRecord.h"

struct MonthCardInfo {
    int Id = 0;
};
SC_JSON_RECORD(MonthCardInfo, Id)
