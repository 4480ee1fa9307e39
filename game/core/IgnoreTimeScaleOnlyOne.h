#pragma once
// Keeps the animation of its own object running in real time while the game is paused or slowed.

#include "engine/object/MonoBehaviour.h"

class IgnoreTimeScaleOnlyOne : public engine::MonoBehaviour {
public:
    // Seconds of real time since the component was last enabled.
    float progressTime = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
};
