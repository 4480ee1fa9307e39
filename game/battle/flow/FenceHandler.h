#pragma once
// A fence of the battle scene that stands for `Life` seconds of scaled time: it opens the battle's
// fence window when it starts, and when its life is up every live fence hears the exit, plays
// "FenceDown" and goes 0.3 s later.

#include "engine/object/MonoBehaviour.h"

class FenceHandler : public engine::MonoBehaviour {
public:
    FenceHandler() = default;
    FenceHandler(const FenceHandler& other) : MonoBehaviour(other), Life(other.Life) {}

    static constexpr float DownTime = 0.3f;

    // Seconds; set on the template.
    float Life = 0;
    float startTime = 0;
    bool isDead = false;

    void OnExitFence();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
