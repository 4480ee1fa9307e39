#pragma once
// Rolls the battle camera for a moment on EventShakeCamera: each frame of the shake the roll of the
// battle's shake angles moves by a small random step, alternately left and right, held within the
// limit; when the shake ends the roll goes back to level.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

class EasyCameraShaker : public engine::MonoBehaviour {
public:
    EasyCameraShaker() = default;
    EasyCameraShaker(const EasyCameraShaker& other) = default;

    engine::Ref<engine::Camera> Camera;
    float ShakeDuration = 0.2f;
    // Not used by the camera's roll.
    float ShakeLevel = 10;
    // Degrees either way.
    float ShakeLimit = 5;

    void Shake();
    bool IsShaking() const { return isShaking; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isShaking = false;
    float shakeEnterTime = 0;
    float shakeSymbol = 1;
};
