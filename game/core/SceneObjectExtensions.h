#pragma once
// Component helpers reached from a component.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class SceneObjectExtensions {
public:
    static inline std::vector<engine::Ref<engine::GameObject>> savedObjects;

    // The component's object's T, added when missing.
    template <class T>
    static T* GetOrAddComponent(engine::Component& component) {
        return component.gameObject()->GetOrAddComponent<T>();
    }
};
