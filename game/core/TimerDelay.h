#pragma once
// Runs a callback once after a delay, in real time (going on while the game is paused) or in game time.
// Each task is one routine on the start-up component; stopping that routine cancels the task.

#include <functional>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"

class TimerDelay {
public:
    using Task = std::function<void()>;

    // The component the tasks run on: the start-up component sets itself here when it wakes.
    static inline engine::Ref<engine::MonoBehaviour> TaskHost;

    // After `delay` seconds of real time, on a later frame even for 0. An empty handle (logged) when
    // there is no start-up component to host it.
    static engine::RoutineHandle Schedule(float delay, Task task);
    static engine::RoutineHandle ScheduleRealTime(float delay, Task task);
    // After `delay` seconds of game time; the wait stands still while the time scale is 0.
    static engine::RoutineHandle ScheduleTime(float delay, Task task);
};
