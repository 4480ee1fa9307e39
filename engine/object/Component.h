#pragma once
// Something attached to a GameObject. The lifecycle hooks are called by the engine in its order:
// Awake (once the object is active in the hierarchy), OnEnable / OnDisable (as it goes live and
// stops), OnDestroy (once, after OnDisable).

#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/ObjectBlocks.h"

namespace engine {

class CloneMap;
class Runtime;

class Component : public Object {
public:
    // From the objects' pool of blocks (see ObjectBlocks.h).
    static void* operator new(std::size_t size) { return detail::TakeObjectBlock(size, alignof(std::max_align_t)); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return detail::TakeObjectBlock(size, static_cast<std::size_t>(alignment));
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        detail::GiveObjectBlock(memory, size, alignof(std::max_align_t));
    }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
        detail::GiveObjectBlock(memory, size, static_cast<std::size_t>(alignment));
    }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;  // inline, in GameObject.h
    bool CompareTag(std::string_view tag) const;
    // The runtime its object lives in.
    Runtime* runtime() const;

    // Lookups on the owning GameObject (see there).
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Set once its destruction has begun: lookups on its object no longer find it.
    bool isRemoving() const { return removing_; }

protected:
    Component() = default;
    // Copies keep only what the derived type copies; the attachment and lifecycle state start fresh.
    Component(const Component& other) : Object(other) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on each copy made by Instantiate once the whole copy is built, before it wakes: remap
    // references into the copied hierarchy through the map, or copy state a type cannot copy-construct.
    // Without it, references still point at the original's objects.
    virtual void OnAfterClone(const Component& source, const CloneMap& map);

    // Whether the component wants to be live when its object is; Behaviour answers with `enabled`.
    virtual bool WantsLive() const { return true; }
    // Re-evaluates whether the component is live and runs the hooks that follow from it.
    void RefreshLive();
    bool isLive() const { return live_; }

private:
    friend class GameObject;
    friend struct RuntimeState;
    using Cloner = Component* (*)(const Component&);

    // Engine-side bookkeeping around OnEnable / OnDisable (MonoBehaviour joins the frame loop).
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    void DestroyNow();

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool awoken_ = false;
    bool live_ = false;
    bool removing_ = false;
};

namespace detail {
// How Instantiate copies a component of type T: by its copy constructor, or default-made (and
// filled by OnAfterClone) when the type cannot be copied. A type whose members only look copyable
// (a std::vector of std::unique_ptr, say) fails to compile here: give it a deleted copy
// constructor (and a default one) to take the default-made road.
template <class T>
Component* CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(source));
    } else if constexpr (std::is_default_constructible_v<T>) {
        return new T();
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace engine

// The lookup templates need GameObject; it defines them.
#include "engine/object/GameObject.h"
