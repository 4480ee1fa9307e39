#pragma once
// Hands the pointer events its object receives to callbacks listed by event kind, so that a component
// elsewhere can listen on an interface area it does not sit on.

#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerEventRelay : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class Kind { PointerDown, Drag, PointerUp };
    struct Entry {
        Kind kind = Kind::PointerDown;
        std::function<void(const PointerEventData&)> callback;
    };

    PointerEventRelay() = default;
    PointerEventRelay(const PointerEventRelay& other) = default;

    std::vector<Entry> entries;

    void OnPointerDown(const PointerEventData& eventData) override { Relay(Kind::PointerDown, eventData); }
    void OnDrag(const PointerEventData& eventData) override { Relay(Kind::Drag, eventData); }
    void OnPointerUp(const PointerEventData& eventData) override { Relay(Kind::PointerUp, eventData); }

private:
    void Relay(Kind kind, const PointerEventData& eventData) {
        // A copy: a callback may change the list.
        const std::vector<Entry> now = entries;
        for (const Entry& entry : now)
            if (entry.kind == kind && entry.callback) entry.callback(eventData);
    }
};

}  // namespace engine::ui
