#pragma once
// Runs an action on the main thread at a later frame of the current runtime, never inside the call
// that asks for it: the way a device SDK answers a call. Main thread only. Without a running runtime
// no later frame will come; the action is then dropped with an error and the call answers false.

#include <functional>

#include "engine/routine/RoutineScheduler.h"

namespace engine {

// After Update, `frames` frames from now (at least one).
bool RunLater(std::function<void()> action, int frames = 1);
// After Update on the first later frame by which this much real time has passed, whatever the time
// scale (a paused game still gets its answer).
bool RunAfterRealtime(double seconds, std::function<void()> action);

}  // namespace engine
