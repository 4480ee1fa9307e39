/*
 * Forwards clock reads to the current runtime's TimeState and checks the three values callers may
 * change before storing them. Without a runtime, reads come from a constant idle state and
 * accepted writes are dropped.
 */
#include "engine/object/Time.h"

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

namespace engine {
namespace {

const TimeState& Read() {
    // Default-constructed, so even here the fixed step reads 0.02 and the maximum delta one third.
    static const TimeState idle;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->time() : idle;
}

TimeState* Write() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->time() : nullptr;
}

}  // namespace

float Time::deltaTime() { return Read().deltaTime; }
float Time::unscaledDeltaTime() { return Read().unscaledDeltaTime; }
// Narrowed from double: near 100000 seconds a float moves in steps of about 0.008, which
// timeAsDouble avoids.
float Time::time() { return static_cast<float>(Read().time); }
double Time::timeAsDouble() { return Read().time; }
float Time::unscaledTime() { return static_cast<float>(Read().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Read().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Read().realtimeSinceStartup); }
int Time::frameCount() { return Read().frameCount; }
bool Time::inFixedTimeStep() { return Read().inFixedTimeStep; }
float Time::timeScale() { return Read().timeScale; }
float Time::fixedDeltaTime() { return Read().fixedDeltaTime; }
float Time::maximumDeltaTime() { return Read().maximumDeltaTime; }

void Time::SetTimeScale(float scale) {
    // The negated compare also refuses NaN, for which `scale < 0.0f` would be false; zero is
    // accepted.
    if (!(scale >= 0.0f)) {
        Debug::LogError("Time scale must be zero or more");
        return;
    }
    if (TimeState* state = Write()) state->timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("Fixed delta time must be more than zero");
        return;
    }
    if (TimeState* state = Write()) state->fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("Maximum delta time must be more than zero");
        return;
    }
    if (TimeState* state = Write()) state->maximumDeltaTime = seconds;
}

}  // namespace engine
