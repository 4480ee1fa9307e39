#pragma once
// The floating touch joystick of the battle panel: the base jumps to where a finger goes down, the
// knob follows the finger within a circle, and the battle reads the steering direction and whether a
// finger holds fire.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class TouchJoystickParent : public engine::MonoBehaviour,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler {
public:
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    // The base, and the knob inside it.
    engine::Ref<engine::ui::RectTransform> TouchJoystick;
    engine::Ref<engine::ui::RectTransform> thumb;
    // Read by nothing.
    float Dis = 0.0f;

    // Farthest the knob goes from the base centre: 1.2 knob widths.
    float _mRadius = 0.0f;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Vector3 defaultPos;
    bool isPressed = false;
    bool isDragging = false;
    // On the ground plane (x, 0, z), unit length once dragged.
    engine::Vector3 actorDir;

    // Released: base home, knob centred, faint; the battle neither fires nor steers.
    void Recenter();

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
};
