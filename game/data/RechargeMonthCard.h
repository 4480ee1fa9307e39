/*
 * Holds the month card state as ten plain fields, zero or false until filled in, and registers
 * them for JSON.
 */
#pragma once

#include <cstdint>

#include "game/data/JsonRecord.h"

// The player's recharge month card; times are Unix milliseconds.
struct RechargeMonthCard {
    std::int64_t MonthCardRechargeBeginTime = 0;
    bool MonthCardRechargeActivie = false;
    std::int64_t MonthCardRechargeLastTime = 0;
    bool IsGetMonthCardRechargeReward = false;
    int MonthCardRechargeAdCount = 0;
    std::int64_t MonthCardNowPeriodEndTime = 0;
    std::int64_t MonthCardNextPeriodStartTime = 0;
    bool HasSeenAdTicketRedDot = false;
    bool IsFristActive = false;
    bool IsSuperMonthCard = false;
};
// The list repeats the struct's member names exactly, odd spellings included; a renamed or added
// member has to be changed here too.
SC_JSON_RECORD(RechargeMonthCard, MonthCardRechargeBeginTime, MonthCardRechargeActivie, MonthCardRechargeLastTime,
               IsGetMonthCardRechargeReward, MonthCardRechargeAdCount, MonthCardNowPeriodEndTime,
               MonthCardNextPeriodStartTime, HasSeenAdTicketRedDot, IsFristActive, IsSuperMonthCard)
