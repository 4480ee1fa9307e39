#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

// The play-time window of the minor-protection rules.
struct MinorPlayTimeLimitInfo {
    // Times of day as written, "hours:minutes:seconds".
    std::string StartTime;
    std::string StopTime;
    // Extra playing days, each yyyyMMdd.
    std::optional<std::vector<int>> Holidays;
};
SC_JSON_RECORD(MinorPlayTimeLimitInfo, StartTime, StopTime, Holidays)
