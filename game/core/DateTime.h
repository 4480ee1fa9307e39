#pragma once
// A calendar date and clock time in ticks of 100 ns from 0001-01-01 00:00, on the UTC or the local clock.
// Arithmetic is on the clock value, as the game's date code expects; local time follows the C library (TZ).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include <date/date.h>

#include "game/core/Saturating.h"

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;
    // 0001-01-01 00:00 and the last tick of 9999-12-31: every DateTime made here lies between them.
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3155378975999999999;

    DateTime() = default;
    DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(std::clamp(ticks, MinTicks, MaxTicks)), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    // Held within the range, as are ticks and far dates given to the constructors and the results of
    // the arithmetic below.
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    // An unspecified time counts as UTC here and as local in ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The start of the day, of the same kind.
    DateTime Date() const;
    DateTime AddMonths(int months) const;
    date::year_month_day YearMonthDay() const;
    date::weekday DayOfWeek() const;

    friend DateTime operator+(DateTime time, TimeSpan span) {
        return {SaturatingAdd(time.ticks_, span.count()), time.kind_};
    }
    friend DateTime operator-(DateTime time, TimeSpan span) {
        const std::int64_t back = span.count();
        return {back == std::numeric_limits<std::int64_t>::min() ? MaxTicks : SaturatingAdd(time.ticks_, -back),
                time.kind_};
    }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    date::sys_days Days() const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
