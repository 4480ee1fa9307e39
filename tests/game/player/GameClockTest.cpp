/*
 * Checks the game's own clock and the day, week and month roll-overs that are derived from it. The
 * fixture holds the device's wall clock and monotonic clock, so time moves only when a test moves
 * it, and it counts the roll-over events by name. The clock is set from a server time and then
 * advanced by the monotonic clock. The roll-overs come from comparing the stored last login day
 * with the current one, so a test sets both days before it calls the refresh.
 */
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "game/core/EventDispatcher.h"
#include "game/core/ScopedTimeZone.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

// A device at UTC+8 with held clocks, and the roll-over events it raised.
class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        engine::PlayerPrefs::Close();
        // Any fixed start will do, as the tests only depend on how far the clock advances from
        // here.
        engine::MonotonicClock::Set(100.0);
        for (const std::string_view event : {Texts::EventNewDayCome, Texts::EventNewUserWeekCome, Texts::EventNewUserMonthCome}) {
            EventDispatcher::AddEventListener(event, EventHandler<>(this, [this, event] { ++raised[std::string(event)]; }));
        }
    }
    void TearDown() override {
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
        // The held clocks are static, so a value left in place would still apply to the tests that
        // run after this one.
        engine::MonotonicClock::Set(std::nullopt);
        engine::UtcClock::Set(std::nullopt);
    }
    // A POSIX zone string counts hours west of Greenwich, so "UTC-8" is eight hours ahead of UTC.
    // That is why 16:00Z on 1 March reads as midnight on 2 March in these tests.
    ScopedTimeZone zone{"UTC-8"};
    std::map<std::string, int> raised;
};

TEST_F(GameClock, RunsFromTheServerTimeByRealTimeOnly) {
    UserData::SetNow(UserData::ToLocalDateTime("2025-03-01T16:00:00Z"));
    EXPECT_EQ(UserData::Now(), DateTime(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(UserData::Today(), DateTime(2025, 3, 2));

    const DateTime before = UserData::Now();
    engine::UtcClock::SetMilliseconds(0);  // the device's clock moved back to 1970
    engine::MonotonicClock::Advance(1.0);
    EXPECT_EQ(UserData::Now() - before, std::chrono::seconds(1));
    // A tick is 100 ns, so dividing by 1e7 gives seconds.
    EXPECT_DOUBLE_EQ(UserData::GetCurrentTimeSecond(), static_cast<double>(UserData::Now().Ticks()) / 1e7);

    engine::LogCapture log;
    engine::UtcClock::SetMilliseconds(1740844800000);  // 2025-03-01T16:00Z
    // A text that is not a time falls back to the device's UTC clock, turned into local time, and
    // leaves one warning that quotes the text.
    EXPECT_EQ(UserData::ToLocalDateTime("soon"), DateTime(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "soon"), 1);
    // A text without a zone counts as UTC.
    EXPECT_EQ(UserData::ToLocalDateTime("2025-03-01 16:00:00"), DateTime(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local));
}

TEST_F(GameClock, RollOversCompareTheTwoLoginDays) {
    // A day rolls over on any difference, even backwards, and so does a month. A week needs a
    // later day: from 5 back to 4 March raises the day only. From Sunday 2 to Monday 3 March
    // starts a new week. 30 December 2024 and 2 January 2025 share an ISO week, yet the change of
    // year counts as a new week.
    const struct Case {
        const char* name;
        DateTime last, current;
        bool day, week, month;
    } cases[] = {
        {"same day", DateTime(2025, 3, 4), DateTime(2025, 3, 4), false, false, false},
        {"first install on a Monday: yesterday", DateTime(2025, 3, 2), DateTime(2025, 3, 3), true, true, false},
        {"same ISO week number across the year's end", DateTime(2024, 12, 30), DateTime(2025, 1, 2), true, true, true},
        {"52 weeks on, same week number", DateTime(2024, 3, 4), DateTime(2025, 3, 3), true, true, true},
        {"a stored day after today", DateTime(2025, 3, 5), DateTime(2025, 3, 4), true, false, false},
        {"a stored day after today, in the next month", DateTime(2025, 4, 1), DateTime(2025, 3, 31), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        UserData::LastLoginDate = c.last;
        UserData::CurrentLoginDate = c.current;
        // Values other than zero, so that a reset by the new day can be told from no reset.
        UserData::IsFristGame = 2;
        UserData::VideoUpgradeWeaponTimeToday = 3;
        const int saves = UserData::SaveCount;
        UserData::OnLoginRefresh();
        EXPECT_EQ(raised[std::string(Texts::EventNewDayCome)], c.day ? 1 : 0);
        EXPECT_EQ(raised[std::string(Texts::EventNewUserWeekCome)], c.week ? 1 : 0);
        EXPECT_EQ(raised[std::string(Texts::EventNewUserMonthCome)], c.month ? 1 : 0);
        EXPECT_EQ(UserData::IsFristGame, c.day ? 0 : 2);
        EXPECT_EQ(UserData::VideoUpgradeWeaponTimeToday, c.day ? 0 : 3);
        EXPECT_EQ(UserData::SaveCount > saves, c.day || c.week);
        if (c.day) {
            // The default of 9 shows that the 0 was really stored, as a missing key would give 9.
            EXPECT_EQ(UserPrefsX::GetInt("PPKey_IsFristGame", 9), 0);
        }
    }
}

}  // namespace

namespace {

TEST_F(GameClock, ANewDayWhileRunningRollsOverOnceBeforeTheResume) {
    for (const std::string_view event : {Texts::EventOnlineNewDay}) {
        // SetUp does not listen for this event, so it is added here and counted in the same map.
        EventDispatcher::AddEventListener(event, EventHandler<>(this, [this, event] { ++raised[std::string(event)]; }));
    }
    UserData::SetNow(DateTime(2025, 3, 4, 23, 59, 0, 0, DateTimeKind::Local));
    UserData::CurrentLoginDate = UserData::Today();
    UserData::LastLoginDate = UserData::Today();
    UserData::VideoUpgradeWeaponTimeToday = 3;
    // Two minutes on from 23:59 is 00:01 on 5 March, so the day changes while the game runs.
    engine::MonotonicClock::Advance(120.0);

    UserData::OnNewDayWhileRunning();
    // The resume that follows compares the new day with itself.
    UserData::OnLoginRefresh();
    UserData::LastLoginDate = UserData::Today();

    EXPECT_EQ(UserData::VideoUpgradeWeaponTimeToday, 0);
    // Still one after both calls: the running roll-over has already moved the current and last
    // days on, so the refresh finds no difference.
    EXPECT_EQ(raised[std::string(Texts::EventNewDayCome)], 1);
    EXPECT_EQ(raised[std::string(Texts::EventOnlineNewDay)], 1);
    EXPECT_EQ(raised[std::string(Texts::EventNewUserMonthCome)], 0);
    EXPECT_EQ(UserData::CurrentLoginDate, DateTime(2025, 3, 5, 0, 0, 0, 0, DateTimeKind::Local));
}

}  // namespace
