/*
 * Drags on the target area move a wanted yaw, and each frame the shown yaw eases towards it and is
 * written to the avatar. Awake hooks the pointer handlers onto the area's relay; a press starts
 * the drag and the following moves shift only the target, leaving the turn itself to Update.
 * Without an avatar, drags and frames change nothing.
 */
#include "game/ui/hub/widgets/AvatarRotator.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/ui/PointerEventRelay.h"

void AvatarRotator::Awake() {
    targetRotationY = currentRotationY = initialRotationY;
    if (!targetUI) targetUI = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    engine::ui::RectTransform* area = targetUI.Get();
    if (!area) return;
    auto* relay = area->gameObject()->GetComponent<engine::ui::PointerEventRelay>();
    if (!relay) relay = area->gameObject()->AddComponent<engine::ui::PointerEventRelay>();
    using Kind = engine::ui::PointerEventRelay::Kind;
    // The relay may sit on another object and outlive this component, so the handlers hold a
    // handle and do nothing once it is gone.
    const engine::Ref<AvatarRotator> self(this);
    // Replaces whatever handlers the area's relay held before, so one area serves one rotator.
    relay->entries.clear();
    relay->entries.push_back({Kind::PointerDown, [self](const engine::ui::PointerEventData& pointer) {
                                  if (AvatarRotator* live = self.Get()) {
                                      live->isDragging = true;
                                      // The press sets the reference point, so the first move adds
                                      // only its own distance and the avatar does not jump.
                                      live->lastMouseX = pointer.position.x;
                                  }
                              }});
    relay->entries.push_back({Kind::Drag, [self](const engine::ui::PointerEventData& pointer) {
                                  if (AvatarRotator* live = self.Get()) live->OnAvatarDrag(pointer);
                              }});
    relay->entries.push_back({Kind::PointerUp, [self](const engine::ui::PointerEventData&) {
                                  if (AvatarRotator* live = self.Get()) live->isDragging = false;
                              }});
}

void AvatarRotator::OnAvatarDrag(const engine::ui::PointerEventData& pointer) {
    if (!isDragging || !avatarObject) return;
    // With a speed of 10, a drag of 50 pixels to the right adds 50 * 10 * -0.02 = -10, taking -30
    // to -40.
    targetRotationY += (pointer.position.x - lastMouseX) * rotationSpeed * -0.02f;
    lastMouseX = pointer.position.x;
}

void AvatarRotator::Update() {
    if (!avatarObject) return;
    // The velocity carries over between frames for the easing; the infinite limit leaves the
    // turning speed uncapped.
    currentRotationY = engine::Mathf::SmoothDamp(currentRotationY, targetRotationY, rotationVelocity, rotationSmoothTime,
                                                 std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    Turn(currentRotationY);
}

void AvatarRotator::Turn(float yaw) {
    if (engine::GameObject* avatar = avatarObject.Get()) avatar->transform()->SetLocalEulerAngles({0, yaw, 0});
}

void AvatarRotator::SetAvatarObject(engine::GameObject* avatar) {
    avatarObject = engine::Ref<engine::GameObject>(avatar);
    if (avatar) ResetRotation();
}

void AvatarRotator::ResetRotation() {
    // Setting both yaws together makes the turn immediate, with no distance left to ease over.
    targetRotationY = currentRotationY = initialRotationY;
    Turn(initialRotationY);
}

void AvatarRotator::SetRotation(float angle) {
    targetRotationY = angle;
    Turn(angle);
}
