#pragma once
// From each object of an Instantiate source hierarchy to its copy; handed to OnAfterClone.

#include <concepts>
#include <unordered_map>

#include "engine/object/Ref.h"

namespace engine {

class CloneMap {
public:
    // The copy of `source`, or nullptr when source lies outside the copied hierarchy.
    Object* Find(const Object* source) const;
    // The copy when source was copied, else source itself.
    template <std::derived_from<Object> T>
    T* Remap(T* source) const {
        Object* copy = Find(source);
        return copy ? static_cast<T*>(copy) : source;
    }
    template <std::derived_from<Object> T>
    Ref<T> Remap(const Ref<T>& source) const {
        T* object = source.Get();
        return object ? Ref<T>(Remap(object)) : source;
    }
    void Add(const Object* source, Object* copy);

private:
    std::unordered_map<int, ObjectHandle> copies_;  // by the source's instance id
};

}  // namespace engine
