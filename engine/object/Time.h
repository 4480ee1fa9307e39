#pragma once
// The current runtime's clocks (all zero, scale 1, without a runtime).

#include "engine/object/TimeState.h"

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();

    static float timeScale();
    // Negative scales are refused.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    // Non-positive steps are refused.
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
