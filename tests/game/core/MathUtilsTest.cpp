/*
 * Pins down the texts and numbers that MathUtils and DateTime produce, mostly with tables of
 * inputs and expected results. The first tests cover shortened numbers, percentages and clock
 * texts, the middle ones calendar limits, time spans and the UTC clock, and the last ones random
 * indices and vector transforms. Many rows sit on an edge: rounding into the next unit, values a
 * double cannot store exactly, overflow and NaN. The time zone and the UTC clock belong to the
 * whole process, so the tests that change them put them back.
 */
#include "game/core/MathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/platform/UtcClock.h"

namespace {

// Builds the string from the returned length, so the result does not depend on a terminating zero
// in the buffer.
std::string Unit(double num, int minDigits) {
    std::array<char, MathUtils::UnitBufferSize> buffer{};
    const int length = MathUtils::GetSpecialUnitNumberNoAlloc(num, buffer, minDigits);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

TEST(MathUtils, UnitTexts) {
    struct Case {
        double num;
        int minDigits;
        const char* expected;
    };
    // With minDigits 4 a number is shortened from four digits on, so 999 stays and 1000 becomes
    // 1K; with 7, 123456 stays whole. Shortened values keep at most two decimals, as 1234567 /
    // 1000000 = 1.234567 gives 1.23M. Numbers without a unit are rounded to whole ones with halves
    // going to the even side: 2.5 gives 2 and 3.5 gives 4. Past the last unit the number itself
    // grows, so 1e249 is 1000ZZ.
    const Case cases[] = {
        {0, 4, "0"},         {999, 4, "999"},           {1000, 4, "1K"},      {1001, 4, "1K"},
        {1500, 4, "1.5K"},   {1050, 4, "1.05K"},        {-1500, 4, "-1.5K"},  {1234567, 4, "1.23M"},
        {999500, 4, "999.5K"},
        // Rounding up to 1000 of a unit is one of the next.
        {999999, 4, "1M"},   {-999999, 4, "-1M"},       {999999999, 4, "1B"},
        {0.5, 4, "0"},       {2.5, 4, "2"},             {3.5, 4, "4"},        {123456, 7, "123456"},
        {1e12, 4, "1T"},     {1e15, 4, "1aa"},          {2.5e18, 4, "2.5bb"}, {1e93, 4, "1Aa"},
        {1e171, 4, "1AA"},   {1e246, 4, "1ZZ"},         {1e249, 4, "1000ZZ"},
        // Two-decimal values whose stored form lies just under them.
        {2300, 4, "2.3K"},   {3300, 4, "3.3K"},         {4100, 4, "4.1K"},    {4300, 4, "4.3K"},
        {4600, 4, "4.6K"},   {5100, 4, "5.1K"},         {5300, 4, "5.3K"},    {8100, 4, "8.1K"},
        {8200, 4, "8.2K"},   {9200, 4, "9.2K"},         {4350000, 4, "4.35M"}, {-2300, 4, "-2.3K"},
    };
    for (const Case& c : cases) {
        // All three functions must give the same text for each row, so a change to one of them has
        // to be made in the others.
        EXPECT_EQ(Unit(c.num, c.minDigits), c.expected) << c.num;
        EXPECT_EQ(MathUtils::GetSpecialUnitNumber(c.num, c.minDigits), c.expected) << c.num;
        EXPECT_EQ(MathUtils::GetSpecialUnitBigNumber(c.num, c.minDigits), c.expected) << c.num;
    }
    // Entry n stands for 1000 to the power n: 1e93 is 1000^31, and entry 31, right after "zz", is
    // "Aa". One entry without a unit, four single letters and three sets of 26 pairs make 83.
    EXPECT_EQ(MathUtils::UnitString.size(), 83u);
    EXPECT_EQ(MathUtils::UnitString[30], "zz");
    EXPECT_EQ(MathUtils::UnitString[56], "Zz");
}

TEST(MathUtils, FormatNumberKeepsTwoDecimals) {
    struct Case {
        double number;
        const char* expected;
    };
    // Further decimals are cut, not rounded, so 1.996 gives 1.99. Values such as 2.3 and 4.35 must
    // not lose a hundredth to their stored form. A whole number has no point, while 1.004 keeps
    // one zero as 1.0. A number too large for 64 bits is held at the largest integer.
    const Case cases[] = {{0, "0"},      {0.5, "0.5"},   {1.15, "1.15"}, {1.25, "1.25"},
                          {1.05, "1.05"}, {1.004, "1.0"}, {1.999, "1.99"}, {-3, "-3"},
                          {-0.25, "-0.25"}, {0.99999999999999994, "0.99"}, {1e30, "9223372036854775807"},
                          {2.3, "2.3"},   {4.35, "4.35"}, {8.19, "8.19"}, {1.996, "1.99"}};
    for (const Case& c : cases) {
        char buffer[32];
        const int length = MathUtils::FormatNumber(c.number, buffer);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), c.expected) << c.number;
    }
    // The text "-1234" needs five characters. Only the two that fit are written, and the returned
    // length says so.
    char small[2];
    EXPECT_EQ(MathUtils::FormatNumber(-1234, small), 2);
}

TEST(MathUtils, DigitCountsAndOneDecimalUnits) {
    // Zero and fractions below one count as one digit, and a minus sign is not counted.
    EXPECT_EQ(MathUtils::GetNumberDigit(0), 1);
    EXPECT_EQ(MathUtils::GetNumberDigit(0.004), 1);
    EXPECT_EQ(MathUtils::GetNumberDigit(-12345), 5);
    EXPECT_EQ(MathUtils::GetNumberDigit(1000), 4);
    EXPECT_EQ(MathUtils::GetNumberDigitString(1e16), 16);
    EXPECT_EQ(MathUtils::GetNumberDigitString(-1500), 4);

    struct Case {
        double num;
        const char* expected;
    };
    // One decimal here, with halves rounded up in size: 1250 is 1.25K and gives 1.3K, and 0.25
    // gives 0.3. 999999 would round to 1000K and so moves on to 1M.
    const Case cases[] = {{12.04, "12"}, {1250, "1.3K"}, {100000, "100K"}, {999999, "1M"}, {-1500, "-1.5K"}, {0.25, "0.3"}};
    for (const Case& c : cases) EXPECT_EQ(MathUtils::GetSpecialUnitNumberString(c.num), c.expected) << c.num;

    // Percentages are rounded up to a whole number: 12.3 gives 13, and even 0.01 shows as 1, while
    // an exact 50 stays.
    EXPECT_EQ(MathUtils::ToPercentString(0.123f), "13%");
    EXPECT_EQ(MathUtils::ToPercentString(0.0001f), "1%");
    EXPECT_EQ(MathUtils::ToPercentString(0.5f), "50%");
    // A value a broken table can produce: defined, and held where it overflows.
    EXPECT_EQ(MathUtils::ToPercentString(std::numeric_limits<float>::quiet_NaN()), "0%");
    EXPECT_EQ(MathUtils::ToPercentString(std::numeric_limits<float>::infinity()), "9223372036854775807%");
    EXPECT_EQ(MathUtils::ToPercentString(-1e30f), "-9223372036854775808%");
}

// Unix milliseconds from a server and far dates are held within 0001-01-01 to 9999-12-31; nothing wraps.
TEST(DateTime, FarTimesAreHeldWithinTheCalendar) {
    using Limits = std::numeric_limits<std::int64_t>;
    struct Case {
        DateTime time;
        std::int64_t ticks;
    };
    const DateTime epoch = DateTime::FromUnixTimeMilliseconds(0);
    // A tick is 100 ns, so a millisecond has 10000 of them, and the last millisecond of year 9999
    // starts 9999 ticks before MaxTicks. Subtracting the smallest TimeSpan needs care: its
    // negation does not fit in 64 bits, yet the result has to end up at the upper limit.
    const Case cases[] = {
        {DateTime::FromUnixTimeMilliseconds(Limits::max()), DateTime::MaxTicks},
        {DateTime::FromUnixTimeMilliseconds(Limits::min()), DateTime::MinTicks},
        {DateTime::FromUnixTimeMilliseconds(253402300800000), DateTime::MaxTicks},  // 10000-01-01
        {DateTime::FromUnixTimeMilliseconds(253402300799999), DateTime::MaxTicks - 9999},
        {DateTime(20000, 1, 1), DateTime::MaxTicks},
        {DateTime(-5, 1, 1), DateTime::MinTicks},
        {epoch + TimeSpan(Limits::max()), DateTime::MaxTicks},
        {epoch - TimeSpan(Limits::min()), DateTime::MaxTicks},
        {epoch - TimeSpan(Limits::max()), DateTime::MinTicks},
        {DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxTicks},
        {DateTime(1, 1, 1).AddMonths(-1), DateTime::MinTicks},
    };
    for (const Case& c : cases) EXPECT_EQ(c.time.Ticks(), c.ticks);
    // The held value must also convert to a date inside the calendar, not to the first day of year
    // 10000.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(Limits::max()).YearMonthDay(),
              date::year{9999} / 12 / 31);
    EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
}

TEST(MathUtils, ClockTexts) {
    // 3725 = 1 x 3600 + 2 x 60 + 5. Hours do not wrap after a day, so 90000 s is 25:00:00, and
    // 59.9996 is rounded up into the next minute.
    EXPECT_EQ(MathUtils::SecondToHMS(3725), "01:02:05");
    EXPECT_EQ(MathUtils::SecondToHMS(90000), "25:00:00");
    EXPECT_EQ(MathUtils::SecondToHMS(59.9996), "00:01:00");
    // Without an hour field the minutes run past 59: 62 x 60 + 5 = 3725.
    EXPECT_EQ(MathUtils::SecondToMS(3725), "62:05");

    struct Case {
        double seconds;
        const char* expected;
    };
    // Outside two-digit hours the text is held to its ends instead of writing non-digits.
    const Case cases[] = {{3725.9, "01:02:05"}, {86399, "23:59:59"}, {0, "00:00:00"},
                          {-5, "00:00:00"},     {360000, "99:59:59"}, {1e300, "99:59:59"},
                          {std::numeric_limits<double>::quiet_NaN(), "00:00:00"}};
    for (const Case& c : cases) {
        // Exactly the eight characters of HH:MM:SS with no room for a terminating zero, so the
        // string below is built with its length. Fractions are cut here: 3725.9 ends in 05.
        std::array<char, 8> buffer{};
        EXPECT_EQ(MathUtils::SecondToHMSNoAlloc(c.seconds, buffer), 8);
        EXPECT_EQ(std::string(buffer.data(), 8), c.expected) << c.seconds;
        EXPECT_EQ(MathUtils::SecondToHMSNoGC(c.seconds), c.expected) << c.seconds;
    }
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed variable; without it, local time conversions could
        // keep using the former zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, which is not the
    // same as setting it to an empty text.
    std::optional<std::string> old_;
};

TEST(MathUtils, WeeksAndBoundaries) {
    struct WeekCase {
        int year, month, day, week;
    };
    // Weeks follow ISO 8601: they start on Monday and belong to the year that holds their
    // Thursday. Sunday 2021-01-03 is therefore still in week 53 of 2020, and Tuesday 2024-12-31 is
    // already in week 1 of 2025.
    const WeekCase weeks[] = {{2021, 1, 3, 53}, {2021, 1, 4, 1}, {2024, 12, 31, 1}, {2020, 12, 31, 53}, {2024, 6, 15, 24}};
    for (const WeekCase& c : weeks) {
        EXPECT_EQ(MathUtils::GetWeekOfYear(DateTime(c.year, c.month, c.day, 15)), c.week) << c.year << "-" << c.month << "-" << c.day;
    }

    using std::chrono::days;
    using std::chrono::hours;
    using std::chrono::minutes;
    // The three dates cover a part of a day, a leap February with 29 days and the step from
    // December into the next year.
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextMonth(DateTime(2024, 1, 31, 12)), hours(12));
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextMonth(DateTime(2024, 2, 1)), days(29));
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextMonth(DateTime(2023, 12, 31, 23)), hours(1));
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextMidnight(DateTime(2024, 3, 10, 18, 30)), hours(5) + minutes(30));
    // Seven days from the start of the day, whatever the weekday.
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextWeek(DateTime(2024, 3, 10, 18, 30)), days(7) - hours(18) - minutes(30));
}

TEST(MathUtils, UnixMillisecondsOnTheUtcAndLocalClocks) {
    EXPECT_EQ(MathUtils::UnixTicks(DateTime(1970, 1, 1, 0, 0, 1, 250)), 1250);
    // Times before 1970 count backwards: one second earlier is -1000.
    EXPECT_EQ(MathUtils::UnixTicks(DateTime(1969, 12, 31, 23, 59, 59)), -1000);

    // Read before the timestamp under test, so on a forward-running clock it cannot be the larger
    // one.
    const std::int64_t before = (DateTime::UtcNow().Ticks() - MathUtils::UnixTimeTicks) / 10000;
    const std::int64_t now = MathUtils::GetTimestampFromTicks();
    EXPECT_GE(now, before);
    EXPECT_GT(now, 1700000000000);

    // In POSIX zone texts the sign counts hours west of Greenwich, so "CST-8" is eight hours ahead
    // of UTC.
    ScopedTimeZone zone("CST-8");
    const std::int64_t stamp = 1704067200123;  // 2024-01-01 00:00:00.123 UTC
    const DateTime utc = DateTime::FromUnixTimeMilliseconds(stamp);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The local clock value is taken as it stands.
    EXPECT_EQ(MathUtils::UnixTicks(local), stamp + 8 * 3600 * 1000);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Local time is 08:00:00.123, which leaves 16 hours less 123 ms until the local midnight.
    EXPECT_EQ(MathUtils::CalculateTimeUntilNextMidnight(local), std::chrono::hours(16) - std::chrono::milliseconds(123));
}

TEST(MathUtils, TheUtcClockCanBeHeldAndMovedByHand) {
    const std::int64_t stamp = 1704067200123;  // 2024-01-01 00:00:00.123 UTC
    // From here the clock stands still, so exact comparisons work until it is released below.
    engine::UtcClock::SetMilliseconds(stamp);
    EXPECT_EQ(MathUtils::GetTimestampFromTicks(), stamp);
    EXPECT_EQ(DateTime::UtcNow(), DateTime::FromUnixTimeMilliseconds(stamp));
    engine::UtcClock::Advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(MathUtils::GetTimestampFromTicks(), stamp + 1500);
    // Released, it runs from the system clock again.
    engine::UtcClock::Set(std::nullopt);
    // The added 86400000 ms are one day. The held clock stood just 1.5 s past the stamp, so it
    // could not pass this check.
    EXPECT_GT(MathUtils::GetTimestampFromTicks(), stamp + 86400000);
    engine::UtcClock::Advance(std::chrono::hours(-24 * 365));
    EXPECT_GT(MathUtils::GetTimestampFromTicks(), stamp + 86400000);
}

TEST(MathUtils, RandomIndicesAreDistinctAndFinishWhenAskedTooMany) {
    struct Case {
        int max, count;
        std::size_t expectedSize;
        int warnings;
    };
    // Asking for 10 out of 3 gives all 3 with one warning. Drawing until 10 different values are
    // found would not end. An empty range gives an empty list without a warning.
    const Case cases[] = {{5, 5, 5, 0}, {10, 3, 3, 0}, {3, 10, 3, 1}, {0, 3, 0, 0}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        // Created anew for each case, so the warning count starts at zero.
        engine::LogCapture capture;
        std::vector<int> indices = MathUtils::GetRandomIndexs(c.max, c.count);
        EXPECT_EQ(indices.size(), c.expectedSize) << c.max << "," << c.count;
        // Sorting puts equal values next to each other, so finding no equal neighbours proves that
        // the indices are distinct.
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
        for (int index : indices) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, c.max);
        }
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), c.warnings);
    }
}

TEST(MathUtils, VectorHelpers) {
    const engine::Quaternion quarterTurn = engine::Quaternion::Euler(0, 90, 0);
    // Scale comes first, then rotation, then the offset: (1,0,0) becomes (2,0,0), the quarter turn
    // about y makes it (0,0,-2), and the offset gives (0,5,-2). Another order would give another
    // point.
    const engine::Vector3 point = MathUtils::TransformPoint({1, 0, 0}, quarterTurn, {2, 1, 1}, {0, 5, 0});
    EXPECT_NEAR(point.x, 0, 1e-5);
    EXPECT_NEAR(point.y, 5, 1e-5);
    EXPECT_NEAR(point.z, -2, 1e-5);
    // A direction takes scale and rotation but no offset: (0,0,1) becomes (0,0,3) and then
    // (3,0,0).
    const engine::Vector3 vector = MathUtils::TransformVector({0, 0, 1}, quarterTurn, {1, 1, 3});
    EXPECT_NEAR(vector.x, 3, 1e-5);
    EXPECT_NEAR(vector.z, 0, 1e-5);
    const std::array<float, 3> array = MathUtils::ToArray({1, 2, 3});
    const engine::Vector3 back = MathUtils::ToVector3(array);
    EXPECT_EQ(back.y, 2);
    EXPECT_EQ(MathUtils::DivScale({6, 4, 2}, {3, 2, 1}).x, 2);
    EXPECT_EQ(MathUtils::ToXZ({1, 2, 3}).y, 0);
}

TEST(MathUtils, UnscaledTransformsIgnoreTheScaleOfTheWholeChain) {
    engine::LogCapture capture;
    engine::Runtime runtime;
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* child = engine::GameObject::Create("child", parent->transform());
    parent->transform()->SetLocalScale({3, 3, 3});
    parent->transform()->SetPositionAndRotation({0, 5, 0}, engine::Quaternion::Euler(0, 90, 0));
    // The parent scales this to (3,0,0), turns it to (0,0,-3) and adds its own position, which
    // puts the child at (0,5,-3).
    child->transform()->SetLocalPosition({1, 0, 0});
    const engine::Transform& t = *child->transform();

    // Child sits at (0,5,-3) after the parent's scale; the unscaled forms use only that world placement.
    const engine::Vector3 point = MathUtils::TransformPointUnscaled(t, {0, 0, 1});
    EXPECT_NEAR(point.x, 1, 1e-4);
    EXPECT_NEAR(point.y, 5, 1e-4);
    EXPECT_NEAR(point.z, -3, 1e-4);
    // The length stays 2 in spite of the scale of 3, and the position is left out.
    const engine::Vector3 vector = MathUtils::TransformVectorUnscaled(t, {0, 0, 2});
    EXPECT_NEAR(vector.x, 2, 1e-4);
    EXPECT_NEAR(vector.z, 0, 1e-4);
    // Feeding the earlier result back must return the starting point (0,0,1), so the two functions
    // have to change together.
    const engine::Vector3 back = MathUtils::InverseTransformPointUnscaled(t, point);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(back.z, 1, 1e-4);
}

}  // namespace
