/*
 * Keeps a time as a count of 100-nanosecond ticks plus a kind: UTC, local or unspecified. Calendar
 * work subtracts UnixEpochTicks, splits the rest into whole days for the date library and a time
 * of day, and adds the epoch back. Conversions between UTC and local time take the zone's rules
 * from localtime_r, which knows whole seconds only, so the fraction is carried around it. The JSON
 * functions at the end rest on ToRoundTripString and TryParse.
 */
#include "game/core/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/platform/UtcClock.h"
#include "game/core/Saturating.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;

// Ticks of a day counted from 1970-01-01.
std::int64_t UnixDayTicks(date::sys_days day) {
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * kTicksPerDay + DateTime::UnixEpochTicks;
}

// Ticks held within the calendar's range (0001-01-01 to 9999-12-31): a far date, or arithmetic that
// would leave the range, stays at its end instead of overflowing.
std::int64_t Held(std::int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Rounds down where C++ division rounds toward zero, so times before 1970 keep a remainder of 0 or
// more. One tick before 1970, -1 / 10,000,000, gives second -1 and remainder 9,999,999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local zone's offset from UTC at that instant, in seconds (0 where the zone cannot tell).
std::int64_t LocalOffsetAt(std::int64_t unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

// The instant whose local clock reads `wallSeconds` (as seconds since 1970 on that clock). mktime would
// tell, but it reads the zone's settings again on every call, allocating each time. A wall time that
// happens twice as the clocks go back, or never as they go forward, is read with the offset in force
// before the change.
std::int64_t UtcSecondsOfWall(std::int64_t wallSeconds) {
    // Every zone's offset lies within -12 h and +14 h: the offsets at the window's ends are the only
    // ones this wall time can have, unless the zone changes twice within a day.
    const std::int64_t before = LocalOffsetAt(wallSeconds - 14 * 3600);
    const std::int64_t after = LocalOffsetAt(wallSeconds + 12 * 3600);
    const std::int64_t withBefore = wallSeconds - before;
    const std::int64_t withAfter = wallSeconds - after;
    // A candidate counts only if the zone really has its offset at that instant. Take a zone going
    // from +2 to +1 at 01:00 UTC: 02:30 fits as 00:30 and as 01:30 UTC, and the earlier one wins.
    // Going from +1 to +2 at 01:00 UTC, 02:30 fits neither way, and the offset before the change
    // gives 01:30 UTC.
    const bool beforeFits = LocalOffsetAt(withBefore) == before;
    const bool afterFits = LocalOffsetAt(withAfter) == after;
    if (beforeFits && afterFits) return std::min(withBefore, withAfter);
    if (afterFits) return withAfter;
    return withBefore;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (year < 1) {
        ticks_ = MinTicks;
        return;
    }
    if (year > 9999) {
        ticks_ = MaxTicks;
        return;
    }
    // Month and day must form a real date, which TryParse checks beforehand. The clock parts may
    // run over: hour 25 lands at 01:00 on the next day.
    const date::sys_days days{date::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    // Each part is far below 2^63 ticks on its own; only the sum is held.
    const std::int64_t clock = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond +
                               static_cast<std::int64_t>(millisecond) * 10000;
    ticks_ = Held(SaturatingAdd(UnixDayTicks(days), clock));
}


DateTime DateTime::UtcNow() {
    // Floored to whole ticks, so the result is never later than the clock's reading.
    const auto now = std::chrono::floor<TimeSpan>(engine::UtcClock::Now().time_since_epoch());
    return {now.count() + UnixEpochTicks, DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    // Both steps saturate before Held clamps, so even the largest input ends at MaxTicks instead
    // of wrapping round. 1,500 ms become 15,000,000 ticks after the epoch.
    return {Held(SaturatingAdd(SaturatingMul(milliseconds, std::int64_t{10000}), UnixEpochTicks)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    // An Unspecified value is taken as UTC here, but as local time in ToUniversalTime, so the kind
    // decides which way a value shifts.
    if (kind_ == DateTimeKind::Local) return *this;
    const std::int64_t unixTicks = ticks_ - UnixEpochTicks;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixTicks, kTicksPerSecond));
    std::tm local{};
    localtime_r(&seconds, &local);
    const DateTime wall(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, 0, DateTimeKind::Local);
    // Puts back the ticks below one second, which the floor above keeps between 0 and 9,999,999
    // even before 1970.
    return {wall.ticks_ + (unixTicks - static_cast<std::int64_t>(seconds) * kTicksPerSecond), DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const std::int64_t wallTicks = ticks_ - UnixEpochTicks;
    const std::int64_t wallSeconds = FloorDiv(wallTicks, kTicksPerSecond);
    return {UtcSecondsOfWall(wallSeconds) * kTicksPerSecond + (wallTicks - wallSeconds * kTicksPerSecond) + UnixEpochTicks,
            DateTimeKind::Utc};
}

date::sys_days DateTime::Days() const {
    return date::sys_days{date::days{FloorDiv(ticks_ - UnixEpochTicks, kTicksPerDay)}};
}

DateTime DateTime::Date() const { return {UnixDayTicks(Days()), kind_}; }

DateTime DateTime::AddMonths(int months) const {
    // Adding months leaves the day number alone, so 31 January plus 1 is first 31 February; ok()
    // rejects that and the last day, 28 or 29, replaces it.
    date::year_month_day ymd = YearMonthDay() + date::months{months};
    // The day is kept, or the month's last day when the month is shorter.
    if (!ymd.ok()) ymd = ymd.year() / ymd.month() / date::last;
    if (ymd.year() < date::year{1}) return {MinTicks, kind_};
    if (ymd.year() > date::year{9999}) return {MaxTicks, kind_};
    // The difference to Date() is the time of day, which the new date keeps.
    return {Held(UnixDayTicks(date::sys_days(ymd)) + (ticks_ - Date().ticks_)), kind_};
}

date::year_month_day DateTime::YearMonthDay() const { return date::year_month_day(Days()); }

date::weekday DateTime::DayOfWeek() const { return date::weekday(Days()); }

std::string DateTime::ToRoundTripString() const {
    const std::int64_t unixTicks = ticks_ - UnixEpochTicks;
    const std::int64_t days = FloorDiv(unixTicks, kTicksPerDay);
    const std::int64_t inDay = unixTicks - days * kTicksPerDay;
    const date::year_month_day ymd{date::sys_days{date::days{days}}};
    const std::int64_t seconds = inDay / kTicksPerSecond;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07d", static_cast<int>(ymd.year()),
                               static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                               static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                               static_cast<int>(seconds % 60), static_cast<int>(inDay % kTicksPerSecond));
    std::string result(text, static_cast<std::size_t>(length));
    // An Unspecified value gets no suffix, and TryParse reads such text back as Unspecified.
    if (kind_ == DateTimeKind::Utc) {
        result += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = (ticks_ - ToUniversalTime().ticks_) / (60 * kTicksPerSecond);
        // The sign is split off first so that hours and minutes both print as positive: -210
        // minutes become -03:30.
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        length = std::snprintf(text, sizeof text, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                               static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
        result.append(text, static_cast<std::size_t>(length));
    }
    return result;
}

namespace {

// Reads exactly `width` digits.
bool Digits(std::string_view& text, int width, int& value) {
    // The text moves on only when all digits were read; on failure it stays where it was, though
    // `value` may have changed.
    if (text.size() < static_cast<std::size_t>(width)) return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(static_cast<std::size_t>(width));
    return true;
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 4, year) || !Take(text, '-') || !Digits(text, 2, month) || !Take(text, '-') ||
        !Digits(text, 2, day)) {
        return std::nullopt;
    }
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // Year 0000 is refused here, while the constructor would hold it at MinTicks.
    if (year < 1 || !ymd.ok()) return std::nullopt;
    std::int64_t fraction = 0;
    if (Take(text, 'T') || Take(text, ' ')) {
        if (!Digits(text, 2, hour) || !Take(text, ':') || !Digits(text, 2, minute)) return std::nullopt;
        if (Take(text, ':')) {
            if (!Digits(text, 2, second)) return std::nullopt;
            if (Take(text, '.')) {
                int digits = 0;
                while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                    // Seven digits make whole ticks; further ones are read but dropped, and
                    // shorter fractions are padded below. ".5" becomes 5,000,000 and ".12345678"
                    // becomes 1,234,567.
                    if (digits < 7) fraction = fraction * 10 + (text.front() - '0');
                    ++digits;
                    text.remove_prefix(1);
                }
                if (digits == 0) return std::nullopt;
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    DateTime wall(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified);
    // Less than one second is added to a clock of at most 23:59:59, so the sum cannot leave its
    // day or the calendar's range.
    wall.ticks_ += fraction;
    if (text.empty()) return wall;
    std::int64_t offsetMinutes = 0;
    if (!Take(text, 'Z')) {
        // The sign is noted before Take consumes it.
        const bool negative = !text.empty() && text.front() == '-';
        if (!Take(text, '+') && !Take(text, '-')) return std::nullopt;
        int offsetHours = 0, offsetMinute = 0;
        if (!Digits(text, 2, offsetHours)) return std::nullopt;
        // The offset's minutes may follow with or without a colon, or be absent: +05:30, +0530 and
        // +05 are all read.
        if (Take(text, ':') || (!text.empty() && text.front() != ' ')) {
            if (!Digits(text, 2, offsetMinute)) return std::nullopt;
        }
        if (offsetHours > 14 || offsetMinute > 59) return std::nullopt;
        offsetMinutes = (negative ? -1 : 1) * (offsetHours * 60 + offsetMinute);
    }
    if (!text.empty()) return std::nullopt;
    // The wall time runs ahead of UTC by the offset, hence the subtraction: 08:00+05:30 is 02:30
    // UTC. Text with a zone therefore comes back as Local, whatever offset it named.
    return DateTime(wall.ticks_ - offsetMinutes * 60 * kTicksPerSecond, DateTimeKind::Utc).ToLocalTime();
}

void ScPayloadWrite(std::string& out, const DateTime& value) {
    // The text holds only digits, letters and the signs - + : . so it needs no escaping.
    out += '"';
    out += value.ToRoundTripString();
    out += '"';
}

void ScJsonReadValue(const nlohmann::json& j, DateTime& value) {
    // A value that is not a string, or a string that does not parse, sets the default DateTime;
    // the old value is not kept.
    std::optional<DateTime> parsed;
    if (j.is_string()) parsed = DateTime::TryParse(j.get_ref<const std::string&>());
    value = parsed.value_or(DateTime());
}

void ScJsonWriteValue(nlohmann::json& j, const DateTime& value) { j = value.ToRoundTripString(); }
