/*
 * Keeps one optional held time for the process; reads return it while present and ask the system
 * clock otherwise.
 */
#include "engine/platform/UtcClock.h"

namespace engine {
namespace {

std::optional<UtcClock::TimePoint>& Held() {
    static std::optional<UtcClock::TimePoint> held;
    return held;
}

}  // namespace

UtcClock::TimePoint UtcClock::Now() {
    if (const auto& held = Held()) return *held;
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

std::int64_t UtcClock::NowMilliseconds() {
    // Floor rounds towards the past even before 1970: 1.5 ms before the epoch gives -2, where a
    // truncating cast would give -1.
    return std::chrono::floor<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void UtcClock::Set(std::optional<TimePoint> time) { Held() = time; }

void UtcClock::SetMilliseconds(std::int64_t unixMilliseconds) {
    Held() = TimePoint(std::chrono::milliseconds(unixMilliseconds));
}

void UtcClock::Advance(std::chrono::nanoseconds by) {
    if (auto& held = Held()) *held += by;
}

bool UtcClock::IsSet() { return Held().has_value(); }

}  // namespace engine
