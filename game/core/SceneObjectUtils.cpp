/*
 * Thin helpers over the engine's component lookup, child search and instantiation.
 */
#include "game/core/SceneObjectUtils.h"

#include "engine/render/Renderer.h"

std::vector<engine::Renderer*> SceneObjectUtils::GetRenderersInChildren(const engine::GameObject& object) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    return renderers;
}

engine::Transform* SceneObjectUtils::FindChild(const engine::Transform& transform, std::string_view name) {
    return transform.Find(name);
}

// The starting transform itself is not tested. A match deep under the first child wins over a
// second child of that name; null means no descendant has it.
engine::Transform* SceneObjectUtils::FindInChildren(const engine::Transform& transform, std::string_view name) {
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::Transform* child = transform.GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindInChildren(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* SceneObjectUtils::Instantiate(const engine::GameObject& original, engine::Vector3 position,
                                                  engine::Quaternion rotation, float life) {
    engine::GameObject* copy = engine::Object::Instantiate(&original, position, rotation);
    // A life of zero or less schedules no destruction, so the copy stays until something else
    // destroys it.
    if (copy && life > 0.0f) engine::Object::Destroy(copy, life);
    return copy;
}
