/*
 * Passes a pointer event to the handlers of one kind found on a target object and counts them. The
 * forwarding functions share one template and differ in the handler interface and the method
 * called; only the click has a fallback, to the object's button.
 */
#include "engine/ui/EventForwarding.h"

#include <vector>

#include "engine/ui/Button.h"

namespace engine::ui {

namespace {

template <class Handler, class Call>
int Forward(GameObject* target, Call call) {
    if (!target) return 0;
    // Gathered first: a handler may add or remove components.
    std::vector<Handler*> handlers = target->GetComponents<Handler>();
    // Handlers are called in the order gathered, and the count returned is that of the gathered
    // list.
    for (Handler* handler : handlers) call(*handler);
    return static_cast<int>(handlers.size());
}

}  // namespace

int ForwardClick(GameObject* target, const PointerEventData& eventData) {
    const int reached =
        Forward<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(eventData); });
    // The button is tried only when no click handler was found, so a click is not delivered twice.
    if (reached > 0 || !target) return reached;
    Button* button = target->GetComponent<Button>();
    // A button that refuses the press counts as 0, the same as no button.
    return button && button->Press() ? 1 : 0;
}

int ForwardBeginDrag(GameObject* target, const PointerEventData& eventData) {
    return Forward<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
}

int ForwardDrag(GameObject* target, const PointerEventData& eventData) {
    return Forward<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(eventData); });
}

int ForwardEndDrag(GameObject* target, const PointerEventData& eventData) {
    return Forward<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
}

int ForwardPointerDown(GameObject* target, const PointerEventData& eventData) {
    return Forward<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(eventData); });
}

int ForwardPointerUp(GameObject* target, const PointerEventData& eventData) {
    return Forward<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(eventData); });
}

}  // namespace engine::ui
