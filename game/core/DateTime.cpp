#include "game/core/DateTime.h"

#include <algorithm>
#include <ctime>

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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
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
    const date::sys_days days{date::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    // Each part is far below 2^63 ticks on its own; only the sum is held.
    const std::int64_t clock = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond +
                               static_cast<std::int64_t>(millisecond) * 10000;
    ticks_ = Held(SaturatingAdd(UnixDayTicks(days), clock));
}


DateTime DateTime::UtcNow() {
    const auto now = std::chrono::floor<TimeSpan>(engine::UtcClock::Now().time_since_epoch());
    return {now.count() + UnixEpochTicks, DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    return {Held(SaturatingAdd(SaturatingMul(milliseconds, std::int64_t{10000}), UnixEpochTicks)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const std::int64_t unixTicks = ticks_ - UnixEpochTicks;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixTicks, kTicksPerSecond));
    std::tm local{};
    localtime_r(&seconds, &local);
    const DateTime wall(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, 0, DateTimeKind::Local);
    return {wall.ticks_ + (unixTicks - static_cast<std::int64_t>(seconds) * kTicksPerSecond), DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const std::int64_t wallTicks = ticks_ - UnixEpochTicks;
    const std::int64_t wallSeconds = FloorDiv(wallTicks, kTicksPerSecond);
    const date::sys_seconds wall{std::chrono::seconds(wallSeconds)};
    const auto day = date::floor<date::days>(wall);
    const date::year_month_day ymd(day);
    const date::hh_mm_ss<std::chrono::seconds> clock(wall - day);
    std::tm local{};
    local.tm_year = static_cast<int>(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.tm_hour = static_cast<int>(clock.hours().count());
    local.tm_min = static_cast<int>(clock.minutes().count());
    local.tm_sec = static_cast<int>(clock.seconds().count());
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return {static_cast<std::int64_t>(seconds) * kTicksPerSecond + (wallTicks - wallSeconds * kTicksPerSecond) +
                UnixEpochTicks,
            DateTimeKind::Utc};
}

date::sys_days DateTime::Days() const {
    return date::sys_days{date::days{FloorDiv(ticks_ - UnixEpochTicks, kTicksPerDay)}};
}

DateTime DateTime::Date() const { return {UnixDayTicks(Days()), kind_}; }

DateTime DateTime::AddMonths(int months) const {
    date::year_month_day ymd = YearMonthDay() + date::months{months};
    // The day is kept, or the month's last day when the month is shorter.
    if (!ymd.ok()) ymd = ymd.year() / ymd.month() / date::last;
    if (ymd.year() < date::year{1}) return {MinTicks, kind_};
    if (ymd.year() > date::year{9999}) return {MaxTicks, kind_};
    return {Held(UnixDayTicks(date::sys_days(ymd)) + (ticks_ - Date().ticks_)), kind_};
}

date::year_month_day DateTime::YearMonthDay() const { return date::year_month_day(Days()); }

date::weekday DateTime::DayOfWeek() const { return date::weekday(Days()); }
