#pragma once
// A calendar date and clock time in ticks of 100 ns from 0001-01-01 00:00, on the UTC or the local clock.
// Arithmetic is on the clock value, as the game's date code expects; local time follows the C library (TZ).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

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

    // "yyyy-MM-ddTHH:mm:ss.fffffff" and the kind's zone: "Z" for UTC, the offset ("+08:00") for local
    // time, nothing for an unspecified time.
    std::string ToRoundTripString() const;
    // A date ("2026-03-01"), optionally with a time ("T" or a space, "HH:mm", seconds, up to seven
    // fraction digits) and a zone ("Z" or an offset); a time with a zone is turned into local time.
    // None for any other text.
    static std::optional<DateTime> TryParse(std::string_view text);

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

// The wire form of dates in payloads and replies: the round-trip text; a reply's text that does not
// parse reads as the minimum date.
void ScPayloadWrite(std::string& out, const DateTime& value);
void ScJsonReadValue(const nlohmann::json& j, DateTime& value);
void ScJsonWriteValue(nlohmann::json& j, const DateTime& value);
