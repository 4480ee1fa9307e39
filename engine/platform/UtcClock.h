#pragma once
// The device's wall clock in UTC. Tests and headless runs may hold it at a set time and move it by hand;
// otherwise it reads the system clock.

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class UtcClock {
public:
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

    // The set time while one is set, else the system clock.
    static TimePoint Now();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t NowMilliseconds();

    // Holds the clock at `time` (none: back to the system clock).
    static void Set(std::optional<TimePoint> time);
    static void SetMilliseconds(std::int64_t unixMilliseconds);
    // Moves a set clock; a free-running clock is left alone.
    static void Advance(std::chrono::nanoseconds by);
    static bool IsSet();
};

}  // namespace engine
