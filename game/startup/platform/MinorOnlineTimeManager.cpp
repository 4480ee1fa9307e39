/*
 * Holds a minor's login and play to a window on the game clock. Both checks first store the time
 * in dtNow, then have InitTimeLimit read the window, then test the day and the second of the day;
 * the order matters because the later tests read members and limit info that the earlier steps
 * vouch for. Update repeats the play check at an interval, and ChoosePlayerCheckRemainTenMinutes
 * runs it on demand before an action.
 */
#include "game/startup/platform/MinorOnlineTimeManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "game/player/UserData.h"
#include "game/startup/platform/AntiAddictionManager.h"

namespace {

// "hh:mm:ss" (hours up to 24) as seconds of the day.
std::optional<int> SecondsOfDay(std::string_view text) {
    int parts[3] = {0, 0, 0};
    // The first two rounds cut at a colon and the third takes all that is left, so a fourth field
    // fails the full-length test below. "22:30:00" gives 22, 30 and 0, hence 81000.
    for (int i = 0; i < 3; ++i) {
        const auto colon = i < 2 ? text.find(':') : text.size();
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view part = text.substr(0, colon);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        text.remove_prefix(std::min(text.size(), colon + 1));
    }
    if (parts[0] < 0 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) return std::nullopt;
    const int seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    // "24:00:00" gives 86400 and passes, so a window can run to the end of the day; "24:00:01" is
    // refused.
    return seconds <= 86400 ? std::optional<int>(seconds) : std::nullopt;
}

}  // namespace

MinorOnlineTimeManager* MinorOnlineTimeManager::Instance() {
    if (MinorOnlineTimeManager* live = instance_.Get(); engine::IsAlive(live)) return live;
    engine::GameObject* object = engine::GameObject::Create("MinorOnlineTimeManager");
    engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<MinorOnlineTimeManager>();
}

void MinorOnlineTimeManager::Awake() { instance_ = engine::Ref<MinorOnlineTimeManager>(this); }

void MinorOnlineTimeManager::OnDestroy() {
    // A newer instance may already hold the slot, and destroying an older one must not empty it.
    if (instance_.Get() == this) instance_.Reset();
}

bool MinorOnlineTimeManager::IsAdult() {
    return AntiAddictionManager::Instance().UserVerifyRealName == VerifyRealNameState::Adult;
}

bool MinorOnlineTimeManager::InitTimeLimit() {
    if (limitTimeInitOver) return true;
    const auto& info = AntiAddictionManager::Instance().MinorPlayTimeLimitInfo;
    if (!info) return false;
    const auto start = SecondsOfDay(info->StartTime);
    const auto stop = SecondsOfDay(info->StopTime);
    // Nothing is stored until both ends parse, so after a failure the next check tries again.
    if (!start || !stop) {
        engine::Debug::LogWarning("MinorOnlineTimeManager: unreadable window " + info->StartTime + " - " + info->StopTime);
        return false;
    }
    timeStrictStart = *start;
    timeStrictEnd = *stop;
    limitTimeInitOver = true;
    return true;
}

bool MinorOnlineTimeManager::IsPlayingDay() const {
    const date::weekday day = dtNow.DayOfWeek();
    if (std::find(minorOnlineDayOfWeek.begin(), minorOnlineDayOfWeek.end(), day) != minorOnlineDayOfWeek.end()) {
        return true;
    }
    // Packs the date the way the holiday list does: 1 May 2030 becomes 20300501.
    const auto ymd = dtNow.YearMonthDay();
    const int number = static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
                       static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Dereferences the limit info unchecked, so InitTimeLimit must have succeeded first; both
    // callers stop when it fails.
    const auto& holidays = AntiAddictionManager::Instance().MinorPlayTimeLimitInfo->Holidays;
    return std::find(holidays.begin(), holidays.end(), number) != holidays.end();
}

bool MinorOnlineTimeManager::IsInsideWindow() {
    currentTimeSec = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(dtNow - dtNow.Date()).count());
    // The end is exclusive: with a stop of 21:00:00 (75600) the last playing second is 75599.
    return timeStrictStart <= currentTimeSec && currentTimeSec < timeStrictEnd;
}

bool MinorOnlineTimeManager::MinorCheckLogin() {
    if (IsAdult()) return true;
    dtNow = UserData::Now();
    if (InitTimeLimit() && IsPlayingDay() && IsInsideWindow()) return true;
    AntiAddictionManager::Instance().ShowLoginTimeLimitMessage();
    return false;
}

// Adults are not let through here, so each caller tests IsAdult first.
bool MinorOnlineTimeManager::CheckDuringPlay() {
    dtNow = UserData::Now();
    if (!InitTimeLimit() || !IsPlayingDay() || !IsInsideWindow()) {
        AntiAddictionManager::Instance().ShowPlayTimeLimitMessage();
        return true;
    }
    // Uses the currentTimeSec that IsInsideWindow has just set. With an end of 75600, second 75000
    // leaves exactly 600 and gives no warning; 75001 does.
    if (!hasTenMinutesTipsShown && static_cast<float>(timeStrictEnd - currentTimeSec) < tenMinuteTipsSecond) {
        hasTenMinutesTipsShown = true;
        AntiAddictionManager::Instance().ShowPlayTimeRemainTenTips();
        return true;
    }
    return false;
}

void MinorOnlineTimeManager::Update() {
    // Unscaled, so that a paused game does not stop the clock of the window.
    const float now = engine::Time::unscaledTime();
    if (now - lastCheckTime <= checkInterval) return;
    lastCheckTime = now;
    if (IsAdult()) return;
    CheckDuringPlay();
}

void MinorOnlineTimeManager::ChoosePlayerCheckRemainTenMinutes(const std::function<void()>& action) {
    if (!IsAdult() && CheckDuringPlay()) return;
    if (action) action();
}
