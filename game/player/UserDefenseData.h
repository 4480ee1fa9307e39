/*
 * Holds the defense mode's progress as plain data and works out from two of its fields whether the
 * daily reward can be taken now.
 */
#pragma once
// The defense mode's part of the activity block; times are Unix milliseconds.

#include <cstdint>
#include <map>
#include <optional>

#include "game/data/JsonRecord.h"

enum class DefenseWaveRewardState : int { Goto = 0, Unfinished = 1, WaitGet = 2, Got = 3 };
SC_JSON_ENUM(DefenseWaveRewardState, Goto, Unfinished, WaitGet, Got)

struct UserDefenseData {
    int MapId = 0;
    int RemainTimes = 0;
    std::int64_t ResetTime = 0;
    std::int64_t WeeklyResetTime = 0;
    std::int64_t DailyRewardClaimTime = 0;
    bool DailyRewardAvailable = false;
    // No value and an empty map are different states, so test the optional before reading a wave.
    std::optional<std::map<int, DefenseWaveRewardState>> WaveRewardStates;
    int BestRecordScore = 0;
    int BestRecordSeconds = 0;

    bool IsDailyRewardClaimed() const { return DailyRewardClaimTime > 0; }
    // The flag alone does not decide: with DailyRewardAvailable true, a claim time of 0 gives true
    // and one of 1700000000000 gives false.
    bool IsDailyRewardAvailable() const { return DailyRewardAvailable && !IsDailyRewardClaimed(); }
};
SC_JSON_RECORD(UserDefenseData, MapId, RemainTimes, ResetTime, WeeklyResetTime, DailyRewardClaimTime,
               DailyRewardAvailable, WaveRewardStates, BestRecordScore, BestRecordSeconds)
