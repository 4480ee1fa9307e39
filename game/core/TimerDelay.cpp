/*
 * Each public call picks a clock and goes through Host, which starts RunAfter as a routine on
 * TaskHost; Schedule and ScheduleRealTime both use real time.
 */
#include "game/core/TimerDelay.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"

namespace {

// Takes the task by value so that the routine's own frame keeps it alive through the wait.
engine::Routine RunAfter(float delay, bool realTime, TimerDelay::Task task) {
    if (realTime) {
        co_await engine::WaitForSecondsRealtime(delay);
    } else {
        co_await engine::WaitForSeconds(delay);
    }
    // Calling an empty std::function would throw, so an empty task just lets the wait end.
    if (task) task();
}

engine::RoutineHandle Host(float delay, bool realTime, TimerDelay::Task task) {
    engine::MonoBehaviour* host = TimerDelay::TaskHost.Get();
    if (!engine::IsAlive(host) || !host->isActiveAndEnabled()) {
        engine::Debug::LogError("TimerDelay: no start-up component to run the task on");
        return {};
    }
    return host->StartRoutine(RunAfter(delay, realTime, std::move(task)));
}

}  // namespace

engine::RoutineHandle TimerDelay::Schedule(float delay, Task task) { return Host(delay, true, std::move(task)); }

engine::RoutineHandle TimerDelay::ScheduleRealTime(float delay, Task task) {
    return Host(delay, true, std::move(task));
}

engine::RoutineHandle TimerDelay::ScheduleTime(float delay, Task task) { return Host(delay, false, std::move(task)); }
