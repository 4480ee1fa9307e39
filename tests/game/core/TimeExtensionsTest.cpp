/*
 * Checks conversions between DateTime values and Unix time, in milliseconds or seconds. Local
 * results depend on the process-wide TZ variable, so the fixture fixes it at UTC+8 before each
 * test and restores it afterwards; a test that needs another zone calls Use(). The kind of a
 * DateTime decides whether its fields are read as UTC or as local time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/core/DateTimeExtensions.h"
#include "game/core/Extensions.h"

namespace {

// Runs each test on a fixed time zone and puts the machine's back afterwards.
class TimeExtensions : public ::testing::Test {
protected:
    TimeExtensions() {
        // Must come before Use(). The text is copied because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        Use("CST-8");  // UTC+8, no summer time
    }
    ~TimeExtensions() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // No saved value means TZ was absent, so it is removed rather than set to some text.
            unsetenv("TZ");
        }
        tzset();
    }
    // POSIX zone texts count westwards, hence -8 for a zone east of UTC. Without tzset the C
    // library could go on using the former zone.
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    static constexpr std::int64_t kNewYear2024 = 1704067200000;  // 2024-01-01 00:00 UTC

private:
    std::optional<std::string> saved_;
};

// In UTC+8, 08:00 local is midnight UTC, so the first three forms name the same instant.
TEST_F(TimeExtensions, GetTimeReadsLocalAndUnspecifiedAsLocal) {
    EXPECT_EQ(Extensions::GetTime(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), kNewYear2024);
    EXPECT_EQ(Extensions::GetTime(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local)), kNewYear2024);
    EXPECT_EQ(Extensions::GetTime(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Unspecified)), kNewYear2024);
    EXPECT_EQ(Extensions::GetTime(DateTime(2024, 1, 1, 8, 0, 0, 999, DateTimeKind::Local)), kNewYear2024 + 999);
}

TEST_F(TimeExtensions, UnixMillisecondsToLocalAndUtcDates) {
    const DateTime local = Extensions::ToLocalDateTime(kNewYear2024 + 1500);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 1, 1, 8, 0, 1, 500, DateTimeKind::Local));
    const DateTime utc = Extensions::ToUTDateTime(kNewYear2024 - 1);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(2023, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc));
    EXPECT_EQ(Extensions::GetTime(local), kNewYear2024 + 1500);
}

// The rule text starts summer time on the second Sunday of March and ends it on the first Sunday
// of November. July is thus at UTC-4 and January at UTC-5, which puts New Year's midnight UTC at
// 19:00 the day before.
TEST_F(TimeExtensions, LocalTimeFollowsSummerTime) {
    Use("EST5EDT,M3.2.0,M11.1.0");
    const std::int64_t julyNoonUtc = 1720008000000;  // 2024-07-03 12:00 UTC = 08:00 EDT
    EXPECT_EQ(Extensions::ToLocalDateTime(julyNoonUtc), DateTime(2024, 7, 3, 8, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Extensions::ToLocalDateTime(kNewYear2024), DateTime(2023, 12, 31, 19, 0, 0, 0, DateTimeKind::Local));
}

TEST_F(TimeExtensions, SameDayComparesEachOnItsOwnClock) {
    // The same instant: 07:00 on New Year's Day in UTC+8, 23:00 the day before in UTC.
    const DateTime local(2024, 1, 1, 7, 0, 0, 0, DateTimeKind::Local);
    const DateTime utc(2023, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Extensions::GetTime(local), Extensions::GetTime(utc));
    EXPECT_FALSE(Extensions::IsSameDay(local, utc));
    // Calendar dates are compared as written, with no conversion: these two count as the same day
    // though they lie almost 25 hours apart.
    EXPECT_TRUE(Extensions::IsSameDay(local, DateTime(2024, 1, 1, 23, 59, 59, 999, DateTimeKind::Utc)));
}

// The flag selects milliseconds when true and whole seconds when false: 1.999 s past the hour
// gives 1999 or 1.
TEST_F(TimeExtensions, ToUnixtimeTruncatesToItsUnit) {
    const DateTime time(2024, 1, 1, 8, 0, 1, 999, DateTimeKind::Local);
    EXPECT_EQ(DateTimeExtensions::ToUnixtime(time, true), kNewYear2024 + 1999);
    EXPECT_EQ(DateTimeExtensions::ToUnixtime(time, false), kNewYear2024 / 1000 + 1);
    EXPECT_EQ(DateTimeExtensions::ToUnixtime(DateTimeExtensions::UNIXTIME_ZERO_POINT, false), 0);
    // Before 1970 the fraction goes towards zero.
    EXPECT_EQ(DateTimeExtensions::ToUnixtime(DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc), false), -1);
}

// Bracketing the call between two clock readings avoids a tolerance; it holds as long as the
// system clock isn't set back meanwhile.
TEST_F(TimeExtensions, TimestampIsTheClockInMilliseconds) {
    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t stamp = Extensions::GetTimestamp();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

}  // namespace
