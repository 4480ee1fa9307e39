/*
 * Counts seconds from a steady clock's start point, or reports a held number once one is set. All
 * calls share one state, which is built, and its start point taken, by whichever call comes first.
 */
#include "engine/platform/MonotonicClock.h"

#include <chrono>

namespace engine {
namespace {

struct State {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool held = false;
    double heldSeconds = 0;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

double MonotonicClock::Seconds() {
    const State& state = TheState();
    if (state.held) return state.heldSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - state.start).count();
}

void MonotonicClock::Set(std::optional<double> seconds) {
    State& state = TheState();
    // Releasing the clock leaves the start point alone, so time spent held is included when it
    // runs again.
    state.held = seconds.has_value();
    state.heldSeconds = seconds.value_or(0);
}

void MonotonicClock::Advance(double seconds) {
    State& state = TheState();
    if (state.held) state.heldSeconds += seconds;
}

}  // namespace engine
