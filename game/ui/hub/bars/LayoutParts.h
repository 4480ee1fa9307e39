#pragma once
// Finding a screen's widgets by name in the tree its layout built, for the bars and pop-ups of the hub.

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace layout_parts {

// The first object of that name below the screen (the screen's own first), inactive ones included.
inline engine::GameObject* Find(const engine::Component& screen, std::string_view name) {
    engine::Transform* found = screen.transform()->FindInSubtree(name);
    return found ? found->gameObject() : nullptr;
}

// Its component of type T; empty when the object or the component is missing.
template <class T>
engine::Ref<T> Get(const engine::Component& screen, std::string_view name) {
    engine::GameObject* object = Find(screen, name);
    return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

inline engine::Ref<engine::GameObject> Object(const engine::Component& screen, std::string_view name) {
    return engine::Ref<engine::GameObject>(Find(screen, name));
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace layout_parts
