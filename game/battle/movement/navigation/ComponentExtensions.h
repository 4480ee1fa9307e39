#pragma once
// Lookups of components on an object's direct children only (not the object, not grandchildren).

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

class ComponentExtensions {
public:
    // The first T on a direct child, in child order; nullptr when none has one.
    template <class T>
    static T* GetComponentInImmediateChildren(const engine::Component& component) {
        engine::Transform* t = component.transform();
        for (int i = 0; i < t->childCount(); ++i) {
            if (T* found = t->GetChild(i)->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // The T of every direct child that has one, in child order.
    template <class T>
    static std::vector<T*> GetComponentsInImmediateChildren(const engine::Component& component) {
        std::vector<T*> found;
        engine::Transform* t = component.transform();
        for (int i = 0; i < t->childCount(); ++i) {
            if (T* one = t->GetChild(i)->gameObject()->GetComponent<T>()) found.push_back(one);
        }
        return found;
    }
};
