/*
 * Copies a GameObject hierarchy in stages: InstantiateTree counts the source, CloneTree builds the
 * whole copy without running lifecycle hooks, OnAfterClone is called on the copied components, and
 * only then is the copy attached to a parent or a scene and refreshed so that it can wake.
 * CloneTree fills both the map, used to remap references, and the flat list of source and copy
 * pairs that drives the OnAfterClone calls.
 */
#include "engine/object/CloneMap.h"

#include <string_view>

#include "engine/base/ThreadScratch.h"
#include "engine/object/GameObject.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {

// Tags the thread's kept list of copied components.
struct CopiedComponents;

}  // namespace

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& source, std::string name, CloneMap& map,
                                                  std::vector<std::pair<const Component*, Component*>>& copies) {
    std::unique_ptr<GameObject> copy(new GameObject(std::move(name), source.runtime_, source.components_.size()));
    copy->children_.reserve(source.children_.size());
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->activeSelf_ = source.activeSelf_;
    Transform& from = *source.transform_;
    Transform& to = *copy->transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    map.Add(&source, copy.get());
    map.Add(&from, &to);
    for (std::size_t i = 1; i < source.components_.size(); ++i) {  // 0 is the Transform
        const Component& component = *source.components_[i];
        // A component already being removed gets no copy and no map entry, so Remap hands back the
        // source itself.
        if (component.removing_) continue;
        Component* made = component.cloner_ ? component.cloner_(component) : nullptr;
        if (!made) {
            Debug::LogError("Instantiate: a component of '" + source.name + "' can be neither copied nor made");
            continue;
        }
        std::unique_ptr<Component> owned(made);
        owned->gameObject_ = copy.get();
        owned->cloner_ = component.cloner_;
        map.Add(&component, made);
        copies.emplace_back(&component, made);
        copy->components_.push_back(std::move(owned));
    }
    for (const auto& child : source.children_) {
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, child->name, map, copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* GameObject::InstantiateTree(const GameObject* original, Transform* parent, const Vector3* position,
                                        const Quaternion* rotation, CloneMap& map) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    // Sized first, so that the map and the list of copies are allocated once.
    std::size_t objects = 0;
    std::size_t components = 0;  // beside the Transforms
    auto measure = [&](auto& self, const GameObject& object) -> void {
        ++objects;
        components += object.components_.size() - 1;
        for (const GameObject* child : object.children_) self(self, *child);
    };
    measure(measure, *original);
    // The thread's kept list, held while the copies are told: an Instantiate from an OnAfterClone
    // finds none and makes its own, and the larger is kept after.
    using Copies = std::vector<std::pair<const Component*, Component*>>;
    Copies copies;
    Copies* kept = ThreadScratch<Copies, CopiedComponents>::Get();
    if (kept) copies.swap(*kept);
    copies.reserve(components);
    // Each object adds two entries, itself and its Transform: 3 objects with 4 other components
    // need 2 * 3 + 4 = 10.
    map.Reserve(2 * objects + components);
    constexpr std::string_view kCloned = "(Clone)";
    std::string rootName;
    rootName.reserve(original->name.size() + kCloned.size());
    rootName.append(original->name).append(kCloned);
    std::unique_ptr<GameObject> owned = CloneTree(*original, std::move(rootName), map, copies);
    // The whole tree is built and mapped by now, so a component can remap a reference to one that
    // was copied after it.
    for (auto& pair : copies) SafeCall([&] { pair.second->OnAfterClone(*pair.first, map); });
    // A nested Instantiate may have left its own list here, so the larger one stays. Clearing
    // keeps old pairs out of the next call.
    if (kept && kept->capacity() < copies.capacity()) {
        copies.clear();
        kept->swap(copies);
    }
    GameObject* copy = owned.get();
    // Hooks run by the refresh below may destroy the copy; the Ref then yields null, and the
    // caller gets that instead of a dangling pointer.
    Ref<GameObject> ref(copy);
    if (parent) {
        GameObject* parentObject = parent->gameObject();
        copy->parent_ = parentObject;
        parentObject->children_.push_back(std::move(owned));
        parentObject->TouchSubtree();
        copy->SetSceneRecursive(parentObject->scene_);
    } else {
        Scene* scene = original->runtime_->state().CreationScene();
        scene->roots_.push_back(std::move(owned));
        copy->SetSceneRecursive(scene);
    }
    // Placed after attaching and before the refresh, so Awake and OnEnable already find the
    // requested position and rotation. A null pointer leaves the copied local value as it is.
    if (position) copy->transform_->SetPosition(*position);
    if (rotation) copy->transform_->SetRotation(*rotation);
    // The copied activeSelf_ counts here: the copy of an inactive original, or one under an
    // inactive parent, stays asleep until activated.
    copy->RefreshActiveInHierarchy();
    return ref.Get();
}

}  // namespace engine
