#pragma once
// A handle to an engine object that outlives calls: `if (ref)` is the engine-null test, and a
// destroyed object (or a reused slot) reads as null to every holder. Main thread only.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) {
        if (object) {
            handle_ = object->handle();
            id_ = object->GetInstanceID();
        }
    }
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : handle_(other.handle()), id_(other.id()) {}

    // The object, or nullptr once it is gone.
    T* Get() const {
        static_assert(std::derived_from<T, Object>, "Ref holds engine objects");
        return static_cast<T*>(detail::ResolveObject(handle_));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object && "dereferencing a Ref to a destroyed object");
        return object;
    }
    T& operator*() const { return *operator->(); }

    // The id of the object it was made from, even after that object is gone; 0 for an empty Ref.
    int id() const { return id_; }
    ObjectHandle handle() const { return handle_; }
    void Reset() { *this = Ref(); }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.handle() == b.handle();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    ObjectHandle handle_;
    int id_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<int>()(ref.id()); }
};
