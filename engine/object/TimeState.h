#pragma once
// The runtime's clocks, advanced by Runtime::Step; tests may set any of them.

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;          // scaled; the fixed step's length inside FixedUpdate
    float unscaledDeltaTime = 0.0f;  // real, after the maximumDeltaTime cap
    double time = 0.0;               // scaled time since start-up
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine
