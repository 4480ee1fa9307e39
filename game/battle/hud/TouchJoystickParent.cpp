/*
 * Turns touches on the battle panel into a steering direction and a hold-fire flag. The pointer
 * handlers move the graphics and record the state, and Update copies that state into the GameWorld
 * while there is a current player. Lifting the finger and the recenter event both end in Recenter,
 * which clears the state. Awake has to come first: it takes the knob's reach and the base's home,
 * which the rest relies on.
 */
#include "game/battle/hud/TouchJoystickParent.h"

#include "engine/ui/RectTransformUtility.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

void TouchJoystickParent::Awake() {
    if (engine::ui::RectTransform* knob = thumb.Get()) _mRadius = knob->rect().width * 1.2f;
    rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject()->GetComponent<engine::ui::RectTransform>());
    // Read before Recenter runs, since Recenter writes this position back to the base.
    if (engine::ui::RectTransform* base = TouchJoystick.Get()) defaultPos = base->transform()->localPosition();
    Recenter();
    EventDispatcher::AddEventListener(Texts::EventTouchJoystickRecenter, this, &TouchJoystickParent::Recenter);
}

void TouchJoystickParent::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventTouchJoystickRecenter, this, &TouchJoystickParent::Recenter);
}

void TouchJoystickParent::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = CanvasGroup.Get()) group->alpha = alpha;
}

void TouchJoystickParent::Recenter() {
    isPressed = false;
    isDragging = false;
    if (engine::ui::RectTransform* base = TouchJoystick.Get()) base->transform()->SetLocalPosition(defaultPos);
    if (engine::ui::RectTransform* knob = thumb.Get()) knob->transform()->SetLocalPosition(engine::Vector3::zero);
    SetAlpha(0.2f);
    GameWorld* world = GameWorld::Instance();
    // Written here as well as in Update, so the battle stops firing and steering at once and not
    // at the next Update.
    if (world && GameWorld::CurrentPlayer) {
        world->IsHoldFiring = false;
        world->TouchJoystickDir = engine::Vector3::zero;
    }
}

void TouchJoystickParent::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    SetAlpha(0.6f);
    engine::ui::RectTransform* area = rectTransform.Get();
    engine::ui::RectTransform* base = TouchJoystick.Get();
    if (area && base) {
        // If the point cannot be converted the base stays where it is, but the press still counts.
        if (auto local = engine::ui::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera.Get()))
            base->transform()->SetLocalPosition(engine::Vector3(local->x, local->y, 0.0f));
    }
    isPressed = true;
}

void TouchJoystickParent::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (!isPressed) return;
    engine::ui::RectTransform* base = TouchJoystick.Get();
    engine::ui::RectTransform* knob = thumb.Get();
    if (!base || !knob) return;
    auto local = engine::ui::ScreenPointToLocalPointInRectangle(*base, eventData.position, eventData.pressEventCamera.Get());
    if (!local) return;
    engine::Vector2 point = *local;
    // With a reach of 120, a finger at (300, 400) is 500 away and the knob stops at (72, 96).
    if (point.magnitude() > _mRadius) point = point.normalized() * _mRadius;
    knob->transform()->SetLocalPosition(engine::Vector3(point.x, point.y, 0.0f));
    // Screen up becomes z on the ground. The vector is normalized, so the distance of the knob
    // from the centre does not change the steering.
    actorDir = engine::Vector3(point.x, 0.0f, point.y).normalized();
    isDragging = true;
    if (SurvivalHUDPanel::IsGuiding && SurvivalHUDPanel::IsGuiding() && SurvivalHUDPanel::RaiseGuideEvent)
        SurvivalHUDPanel::RaiseGuideEvent(GuideEvent::PlayerMove);
}

void TouchJoystickParent::OnPointerUp(const engine::ui::PointerEventData&) { Recenter(); }

void TouchJoystickParent::Update() {
    GameWorld* world = GameWorld::Instance();
    if (!world || !GameWorld::CurrentPlayer) return;
    world->IsHoldFiring = isPressed;
    world->TouchJoystickDir = isDragging ? actorDir : engine::Vector3::zero;
}
