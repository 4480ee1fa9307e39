#pragma once
// The first component of a kind in the loaded scenes, for the popups' look-ups by kind.

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Scene.h"

namespace UI::WebViewPopup {

// Walks every component of the loaded scenes, then of `also` (the kept scene, when given), until
// `take` says it took one. Components of inactive objects only with `includeInactive`.
void FindComponent(const std::function<bool(engine::Component*)>& take, engine::Scene* also, bool includeInactive);

template <class T>
T* FindFirst(engine::Scene* also = nullptr, bool includeInactive = false) {
    T* found = nullptr;
    FindComponent([&found](engine::Component* component) { return (found = dynamic_cast<T*>(component)) != nullptr; },
                  also, includeInactive);
    return found;
}

}  // namespace UI::WebViewPopup
