#pragma once
// Component and child helpers on scene objects. Destroys happen at the end of the frame.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {
class Renderer;
}

class SceneObjectUtils {
public:
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        return object.GetOrAddComponent<T>();
    }
    // Destroys the object's T, if any, and adds a fresh one.
    template <class T>
    static T* ReplaceComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) engine::Object::Destroy(existing);
        return object.AddComponent<T>();
    }
    // False when the object has no T; else hands it to `recycle` (when given), destroys it, true.
    template <class T>
    static bool DestroyComponent(engine::GameObject& object, const std::function<void(T*)>& recycle = {}) {
        T* component = object.GetComponent<T>();
        if (!component) return false;
        if (recycle) recycle(component);
        engine::Object::Destroy(component);
        return true;
    }

    // The renderers of the object and its active children; empty when there are none.
    static std::vector<engine::Renderer*> GetRenderersInChildren(const engine::GameObject& object);
    // A direct child by name, or a path of names.
    static engine::Transform* FindChild(const engine::Transform& transform, std::string_view name);
    // Depth first: each child in order, then that child's own children, before the next child.
    static engine::Transform* FindInChildren(const engine::Transform& transform, std::string_view name);
    // A copy of the template placed at position and rotation, destroyed `life` seconds later when life > 0.
    static engine::GameObject* Instantiate(const engine::GameObject& original, engine::Vector3 position,
                                           engine::Quaternion rotation, float life);
};
