/*
 * Works out when the world boss is open and which weekly reward is waiting. The opening times are
 * texts in StaticDatas, parsed anew for each question and compared as ticks with the UTC time of
 * day. Rewards pair the WorldBossRewards table with the player's counts and claims in the activity
 * block. Whatever is absent reads as closed, zero, false or empty, so callers need no checks of
 * their own.
 */
#include "game/meta/progress/WorldBossSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

SC_STATIC(WorldBossSystem, WorldBossDurationRewardIndex, 0);
SC_STATIC(WorldBossSystem, WorldBossRewards);

namespace {

// A tick is 100 nanoseconds, which is why a fraction of a second has at most seven digits.
constexpr std::int64_t TicksPerSecond = 10000000;
constexpr std::int64_t TicksPerDay = 86400 * TicksPerSecond;

// Returns a reference, so the list passed in must outlive its use; the static empty vector serves
// for an absent one.
template <class T>
const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

const UserActivityData* Activity() { return UserData::userActivityData ? &*UserData::userActivityData : nullptr; }

// A run of digits at `at`; none when there is none.
std::optional<std::int64_t> Digits(std::string_view text, std::size_t& at) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // A number too large for 64 bits fails like a missing one, and `at` moves only on success.
    if (error != std::errc() || end == text.data() + at) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

// Both ends are in ticks. A start later than the end means the window runs over midnight.
struct Window {
    std::int64_t start = 0, end = 0;
};

// The two times of day in ticks; none, logged, when either does not read.
std::optional<Window> ReadWindow() {
    const auto start = WorldBossSystem::ParseTimeSpan(StaticDatas::WorldBossStartTime);
    const auto end = WorldBossSystem::ParseTimeSpan(StaticDatas::WorldBossEndTime);
    if (!start || !end) {
        engine::Debug::LogWarning("WorldBossSystem: the boss window \"" + StaticDatas::WorldBossStartTime + "\" - \"" +
                                  StaticDatas::WorldBossEndTime + "\" does not read; the boss stays closed");
        return std::nullopt;
    }
    return Window{start->count(), end->count()};
}

std::int64_t TimeOfDay(DateTime utcNow) { return utcNow.Ticks() - utcNow.Date().Ticks(); }

// Parts of a second are cut off, not rounded: 1.9 seconds reads 00:00:01.
std::string Format(std::int64_t ticks) {
    const std::int64_t seconds = ticks / TicksPerSecond;
    char text[16];
    // The hours component of a span: a whole day reads 00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

// Time to the next occurrence of the target: for 20:00 it gives 01:30:00 at 18:30 and 23:00:00 at
// 21:00. Exactly on the target it counts a whole day, which Format shows as 00:00:00.
std::string Until(std::int64_t target, DateTime utcNow) {
    const std::int64_t now = TimeOfDay(utcNow);
    return Format(now < target ? target - now : target + TicksPerDay - now);
}

}  // namespace

// Reads days alone, or hours and minutes with optional days before them and optional seconds and
// fraction after: "20:30" gives 738000000000 ticks and "1.02:03:04.5" uses every part. Throughout,
// `at` marks the first character not yet read.
std::optional<TimeSpan> WorldBossSystem::ParseTimeSpan(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    bool negative = false;
    // The sign is set aside and applied to the finished total, so "-1:30" is minus 90 minutes, not
    // minus one hour plus thirty minutes.
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    std::size_t at = 0;
    const auto first = Digits(s, at);
    if (!first) return std::nullopt;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (at == s.size()) {
        // A bare number is days: "20" means twenty days, not 20:00.
        days = *first;
    } else {
        // A dot after the first number makes it the days, and hours must then follow.
        if (s[at] == '.') {
            days = *first;
            ++at;
            const auto h = Digits(s, at);
            if (!h) return std::nullopt;
            hours = *h;
        } else {
            hours = *first;
        }
        // Hours never stand alone; a colon and minutes are required after them.
        if (at >= s.size() || s[at] != ':') return std::nullopt;
        ++at;
        const auto m = Digits(s, at);
        if (!m) return std::nullopt;
        minutes = *m;
        if (at < s.size()) {
            if (s[at] != ':') return std::nullopt;
            ++at;
            const auto sec = Digits(s, at);
            if (!sec) return std::nullopt;
            seconds = *sec;
            if (at < s.size()) {
                if (s[at] != '.') return std::nullopt;
                const std::size_t from = ++at;
                const auto f = Digits(s, at);
                if (!f || at - from > 7) return std::nullopt;
                fraction = *f;
                // Pads the digits to seven so that they count ticks. For ".05" the value 5 has two
                // digits and is multiplied by ten five times, giving 500000 ticks, or 0.05
                // seconds.
                for (std::size_t n = at - from; n < 7; ++n) fraction *= 10;
            }
        }
        if (at != s.size()) return std::nullopt;
    }
    // Hours stop at 23, so "24:00" does not read; a full day is written "1" or "1.00:00".
    if (days > 10675199 || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const std::int64_t ticks = ((days * 24 + hours) * 60 + minutes) * 60 * TicksPerSecond + seconds * TicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

bool WorldBossSystem::IsWeeklyExtraRewardAvailable() { return WorldBossRewards && WorldBossRewards->WeeklyExtraRewardAvailable; }
bool WorldBossSystem::IsWeeklyDouble() { return WorldBossRewards && WorldBossRewards->IsWeeklyDouble; }

const std::vector<WorldBossWeeklyRewardInfo>& WorldBossSystem::WorldBossWeeklyRewards() {
    // This has to be a named object: the conditional below then yields a reference to the table's
    // own list. With a temporary it would yield a copy, and the returned reference would outlive
    // it. The three getters after this one do the same.
    static const std::optional<std::vector<WorldBossWeeklyRewardInfo>> none;
    return OrEmpty(WorldBossRewards ? WorldBossRewards->WeeklyRewards : none);
}
const std::vector<WorldBossRankingRewardInfo>& WorldBossSystem::FixedRankingRewards() {
    static const std::optional<std::vector<WorldBossRankingRewardInfo>> none;
    return OrEmpty(WorldBossRewards ? WorldBossRewards->FixedRankingRewards : none);
}
const std::vector<WorldBossRankingRewardInfo>& WorldBossSystem::PercentRankingRewards() {
    static const std::optional<std::vector<WorldBossRankingRewardInfo>> none;
    return OrEmpty(WorldBossRewards ? WorldBossRewards->PercentRankingRewards : none);
}
const std::vector<WorldBossBattleDurationRewardInfo>& WorldBossSystem::WorldBossBattleDuartionRewards() {
    static const std::optional<std::vector<WorldBossBattleDurationRewardInfo>> none;
    return OrEmpty(WorldBossRewards ? WorldBossRewards->BattleDurationRewards : none);
}

int WorldBossSystem::WorldBossRemainTimes() { return Activity() ? Activity()->WorldBossRemainTimes : 0; }
int WorldBossSystem::WorldBossWeeklyTimes() { return Activity() ? Activity()->WorldBossWeeklyTimes : 0; }
std::vector<int> WorldBossSystem::WorldBossWeeklyRewardHasGet() {
    return Activity() ? Activity()->WorldBossWeeklyRewardHasGet.value_or(std::vector<int>{}) : std::vector<int>{};
}
bool WorldBossSystem::WorldBossWeeklyExtraRewardHasGet() { return Activity() && Activity()->WorldBossWeeklyExtraRewardHasGet; }
bool WorldBossSystem::WorldBossWeeklyExtraRewardAvailable() { return Activity() && Activity()->WorldBossWeeklyExtraRewardAvailable; }

bool WorldBossSystem::IsWorldBossAvailable() { return IsWorldBossAvailable(DateTime::UtcNow()); }
bool WorldBossSystem::IsWorldBossAvailable(DateTime utcNow) {
    const auto window = ReadWindow();
    if (!window) return false;
    const std::int64_t now = TimeOfDay(utcNow);
    // Both ends belong to the window.
    if (window->start < window->end) return window->start <= now && now <= window->end;
    // Over midnight either side is enough: 22:00 to 02:00 is open at 23:00 and at 01:00. Equal
    // ends also come here and keep the boss open all day.
    return now >= window->start || now <= window->end;
}

std::string WorldBossSystem::GetWorldBossCountdown() { return GetWorldBossCountdown(DateTime::UtcNow()); }
std::string WorldBossSystem::GetWorldBossCountdown(DateTime utcNow) {
    const auto window = ReadWindow();
    // Does not ask whether the boss is open; during the window it counts to the next day's start.
    return window ? Until(window->start, utcNow) : "00:00:00";
}

std::string WorldBossSystem::GetWorldBossRemainTime() { return GetWorldBossRemainTime(DateTime::UtcNow()); }
std::string WorldBossSystem::GetWorldBossRemainTime(DateTime utcNow) {
    const auto window = ReadWindow();
    // Likewise counts to the next end even while the boss is closed.
    return window ? Until(window->end, utcNow) : "00:00:00";
}

bool WorldBossSystem::CheckHasDontGetWorldBossReward() {
    const UserActivityData* activity = Activity();
    if (!activity) return false;
    const int done = activity->WorldBossWeeklyTimes;
    const auto& claimed = activity->WorldBossWeeklyRewardHasGet;
    for (const auto& row : WorldBossWeeklyRewards()) {
        // Skips the row instead of stopping, so the rows need not be sorted by Times.
        if (row.Times > done) continue;
        // Claims hold the row's Times value, not its position; with no claim list, the first row
        // reached is waiting.
        if (!claimed || std::find(claimed->begin(), claimed->end(), row.Times) == claimed->end()) return true;
    }
    return false;
}
