#pragma once
// The world boss: whether it can be fought now (a daily window on the device's UTC clock), the times
// until it opens and closes, the reward definition the login and resume replies bring, and whether a
// weekly reward waits. The fights and claims are counted by the server in the activity block.

#include <optional>
#include <string>
#include <vector>

#include "game/core/DateTime.h"
#include "game/data/WorldBossRewards.h"
#include "game/meta/progress/WorldBossBattleDurationRewardInfo.h"
#include "game/meta/progress/WorldBossRankingRewardInfo.h"
#include "game/meta/progress/WorldBossWeeklyRewardInfo.h"

class WorldBossSystem {
public:
    static void LoadStaticDatas() {}
    static void SaveUserData() {}
    // After a login or resume reply stored a new reward block; the views read it at each call.
    static void UpdateWorldBossRewards() {}

    // The bag's chest definition of the weekly extra reward.
    static constexpr int WorldBossExtraRewardId = 50001;
    // The reward definition of the last login or resume reply.
    static std::optional<::WorldBossRewards> WorldBossRewards;
    // How many duration chests the fight in progress has reached; the battle entry resets it to 0.
    static int WorldBossDurationRewardIndex;

    // ---- The reward block (empty while absent) ----
    static bool IsWeeklyExtraRewardAvailable();
    static bool IsWeeklyDouble();
    static const std::vector<WorldBossWeeklyRewardInfo>& WorldBossWeeklyRewards();
    static const std::vector<WorldBossRankingRewardInfo>& FixedRankingRewards();
    static const std::vector<WorldBossRankingRewardInfo>& PercentRankingRewards();
    // The chests a fight earns by lasting, in rising Duration.
    static const std::vector<WorldBossBattleDurationRewardInfo>& WorldBossBattleDuartionRewards();

    // ---- The activity block (0, false or empty while absent) ----
    static int WorldBossRemainTimes();
    static int WorldBossWeeklyTimes();
    static std::vector<int> WorldBossWeeklyRewardHasGet();
    static bool WorldBossWeeklyExtraRewardHasGet();
    static bool WorldBossWeeklyExtraRewardAvailable();

    // ---- The daily window (StaticDatas' WorldBossStartTime and WorldBossEndTime, "HH:mm:ss") ----
    // Start and end are inclusive; a window whose start is not before its end wraps past midnight. A
    // window text that does not read leaves the boss closed (logged).
    static bool IsWorldBossAvailable();
    static bool IsWorldBossAvailable(DateTime utcNow);
    // Until the next start and the next end, "HH:mm:ss" (an exact day shows "00:00:00"); "00:00:00"
    // for a window text that does not read.
    static std::string GetWorldBossCountdown();
    static std::string GetWorldBossCountdown(DateTime utcNow);
    static std::string GetWorldBossRemainTime();
    static std::string GetWorldBossRemainTime(DateTime utcNow);
    // A time-of-day text in the standard time-span form ("[d.]hh:mm[:ss[.fffffff]]" or whole days),
    // none when it does not read.
    static std::optional<TimeSpan> ParseTimeSpan(const std::string& text);

    // Some weekly reward row with Times at most the fights done this week is not claimed yet.
    static bool CheckHasDontGetWorldBossReward();
};
