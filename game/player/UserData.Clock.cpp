// The game clock and the roll-over checks of the player record.

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/platform/MonotonicClock.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MathUtils.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

// Keeps game time as an anchor date-time plus the seconds the monotonic clock has counted since,
// so changing the device clock after the anchor is set does not move it. The refresh methods
// compare CurrentLoginDate with LastLoginDate by day, week and month, reset the daily values and
// raise the roll-over events. Both dates must therefore hold their values before a refresh runs.
SC_STATIC(UserData, lastDateTime);
SC_STATIC(UserData, lastTimeSinceStartup, 0.0);
SC_STATIC(UserData, clockStarted, false);
SC_STATIC(UserData, CurrentLoginDate);
SC_STATIC(UserData, LastLoginDate);
SC_STATIC(UserData, IsFristGame, 0);
SC_STATIC(UserData, IsRateShownToday, false);
SC_STATIC(UserData, VideoUpgradeWeaponTimeToday, 0);
SC_STATIC(UserData, VideoUpgradeMercenaryTimeToday, 0);

namespace {

constexpr std::int64_t kTicksPerMillisecond = 10000;

}  // namespace

DateTime UserData::Now() {
    // Until SetNow has been called, the first read anchors the game clock to the device's time; a
    // later SetNow, such as the one from a login reply, replaces that anchor.
    if (!clockStarted) SetNow(DateTime::Now());
    const double elapsed = engine::MonotonicClock::Seconds() - lastTimeSinceStartup;
    // Elapsed time is cut down to whole milliseconds: 1.2345 s gives 1234 ms, which is 12340000
    // ticks.
    const auto milliseconds = static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
    return lastDateTime + TimeSpan(milliseconds * kTicksPerMillisecond);
}

void UserData::SetNow(DateTime now) {
    // The date and the monotonic reading form one anchor and have to change together; a new date
    // with the old reading would add the time already elapsed a second time.
    lastDateTime = now;
    lastTimeSinceStartup = engine::MonotonicClock::Seconds();
    clockStarted = true;
}

DateTime UserData::Today() { return Now().Date(); }

// There are 10000 ticks to a millisecond, so 10000000 to a second: 25000000 ticks read as 2.5.
double UserData::GetCurrentTimeSecond() { return static_cast<double>(Now().Ticks()) / 10000000.0; }

DateTime UserData::ToLocalDateTime(std::string_view text) {
    const std::optional<DateTime> parsed = DateTime::TryParse(text);
    if (!parsed) {
        engine::Debug::LogWarning("ToLocalDateTime: not a date-time: \"" + std::string(text) + "\"");
        // Text that does not parse yields the device's time, so a caller that feeds the result to
        // SetNow still gets a usable clock.
        return DateTime::Now();
    }
    const DateTime local = parsed->ToLocalTime();
    engine::Debug::LogDebug("UTC " + parsed->ToUniversalTime().ToRoundTripString());
    engine::Debug::LogDebug("Local " + DateTime::Now().ToRoundTripString());
    return local;
}

bool UserData::RefreshDailyData() {
    // Calendar dates are compared, not elapsed hours: 23:59 to 00:01 is a new day. The test is for
    // inequality, so a current date earlier than the last one counts as well.
    if (LastLoginDate.Date() == CurrentLoginDate.Date()) return false;
    VideoUpgradeWeaponTimeToday = 0;
    VideoUpgradeMercenaryTimeToday = 0;
    IsFristGame = 0;
    IsRateShownToday = false;
    // The activity and shop blocks' daily counters read 0 until those blocks come with their record.
    UserPrefsX::SetInt("PPkey_ActivityLevel", 0);
    UserPrefsX::SetInt("PPkey_ActivityLevelDailyChest", 0);
    UserPrefsX::SetInt("PPkey_OfflineVideoCount", 0);
    UserPrefsX::SetInt("PPkey_OfflinePyhCount", 0);
    UserPrefsX::SetInt("PPkey_VideoBugEnergy", 0);
    UserPrefsX::SetInt("PPKey_IsFristGame", 0);
    UserPrefsX::SetInt("IsRateShownToday", 0);
    // Raised after the resets, so listeners find the counters already at zero.
    EventDispatcher::TriggerEvent(Texts::EventNewDayCome);
    return true;
}

bool UserData::RefreshWeeklyData() {
    const int currentWeek = MathUtils::GetWeekOfYear(CurrentLoginDate);
    const int lastWeek = MathUtils::GetWeekOfYear(LastLoginDate);
    const int currentYear = static_cast<int>(CurrentLoginDate.YearMonthDay().year());
    const int lastYear = static_cast<int>(LastLoginDate.YearMonthDay().year());
    // The year is needed beside the week number: week 10 of one year and week 10 of the next have
    // equal numbers but are still a roll-over.
    if (currentWeek == lastWeek && lastYear >= currentYear) return false;
    SaveUserData();
    EventDispatcher::TriggerEvent(Texts::EventNewUserWeekCome);
    return true;
}

void UserData::RefreshMonthData() {
    const date::year_month_day current = CurrentLoginDate.YearMonthDay();
    const date::year_month_day last = LastLoginDate.YearMonthDay();
    if (current.month() == last.month() && last.year() >= current.year()) return;
    EventDispatcher::TriggerEvent(Texts::EventNewUserMonthCome);
}

void UserData::OnLoginRefresh() {
    // Both results are taken before they are tested; calling the methods inside the || would skip
    // the weekly check whenever the day had changed.
    const bool newDay = RefreshDailyData();
    const bool newWeek = RefreshWeeklyData();
    RefreshMonthData();
    if (newDay || newWeek) SaveUserData();
}

void UserData::OnNewDayWhileRunning() {
    CurrentLoginDate = Today();
    RefreshDailyData();
    RefreshWeeklyData();
    RefreshMonthData();
    // Moved only after the three checks, which would otherwise compare a date with itself and find
    // nothing. From here on, another call on the same day finds no difference.
    LastLoginDate = CurrentLoginDate;
    EventDispatcher::TriggerEvent(Texts::EventOnlineNewDay);
    UpdateRedDot();
}
