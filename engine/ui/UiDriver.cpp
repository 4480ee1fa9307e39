/*
 * Operates an interface from code: it finds objects under a root by name or path, then works their
 * controls or sends them pointer events. Lookups by bare name go through a small cache that is
 * checked against the tree's stamp and the rename count. Pointer calls share one pointer state and
 * a pressed flag, so a press must come before a drag or a release. Failures are reported by the
 * return value, mostly with a logged warning.
 */
#include "engine/ui/UiDriver.h"

#include "engine/base/Debug.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace engine::ui {
namespace {

template <class T>
T* Widget(GameObject* object, std::string_view nameOrPath, const char* kind) {
    // Silent here, because FindLogged has already warned about the missing object.
    if (!object) return nullptr;
    T* widget = object->GetComponent<T>();
    if (!widget) Debug::LogWarning(std::string("UiDriver: no ") + kind + " on '" + std::string(nameOrPath) + "'");
    return widget;
}

template <class Handler, class Call>
bool Deliver(GameObject* object, std::string_view nameOrPath, Call call) {
    if (!object) return false;
    // A finger dragged every frame allocates nothing: the list is taken from the last call and given
    // back (a nested delivery finds it taken and makes its own).
    static thread_local std::vector<Handler*> spare;
    // The spare list is kept per handler type and per thread.
    std::vector<Handler*> handlers = std::move(spare);
    object->GetComponents(handlers);
    const bool delivered = !handlers.empty();
    if (!delivered) {
        Debug::LogWarning("UiDriver: no pointer handler of that kind on '" + std::string(nameOrPath) + "'");
    }
    for (Handler* handler : handlers) call(*handler);
    // Returned only after the handlers have run, so a nested delivery cannot reuse the list being
    // walked.
    spare = std::move(handlers);
    return delivered;
}

}  // namespace

GameObject* UiDriver::Find(std::string_view nameOrPath) const {
    GameObject* root = root_.Get();
    if (!root || nameOrPath.empty()) return nullptr;
    // A bare name is searched for at any depth, while a name with a slash is followed as a path
    // from the root.
    if (nameOrPath.find('/') == std::string_view::npos) return FindNamed(*root, nameOrPath);
    Transform* found = root->transform()->Find(nameOrPath);
    return found ? found->gameObject() : nullptr;
}

// The walk's answer depends only on the objects below the root, their order and their names: the
// root's stamp changes with any of the first two at any depth, the rename count with the last.
GameObject* UiDriver::FindNamed(GameObject& root, std::string_view name) const {
    const std::uint64_t stamp = root.subtreeStamp();
    const std::uint64_t names = ObjectName::ChangeCount();
    Found* slot = nullptr;
    for (Found& kept : found_) {
        // A stamp of 0 marks a slot that holds no answer yet.
        if (kept.stamp == 0 || kept.Name() != name) continue;
        // Both counters must match before the kept pointer is used. A null result is kept too, so
        // repeated lookups of an absent name skip the walk.
        if (kept.stamp == stamp && kept.names == names) return kept.object;
        // A stale entry is refreshed in place, so a name does not take up a second slot.
        slot = &kept;
        break;
    }
    Transform* found = root.transform()->FindInSubtree(name);
    if (!slot) {
        // A name too long for the slot's fixed buffer is looked up again on every call.
        if (name.size() > Found{}.name.size()) return found ? found->gameObject() : nullptr;
        slot = &found_[nextFound_];
        // Slots are replaced in turn, the oldest filled first.
        nextFound_ = (nextFound_ + 1) % kFound;
        name.copy(slot->name.data(), name.size());
        slot->length = static_cast<std::uint8_t>(name.size());
    }
    slot->object = found ? found->gameObject() : nullptr;
    slot->stamp = stamp;
    slot->names = names;
    return slot->object;
}

GameObject* UiDriver::FindLogged(std::string_view nameOrPath) const {
    GameObject* object = Find(nameOrPath);
    if (!object) Debug::LogWarning("UiDriver: nothing at '" + std::string(nameOrPath) + "'");
    return object;
}

bool UiDriver::Press(std::string_view nameOrPath) const {
    GameObject* object = FindLogged(nameOrPath);
    if (!object) return false;
    // Button is tried first, so an object with both components never has its Toggle pressed.
    if (auto* button = object->GetComponent<Button>()) return button->Press();
    if (auto* toggle = object->GetComponent<Toggle>()) return toggle->Press();
    Debug::LogWarning("UiDriver: no Button or Toggle on '" + std::string(nameOrPath) + "'");
    return false;
}

bool UiDriver::SetToggle(std::string_view nameOrPath, bool on) const {
    auto* toggle = Widget<Toggle>(FindLogged(nameOrPath), nameOrPath, "Toggle");
    if (!toggle || !toggle->IsInteractable()) return false;
    toggle->SetIsOn(on);
    // True means the toggle took the call, even if it already had that value.
    return true;
}

bool UiDriver::SetSlider(std::string_view nameOrPath, float value) const {
    auto* slider = Widget<Slider>(FindLogged(nameOrPath), nameOrPath, "Slider");
    if (!slider || !slider->IsInteractable()) return false;
    // The slider may hold or round the value, so success does not mean it now equals the one
    // passed.
    slider->SetValue(value);
    return true;
}

bool UiDriver::Type(std::string_view nameOrPath, std::string_view typed) const {
    auto* field = Widget<InputField>(FindLogged(nameOrPath), nameOrPath, "InputField");
    // The edit is ended only if the field accepted the text.
    return field && field->Type(typed) && field->EndEdit();
}

std::optional<std::string> UiDriver::ReadText(std::string_view nameOrPath) const {
    GameObject* object = FindLogged(nameOrPath);
    if (!object) return std::nullopt;
    const Text* label = object->GetComponentInChildren<Text>(true);
    if (!label) {
        Debug::LogWarning("UiDriver: no Text on or below '" + std::string(nameOrPath) + "'");
        return std::nullopt;
    }
    return label->text;
}

bool UiDriver::IsShown(std::string_view nameOrPath) const {
    // Uses the lookup that does not log, since absence is an ordinary answer here.
    const GameObject* object = Find(nameOrPath);
    return object && object->activeInHierarchy();
}

}  // namespace engine::ui

namespace engine::ui {

GameObject* UiDriver::FindShown(std::string_view nameOrPath) const {
    GameObject* object = FindLogged(nameOrPath);
    if (object && !object->activeInHierarchy()) {
        Debug::LogWarning("UiDriver: '" + std::string(nameOrPath) + "' is not shown");
        return nullptr;
    }
    return object;
}

PointerEventData UiDriver::EventAt(Vector2 screenPoint) {
    // The delta must be taken before the position is overwritten: from (10, 10) to (15, 12) it is
    // (5, 2).
    pointer_.delta = screenPoint - pointer_.position;
    pointer_.position = screenPoint;
    pointer_.pressEventCamera = camera_;
    return pointer_;
}

bool UiDriver::PointerDown(std::string_view nameOrPath, Vector2 screenPoint) {
    GameObject* object = FindShown(nameOrPath);
    if (!object) return false;
    pointer_ = PointerEventData{};
    // Set ahead of EventAt so that the press reports a delta of zero, not a jump from the origin.
    pointer_.position = screenPoint;
    pointer_.pressPosition = screenPoint;
    // The press counts even if no handler receives it, so an object with only a drag handler can
    // still be dragged.
    pressed_ = true;
    const PointerEventData data = EventAt(screenPoint);
    return Deliver<IPointerDownHandler>(object, nameOrPath, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool UiDriver::Drag(std::string_view nameOrPath, Vector2 screenPoint) {
    if (!pressed_) {
        Debug::LogWarning("UiDriver: a drag on '" + std::string(nameOrPath) + "' without a press");
        return false;
    }
    GameObject* object = FindShown(nameOrPath);
    if (!object) return false;
    pointer_.dragging = true;
    // Handlers get this local copy, so a handler that calls the driver again does not change the
    // event for those after it.
    const PointerEventData data = EventAt(screenPoint);
    return Deliver<IDragHandler>(object, nameOrPath, [&](IDragHandler& h) { h.OnDrag(data); });
}

bool UiDriver::PointerUp(std::string_view nameOrPath, Vector2 screenPoint) {
    if (!pressed_) {
        Debug::LogWarning("UiDriver: a release on '" + std::string(nameOrPath) + "' without a press");
        return false;
    }
    // Cleared before the lookup, so a release on an absent or hidden object still ends the press.
    pressed_ = false;
    GameObject* object = FindShown(nameOrPath);
    if (!object) return false;
    const PointerEventData data = EventAt(screenPoint);
    return Deliver<IPointerUpHandler>(object, nameOrPath, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

bool UiDriver::Click(std::string_view nameOrPath, Vector2 screenPoint) {
    GameObject* object = FindShown(nameOrPath);
    if (!object) return false;
    std::vector<IPointerDownHandler*> downs;
    std::vector<IPointerUpHandler*> ups;
    object->GetComponents(downs);
    object->GetComponents(ups);
    // Down and up are sent only where handlers exist, since Deliver would otherwise warn about an
    // object that only takes clicks.
    if (!downs.empty()) PointerDown(nameOrPath, screenPoint);
    if (!ups.empty()) PointerUp(nameOrPath, screenPoint);
    // Ends the press when there was no up handler and PointerUp was skipped.
    pressed_ = false;
    const PointerEventData data = EventAt(screenPoint);
    return Deliver<IPointerClickHandler>(object, nameOrPath, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine::ui
