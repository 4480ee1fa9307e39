#pragma once
// Jitters an interface element on EventShakeUI: each frame of the shake it stands at a random point
// within `ShakeLevel` of its place, and afterwards exactly back at local zero.

#include "engine/object/MonoBehaviour.h"

class EasyUIShaker : public engine::MonoBehaviour {
public:
    EasyUIShaker() = default;
    EasyUIShaker(const EasyUIShaker& other) = default;

    float ShakeDuration = 0.2f;
    float ShakeLevel = 10;

    void Shake();
    bool IsShaking() const { return isShaking; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isShaking = false;
    float shakeEnterTime = 0;
    bool subscribed = false;
};
