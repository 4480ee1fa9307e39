/*
 * Describes one row of defense resources, with its rewards, interval and maximum count, and
 * converts the interval to seconds.
 */
#pragma once

#include <vector>

#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/data/JsonRecord.h"

// One defense resource row.
struct DefenseResInfo {
    int Id = 0;
    std::vector<SurvivalRewardInfo> Reward;
    // Milliseconds.
    int Interval = 0;
    int MaxCount = 0;

    // The stored value stays in whole milliseconds: 1500 gives about 1.5.
    float IntervalSec() const { return static_cast<float>(Interval) * 0.001f; }
};
SC_JSON_RECORD(DefenseResInfo, Id, Reward, Interval, MaxCount)
