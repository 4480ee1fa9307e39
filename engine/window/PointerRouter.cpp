/*
 * Turns mouse presses, moves and releases into UI events, using the rectangles that the canvas
 * painter recorded. Down chooses who receives the gesture and stores it: the object hit, a pointer
 * handler, or else a slider or scroll view to drag. Move and Up work from those stored references
 * and do not choose again, so a drag stays with its receiver when the pointer leaves it. Up ends
 * the gesture, taps if the pointer is still over the object hit, and forgets the receivers.
 */
#include "engine/window/PointerRouter.h"

#include <vector>

#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::window {
namespace {

template <class T>
GameObject* NearestWith(GameObject* object) {
    for (; object; object = object->transform()->parent() ? object->transform()->parent()->gameObject() : nullptr) {
        if (object->GetComponent<T>()) return object;
    }
    return nullptr;
}

// Looks at an object's handlers before asking whether it is a control, so a control with its own
// handler still gets its events. For a label on a plain button inside a panel with handlers, the
// walk stops at the button and the panel hears nothing.
GameObject* NearestHandler(GameObject* object) {
    for (; object; object = object->transform()->parent() ? object->transform()->parent()->gameObject() : nullptr) {
        if (object->GetComponent<ui::IPointerDownHandler>() || object->GetComponent<ui::IDragHandler>() ||
            object->GetComponent<ui::IPointerUpHandler>()) {
            return object;
        }
        // A control stops the search: a button's press is its own, not its parent's.
        if (object->GetComponent<ui::Selectable>() || object->GetComponent<ui::ScrollRect>()) return nullptr;
    }
    return nullptr;
}

// Collects the handlers into a local list first, so the loop does not depend on the object's
// component list while handlers run. Null and inactive objects are skipped.
template <class Handler, class Call>
void Deliver(GameObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) return;
    std::vector<Handler*> handlers;
    object->GetComponents(handlers);
    for (Handler* handler : handlers) call(*handler);
}

// Flips y between the mouse's top-left origin and the UI's bottom-left one: with a height of 600,
// y = 100 becomes 500.
Vector2 ToScreen(Vector2 point, int pictureHeight) { return {point.x, static_cast<float>(pictureHeight) - point.y}; }

}  // namespace

GameObject* PointerRouter::TargetAt(Vector2 point) const {
    const auto& targets = canvases_.targets();
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    // Walked from the back, so that of overlapping targets the later entry wins.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        GameObject* object = it->object.Get();
        if (object && object->activeInHierarchy() && it->rect.Contains(x, y)) return object;
    }
    return nullptr;
}

// Moves the stored position as well as building the event, so call it once per step: a second call
// at the same point gives a zero delta.
ui::PointerEventData PointerRouter::EventAt(Vector2 screen) {
    pointer_.delta = screen - pointer_.position;
    pointer_.position = screen;
    pointer_.pressEventCamera = camera_;
    return pointer_;
}

void PointerRouter::Down(Vector2 point, int pictureHeight) {
    const Vector2 screen = ToScreen(point, pictureHeight);
    ui::Input::PressPointer(screen);
    GameObject* target = TargetAt(point);
    pressed_ = true;
    target_ = Ref<GameObject>(target);
    camera_ = {};
    for (const PointerTarget& t : canvases_.targets()) {
        if (t.object.Get() == target) camera_ = t.camera;
    }
    pointer_ = ui::PointerEventData{};
    pointer_.position = screen;
    pointer_.pressPosition = screen;
    GameObject* handler = NearestHandler(target);
    handler_ = Ref<GameObject>(handler);
    GameObject* slider = NearestWith<ui::Slider>(target);
    // A handler shuts out both kinds of drag taker. Without one, a slider at or above the target
    // is preferred to a scroll view.
    dragTaker_ = Ref<GameObject>(handler ? nullptr : slider ? slider : NearestWith<ui::ScrollRect>(target));
    const ui::PointerEventData data = EventAt(screen);
    Deliver<ui::IPointerDownHandler>(handler, [&](ui::IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (GameObject* taker = dragTaker_.Get()) {
        if (auto* scroll = taker->GetComponent<ui::ScrollRect>()) scroll->OnBeginDrag(screen);
    }
    // The position has not changed since the press, so this does not start a drag, but it does
    // bring an interactable slider to the pressed point at once.
    Move(point, pictureHeight);
}

void PointerRouter::Move(Vector2 point, int pictureHeight) {
    const Vector2 screen = ToScreen(point, pictureHeight);
    ui::Input::SetPointerPosition(screen);
    if (!pressed_) return;
    if (screen.x != pointer_.position.x || screen.y != pointer_.position.y) pointer_.dragging = true;
    const ui::PointerEventData data = EventAt(screen);
    if (pointer_.dragging) Deliver<ui::IDragHandler>(handler_.Get(), [&](ui::IDragHandler& h) { h.OnDrag(data); });
    GameObject* taker = dragTaker_.Get();
    if (!taker) return;
    if (auto* slider = taker->GetComponent<ui::Slider>(); slider && slider->IsInteractable()) {
        if (const auto* rect = taker->GetComponent<ui::RectTransform>()) {
            const auto corners = rect->GetWorldCorners();
            const float left = corners[0].x, right = corners[2].x;
            // With corners at 100 and 300, a pointer at 150 gives 0.25. Past the ends the value
            // falls below 0 or above 1 and is passed on unclamped; an empty width is skipped to
            // avoid dividing by zero.
            if (right > left) slider->SetNormalizedValue((screen.x - left) / (right - left));
        }
    } else if (auto* scroll = taker->GetComponent<ui::ScrollRect>(); scroll && pointer_.dragging) {
        scroll->OnDrag(screen);
    }
}

void PointerRouter::Up(Vector2 point, int pictureHeight) {
    if (!pressed_) return;
    // Delivers the last stretch of the drag before the release; this needs pressed_ still true, as
    // Move returns early without it.
    Move(point, pictureHeight);
    pressed_ = false;
    const Vector2 screen = ToScreen(point, pictureHeight);
    const ui::PointerEventData data = EventAt(screen);
    Deliver<ui::IPointerUpHandler>(handler_.Get(), [&](ui::IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (GameObject* taker = dragTaker_.Get()) {
        if (auto* scroll = taker->GetComponent<ui::ScrollRect>()) scroll->OnEndDrag(screen);
    }
    // A tap: released over what it pressed.
    GameObject* pressed = target_.Get();
    if (pressed && TargetAt(point) == pressed) {
        if (GameObject* control = NearestWith<ui::Selectable>(pressed)) {
            if (auto* button = control->GetComponent<ui::Button>()) button->Press();
            else if (auto* toggle = control->GetComponent<ui::Toggle>()) toggle->Press();
        }
        // The click goes to the nearest click handler, in addition to the button or toggle press,
        // and this walk does not stop at controls.
        for (GameObject* o = pressed; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
            if (o->GetComponent<ui::IPointerClickHandler>()) {
                Deliver<ui::IPointerClickHandler>(o, [&](ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
                break;
            }
        }
    }
    target_ = {};
    handler_ = {};
    dragTaker_ = {};
}

}  // namespace engine::window
