#pragma once
// Keeps the animations of a screen or effect object (and of everything below it) running in real time
// while the game is paused or slowed.

#include "engine/object/MonoBehaviour.h"

class IgnoreTimeScale : public engine::MonoBehaviour {
public:
    // Leave the object alone while the time scale is exactly 1.
    bool IsAutoIgnore = false;
    // Seconds of real time since the component was last enabled.
    float progressTime = 0.0f;

protected:
    void OnEnable() override;
    void LateUpdate() override;
};
