/*
 * Looks up a component's rectangle, and destroys a transform's direct children in two passes,
 * gathering their game objects before the first Destroy call.
 */
#include "game/core/TransformExtensions.h"

#include <vector>

#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

engine::ui::RectTransform* TransformExtensions::RectTransform(const engine::Component& component) {
    return component.GetComponent<engine::ui::RectTransform>();
}

void TransformExtensions::DestroyChildren(engine::Transform& transform) {
    // Collected first: the list of children must not change while it is walked.
    std::vector<engine::GameObject*> children;
    children.reserve(static_cast<std::size_t>(transform.childCount()));
    for (int i = 0; i < transform.childCount(); ++i) children.push_back(transform.GetChild(i)->gameObject());
    // Works on the gathered list alone; a transform without children leaves it empty and nothing
    // happens.
    for (engine::GameObject* child : children) engine::Object::Destroy(child);
}
