/*
 * Turns a callback into a routine that first waits and then calls it, and hands that routine to
 * the current runtime's scheduler. Both entry points look the runtime up first and start nothing
 * without one.
 */
#include "engine/object/Later.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"
#include "engine/object/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

// The action is taken by value, so the coroutine's own frame keeps it alive across the waits after
// the caller has returned.
Routine AfterFrames(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i) co_await WaitForNextFrame();
    action();
}

Routine AfterRealtime(std::function<void()> action, double seconds) {
    // Measured from the call; every wait ends at a later frame, so 0 still answers a frame later.
    co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    action();
}

Runtime* RuntimeFor(const char* what) {
    AssertMainThread();
    Runtime* runtime = Runtime::Current();
    if (!runtime) Debug::LogError(std::string(what) + ": no runtime runs; the action is dropped");
    return runtime;
}

}  // namespace

bool RunLater(std::function<void()> action, int frames) {
    Runtime* runtime = RuntimeFor("RunLater");
    // An empty action is refused here, because calling an empty std::function frames later would
    // throw inside the routine.
    if (!runtime || !action) return false;
    // RunLater(action, 0) becomes one frame, so the loop still waits once before the action.
    runtime->routines().Start(AfterFrames(std::move(action), std::max(frames, 1)));
    return true;
}

bool RunAfterRealtime(double seconds, std::function<void()> action) {
    Runtime* runtime = RuntimeFor("RunAfterRealtime");
    if (!runtime || !action) return false;
    runtime->routines().Start(AfterRealtime(std::move(action), seconds));
    return true;
}

}  // namespace engine
