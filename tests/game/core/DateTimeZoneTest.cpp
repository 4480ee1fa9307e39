#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "game/core/DateTime.h"
#include "game/core/ScopedTimeZone.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

std::int64_t UnixSeconds(const DateTime& time) { return (time.Ticks() - DateTime::UnixEpochTicks) / kTicksPerSecond; }

// What the C library makes of a local wall time after it last looked at `hint` (its guess carries
// over between calls, which matters only for a wall time that happens twice).
std::int64_t LibraryReading(const DateTime& wall, std::time_t hint) {
    std::tm primed{};
    localtime_r(&hint, &primed);
    primed.tm_isdst = -1;
    std::mktime(&primed);
    const date::year_month_day ymd = wall.YearMonthDay();
    const std::int64_t inDay = UnixSeconds(wall) - UnixSeconds(wall.Date());
    std::tm local{};
    local.tm_year = static_cast<int>(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.tm_hour = static_cast<int>(inDay / 3600);
    local.tm_min = static_cast<int>(inDay / 60 % 60);
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// Local wall times every 20 minutes across a day around each zone's clock changes, read back as UTC:
// where the C library reads a time one way whatever it saw before, the reading is the same; a time that
// happens twice as the clocks go back is its first happening.
TEST(DateTimeZones, LocalWallTimesReadAsTheCLibraryDoesAcrossClockChanges) {
    struct Case {
        const char* zone;
        DateTime day;  // local day of a change, or any day for a zone without one
    };
    const Case cases[] = {
        {"UTC-8", DateTime(2024, 3, 10)},
        {"UTC0", DateTime(2024, 1, 1)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 3, 10)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 11, 3)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2024, 3, 31)},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime(2024, 10, 27)},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", DateTime(2024, 4, 7)},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", DateTime(2024, 10, 6)},
        {"<+0530>-5:30", DateTime(2024, 6, 1)},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone{c.zone};
        const std::time_t winter = static_cast<std::time_t>(UnixSeconds(c.day) - 120 * 86400);
        const std::time_t summer = static_cast<std::time_t>(UnixSeconds(c.day) + 60 * 86400);
        int twice = 0;
        for (int step = 0; step < 3 * 24; ++step) {
            const DateTime wall(c.day.Ticks() + step * 20 * 60 * kTicksPerSecond, DateTimeKind::Local);
            const std::int64_t read = UnixSeconds(wall.ToUniversalTime());
            const std::int64_t afterWinter = LibraryReading(wall, winter);
            const std::int64_t afterSummer = LibraryReading(wall, summer);
            if (afterWinter == afterSummer) {
                EXPECT_EQ(read, afterWinter) << c.zone << " " << wall.ToRoundTripString();
            } else {
                ++twice;
                EXPECT_EQ(read, std::min(afterWinter, afterSummer)) << c.zone << " " << wall.ToRoundTripString();
            }
        }
        // Only a change back makes a wall time happen twice: one hour of it, three steps.
        const date::year_month_day ymd = c.day.YearMonthDay();
        const bool back = (c.zone[0] == 'E' && ymd.month() == date::November) ||
                          (c.zone[0] == 'C' && ymd.month() == date::October) ||
                          (c.zone[0] == 'A' && ymd.month() == date::April);
        EXPECT_EQ(twice, back ? 3 : 0) << c.zone;
    }
}

// UTC instants every 10 minutes over a change back and a change forward go to local time and back
// unchanged, but for the second happening of a doubled hour, which reads as its first.
TEST(DateTimeZones, UtcToLocalAndBackAcrossClockChanges) {
    ScopedTimeZone zone{"EST5EDT,M3.2.0,M11.1.0"};
    struct Case {
        DateTime start;         // UTC
        std::int64_t doubledFrom, doubledTo;  // UTC seconds whose reading moves an hour earlier
    };
    const std::int64_t fallBack = UnixSeconds(DateTime(2024, 11, 3, 6, 0, 0, 0, DateTimeKind::Utc));
    const Case cases[] = {
        {DateTime(2024, 3, 10, 4, 0, 0, 0, DateTimeKind::Utc), 0, 0},
        {DateTime(2024, 11, 3, 3, 0, 0, 0, DateTimeKind::Utc), fallBack, fallBack + 3600},
    };
    for (const Case& c : cases) {
        for (int step = 0; step < 36; ++step) {
            const DateTime utc(c.start.Ticks() + step * 600 * kTicksPerSecond + 1234567, DateTimeKind::Utc);
            const std::int64_t seconds = UnixSeconds(utc);
            const bool doubled = seconds >= c.doubledFrom && seconds < c.doubledTo;
            const DateTime back = utc.ToLocalTime().ToUniversalTime();
            EXPECT_EQ(back.Ticks(), utc.Ticks() - (doubled ? 3600 * kTicksPerSecond : 0)) << utc.ToRoundTripString();
            EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        }
    }
}

}  // namespace
