// The world boss: its daily window on the device's UTC clock, the countdowns, a window text that does
// not read, and the weekly rewards that wait.
#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/player/UserData.h"

namespace {

// Sets the window as texts and passes the moment in as an argument, so these tests do not depend
// on the running clock.
class WorldBoss : public ::testing::Test {
protected:
    void SetUp() override { StaticsRegistry::ResetAll(); }
    void TearDown() override { StaticsRegistry::ResetAll(); }
    // The date is fixed and only the time of day varies, as the window repeats daily.
    static DateTime At(int hour, int minute, int second) { return DateTime(2027, 1, 2, hour, minute, second, 0, DateTimeKind::Utc); }
    static void Window(const char* start, const char* end) {
        StaticDatas::WorldBossStartTime = start;
        StaticDatas::WorldBossEndTime = end;
    }
};

TEST_F(WorldBoss, TheWindowIsInclusiveAndWrapsPastMidnight) {
    // The countdown runs to the next start and the remaining time to the next end, both wrapping
    // over 24 hours. At 23:00:01 with a window of 07:00 to 23:00 the start is 07:59:59 away and
    // the end, just missed, 23:59:59. Equal start and end texts mean open all day.
    const struct {
        const char *start, *end;
        int h, m, s;
        bool open;
        const char *countdown, *remain;
    } cases[] = {
        {"07:00:00", "23:00:00", 7, 0, 0, true, "00:00:00", "16:00:00"},
        {"07:00:00", "23:00:00", 23, 0, 0, true, "08:00:00", "00:00:00"},
        {"07:00:00", "23:00:00", 23, 0, 1, false, "07:59:59", "23:59:59"},
        {"07:00:00", "23:00:00", 6, 59, 59, false, "00:00:01", "16:00:01"},
        {"22:00:00", "02:00:00", 23, 30, 0, true, "22:30:00", "02:30:00"},
        {"22:00:00", "02:00:00", 1, 0, 0, true, "21:00:00", "01:00:00"},
        {"22:00:00", "02:00:00", 12, 0, 0, false, "10:00:00", "14:00:00"},
        {"05:00:00", "05:00:00", 12, 0, 0, true, "17:00:00", "17:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end + " at " + std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        Window(c.start, c.end);
        EXPECT_EQ(WorldBossSystem::IsWorldBossAvailable(At(c.h, c.m, c.s)), c.open);
        EXPECT_EQ(WorldBossSystem::GetWorldBossCountdown(At(c.h, c.m, c.s)), c.countdown);
        EXPECT_EQ(WorldBossSystem::GetWorldBossRemainTime(At(c.h, c.m, c.s)), c.remain);
    }
}

TEST_F(WorldBoss, AWindowTextThatDoesNotReadKeepsTheBossClosedAndIsLogged) {
    for (const char* bad : {"", "7 o'clock", "25:00:00", "07:60:00"}) {
        SCOPED_TRACE(bad);
        // A new capture for every text, so a warning from an earlier one cannot satisfy the check.
        engine::LogCapture logs;
        // The end stays readable, so a bad start taken as 00:00:00 would give a window that holds
        // noon.
        Window(bad, "23:00:00");
        EXPECT_FALSE(WorldBossSystem::IsWorldBossAvailable(At(12, 0, 0))) << "not read as midnight, which opens every hour";
        EXPECT_EQ(WorldBossSystem::GetWorldBossCountdown(At(12, 0, 0)), "00:00:00") << "and nothing throws";
        EXPECT_GE(logs.Count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(WorldBoss, TimeTextsReadInTheStandardSpanForms) {
    // A lone number means days, so "2" is 172800 seconds. With a day part, " 1.02:03:04 " gives
    // 86400 + 7200 + 180 + 4 = 93784, and the spaces around it are ignored.
    const struct {
        const char* text;
        long long seconds;
    } good[] = {{"07:00:00", 7 * 3600}, {"07:30", 7 * 3600 + 1800}, {" 1.02:03:04 ", 86400 + 2 * 3600 + 3 * 60 + 4}, {"2", 2 * 86400},
                {"00:00:01.5", 1}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        const auto span = WorldBossSystem::ParseTimeSpan(c.text);
        ASSERT_TRUE(span);
        // The cast drops the fraction, so 1.5 seconds count as 1.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(*span).count(), c.seconds);
    }
    // Rejected are an empty part, hour 24, trailing characters and a fraction of eight digits.
    for (const char* bad : {"07:", ":30", "24:00:00", "07:00:00x", "07:00:00.12345678"}) EXPECT_FALSE(WorldBossSystem::ParseTimeSpan(bad)) << bad;
}

TEST_F(WorldBoss, AWeeklyRewardWaitsFromExactlyItsFightsUntilClaimed) {
    // Must come before the reward and activity blocks are created below.
    EXPECT_FALSE(WorldBossSystem::CheckHasDontGetWorldBossReward()) << "no blocks";
    WorldBossSystem::WorldBossRewards.emplace();
    WorldBossSystem::WorldBossRewards->WeeklyRewards = {{{3, {}}, {6, {}}}};
    const struct {
        int fights;
        std::vector<int> claimed;
        bool waits;
    } cases[] = {{2, {}, false}, {3, {}, true}, {3, {3}, false}, {6, {3}, true}, {7, {3, 6}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fights);
        // A new block per row drops the claims of the row before. At 6 fights with 3 claimed the
        // second reward waits.
        UserData::userActivityData.emplace();
        UserData::userActivityData->WorldBossWeeklyTimes = c.fights;
        UserData::userActivityData->WorldBossWeeklyRewardHasGet = c.claimed;
        EXPECT_EQ(WorldBossSystem::CheckHasDontGetWorldBossReward(), c.waits);
    }
}

TEST_F(WorldBoss, TheDurationChestsAreTheRewardBlocks) {
    EXPECT_TRUE(WorldBossSystem::WorldBossBattleDuartionRewards().empty());
    WorldBossSystem::WorldBossRewards.emplace();
    // The chests keep the order of the block, so index 1 is the one of 60.
    WorldBossSystem::WorldBossRewards->BattleDurationRewards = {{{30, {}}, {60, {}}}};
    ASSERT_EQ(WorldBossSystem::WorldBossBattleDuartionRewards().size(), 2u);
    EXPECT_EQ(WorldBossSystem::WorldBossBattleDuartionRewards()[1].Duration, 60);
}

}  // namespace
