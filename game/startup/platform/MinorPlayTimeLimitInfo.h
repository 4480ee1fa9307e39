#pragma once
// The window of the day in which a minor may play, and the holidays that are playing days besides
// Friday to Sunday. Times of day are "hh:mm:ss" texts; holidays are yyyyMMdd numbers.

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct MinorPlayTimeLimitInfo {
    std::string StartTime;
    std::string StopTime;
    std::vector<int> Holidays;
};
SC_JSON_RECORD(MinorPlayTimeLimitInfo, StartTime, StopTime, Holidays)
