#pragma once
// An object in a scene: name, tag, layer, active flag, a Transform, components and children.
// Created through GameObject::Create (into the scene being built, or the active scene) and ended
// through Object::Destroy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/CastCache.h"
#include "engine/object/Component.h"
#include "engine/object/ObjectList.h"
#include "engine/object/Ref.h"

namespace engine {

class Runtime;
class Scene;

namespace detail {
// Grows whenever a GameObject or an attached component is deleted: unchanged across a callback, it
// tells that every object held before the call is still there, without a look in the object table.
extern std::uint64_t hierarchyEndings;
}  // namespace detail

// An object's layer: a plain int to its readers and writers, that counts the changes, so that a
// service reading every object's layer can tell when none changed.
class ObjectLayer {
public:
    constexpr explicit ObjectLayer(int value = 0) : value_(value) {}
    ObjectLayer(const ObjectLayer& other) : value_(other.value_) {}
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int value) {
        if (value != value_) {
            value_ = value;
            ++changeCount_;
        }
        return *this;
    }
    operator int() const { return value_; }
    // Grows with every change of any object's layer.
    static std::uint64_t ChangeCount() { return changeCount_; }

private:
    int value_;
    static inline std::uint64_t changeCount_ = 0;
};

class GameObject final : public Object {
    // What a walk of the hierarchy reads of each object, together and right after the base's own
    // fields (the flags fill its tail), so that a switch-off touches as few lines per object as it can.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // the Transform first
    ObjectList children_;  // in sibling order
    Runtime* runtime_ = nullptr;
    Transform* transform_ = nullptr;

public:
    // A new object, live at once; under `parent` when given, else a root of the current scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object outside every scene that never wakes; a template for Instantiate.
    static GameObject* CreateTemplate(std::string name);
    // The first active object of the loaded scenes with this name; "a/b/c" walks a path of names
    // ("/a/b" from a root).
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    // From the objects' pool of blocks (see ObjectBlocks.h).
    static void* operator new(std::size_t size) { return detail::TakeObjectBlock(size, alignof(std::max_align_t)); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        detail::GiveObjectBlock(memory, size, alignof(std::max_align_t));
    }

    std::string tag = "Untagged";
    ObjectLayer layer{0};  // 0..31
    static std::uint64_t LayerChangeCount() { return ObjectLayer::ChangeCount(); }
    // Marks scenery that never moves; carried along for the game's own use.
    bool isStatic = false;

    Transform* transform() const { return transform_; }
    // The scene it belongs to; nullptr for templates.
    Scene* scene() const;
    bool CompareTag(std::string_view other) const { return tag == other; }
    Runtime* runtime() const { return runtime_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes whenever an object is added below this one, taken from below it or moved among its
    // siblings there, at any depth; never the same for two changes, nor for two objects.
    std::uint64_t subtreeStamp() const { return subtreeStamp_; }
    // Room for `count` children beyond those it has, so that they come without growing its list.
    void ReserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }

    // Components. A component added to a live object gets Awake and OnEnable before this returns.
    // AddComponent also records how Instantiate copies T (see detail::CloneComponent).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    T* GetOrAddComponent();
    // Clears `out`, then lists every component of type T.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend struct RuntimeState;

    // With room for `components` components, the Transform among them.
    GameObject(std::string name, Runtime* runtime, std::size_t components = 1);

    void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // The first that CollectInChildren would give, without a list.
    template <class T>
    T* FindInChildren(bool includeInactive) const;

    // Runs the wake and enable (or disable) hooks after anything that may change activeInHierarchy.
    void RefreshActiveInHierarchy();
    // The same, given whether what it stands under (its parent, or a root's scene) is live.
    void RefreshUnder(bool parentActive);
    // Its components' and children's part of that, once activeInHierarchy_ is `should`.
    void RefreshBelow(bool should);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyedRecursive();
    void DestroyNow();
    void CallOnDestroyRecursive();
    // The parent's children, or the scene's roots.
    ObjectList* Siblings() const;
    // Copies the tree detached from any scene, its root named `name`, recording each source object
    // and copied component. `copies` and `map` are expected to have room for the whole tree.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& source, std::string name, CloneMap& map,
                                                 std::vector<std::pair<const Component*, Component*>>& copies);
    static GameObject* InstantiateTree(const GameObject* original, Transform* parent, const Vector3* position,
                                       const Quaternion* rotation, CloneMap& map);
    // Detaches from parent or scene and hands back ownership.
    std::unique_ptr<GameObject> Detach();
    // After a change of this object's children: a new stamp here and up the chain.
    void TouchSubtree() {
        const std::uint64_t stamp = ++subtreeChanges_;
        for (GameObject* at = this; at; at = at->parent_) at->subtreeStamp_ = stamp;
    }

    Scene* scene_ = nullptr;
    std::uint64_t subtreeStamp_ = ++subtreeChanges_;
    static inline std::uint64_t subtreeChanges_ = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<Component> added(owned.get());
    AttachComponent(std::move(owned), &detail::CloneComponent<T>);
    // Awake may have destroyed it at once.
    return static_cast<T*>(added.Get());
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (T* found = CachedCast<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return found;
    return AddComponent<T>();
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (T* found = CachedCast<T>(component.get())) out.push_back(found);
    }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (T* found = CachedCast<T>(component.get())) out.push_back(found);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (const auto& component : components_) {
        if (component->removing_) continue;
        if (T* found = CachedCast<T>(component.get())) return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->template FindInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component's forwards, defined here where GameObject is complete.
// Read all over every frame, so inline.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    out.clear();
    if (gameObject_) gameObject_->GetComponents(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if (gameObject_) gameObject_->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
