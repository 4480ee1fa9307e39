#pragma once
// Real time since the application started, in seconds, from a clock that only moves forward: moving the
// device's wall clock does not move it. Tests may hold it at a set value and move it by hand.

#include <optional>

namespace engine {

class MonotonicClock {
public:
    // The set value while one is set, else the seconds since the first use of the clock.
    static double Seconds();
    // Holds the clock at `seconds` (none: back to the running clock).
    static void Set(std::optional<double> seconds);
    // Moves a set clock; a running clock is left alone.
    static void Advance(double seconds);
};

}  // namespace engine
