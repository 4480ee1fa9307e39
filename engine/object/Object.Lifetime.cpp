/*
 * Holds the static entry points that end, keep and copy objects. Each finds the GameObject behind
 * the pointer it is given, and through it the runtime state that queues or performs a destruction.
 * Copying goes through GameObject::InstantiateTree, with a map that lives for one call and links
 * sources to copies.
 */
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

GameObject* OwnerOf(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject;
    if (auto* component = dynamic_cast<Component*>(object)) return component->gameObject();
    return nullptr;
}

// Null when the object has no owner or the owner has no runtime; Destroy and DestroyImmediate then
// do nothing.
RuntimeState* StateOf(Object* object) {
    GameObject* owner = OwnerOf(object);
    Runtime* runtime = owner ? owner->runtime() : nullptr;
    return runtime ? &runtime->state() : nullptr;
}

// True means the request was refused and logged, so the caller must stop. Other objects pass.
bool RefuseTransform(Object* object) {
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        Debug::LogError("The Transform of '" + transform->gameObject()->name +
                        "' cannot be destroyed on its own; destroy the GameObject instead");
        return true;
    }
    return false;
}

}  // namespace

void Object::Destroy(Object* object, float delay) {
    if (!object || RefuseTransform(object)) return;
    if (RuntimeState* state = StateOf(object)) state->QueueDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || RefuseTransform(object)) return;
    if (RuntimeState* state = StateOf(object)) state->DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = OwnerOf(object);
    RuntimeState* state = StateOf(object);
    // A null object also ends here quietly, since a dynamic_cast of null gives null.
    if (!gameObject || !state) return;
    if (gameObject->parent_ || !gameObject->scene()) {
        Debug::LogWarning("DontDestroyOnLoad works only for root objects of a scene ('" + gameObject->name + "')");
        return;
    }
    Scene& kept = state->KeptScene();
    // Already kept: detaching and adding it again would only move it to the end of the roots.
    if (gameObject->scene_ == &kept) return;
    // Detach hands over ownership, which must reach the kept scene's roots before this function
    // ends or the object would be deleted. The raw pointer stays good because only the owning
    // pointer moves.
    std::unique_ptr<GameObject> owned = gameObject->Detach();
    kept.roots_.push_back(std::move(owned));
    gameObject->SetSceneRecursive(&kept);
    // Comes after the scene is set, because a root's activity depends on whether its scene is
    // live.
    gameObject->RefreshActiveInHierarchy();
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    CloneMap map;
    return GameObject::InstantiateTree(original, parent, nullptr, nullptr, map);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    CloneMap map;
    return GameObject::InstantiateTree(original, parent, &position, &rotation, map);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent) {
    if (!original || !original->gameObject()) {
        Debug::LogError("Instantiate: the component to copy is null");
        return nullptr;
    }
    CloneMap map;
    if (!GameObject::InstantiateTree(original->gameObject(), parent, nullptr, nullptr, map)) return nullptr;
    // The whole GameObject was copied; the map recorded each source component with its copy, so
    // looking up the original gives its counterpart, even among several of the same type.
    return static_cast<Component*>(map.Find(original));
}

}  // namespace engine
