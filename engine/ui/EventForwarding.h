#pragma once
// Pointer input handed on to another object's handlers, as a mask does that lets touches through to
// the one object it highlights. A forward to a gone object does nothing.

#include "engine/object/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Each returns how many handlers of the target object (not its children) got the call. A click
// reaches the click handlers, or presses the object's button when it has none.
int ForwardClick(GameObject* target, const PointerEventData& eventData);
int ForwardBeginDrag(GameObject* target, const PointerEventData& eventData);
int ForwardDrag(GameObject* target, const PointerEventData& eventData);
int ForwardEndDrag(GameObject* target, const PointerEventData& eventData);
int ForwardPointerDown(GameObject* target, const PointerEventData& eventData);
int ForwardPointerUp(GameObject* target, const PointerEventData& eventData);

}  // namespace engine::ui
