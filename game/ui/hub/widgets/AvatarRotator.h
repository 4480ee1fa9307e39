#pragma once
// Turns a 3D avatar preview by horizontal drags across an interface area, smoothed: dragging right turns
// it to negative yaw, `rotationSpeed` degrees per 50 pixels.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class AvatarRotator : public engine::MonoBehaviour {
public:
    AvatarRotator() = default;
    AvatarRotator(const AvatarRotator& other) = default;

    engine::Ref<engine::GameObject> avatarObject;
    // The area that takes the drags; its own rectangle when unset.
    engine::Ref<engine::ui::RectTransform> targetUI;
    float rotationSpeed = 10;
    float initialRotationY = -30;
    float rotationSmoothTime = 0.1f;

    void SetAvatarObject(engine::GameObject* avatar);
    void ResetRotation();
    // The target and the avatar at `angle` now; the smoothed yaw comes back towards it from where it was.
    void SetRotation(float angle);
    void OnAvatarDrag(const engine::ui::PointerEventData& pointer);

    float TargetRotationY() const { return targetRotationY; }
    float CurrentRotationY() const { return currentRotationY; }
    bool IsDragging() const { return isDragging; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { isDragging = false; }

private:
    void Turn(float yaw);

    bool isDragging = false;
    float lastMouseX = 0;
    float targetRotationY = 0;
    float currentRotationY = 0;
    float rotationVelocity = 0;
};
