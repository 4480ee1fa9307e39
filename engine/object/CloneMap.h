#pragma once
// From each object of an Instantiate source hierarchy to its copy; handed to OnAfterClone.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class CloneMap {
public:
    // The map fills room the thread kept from an earlier one, and keeps its own after: a map made
    // while another is in use (an Instantiate from an OnAfterClone) finds none and makes its own.
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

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
    // A source added again maps to its later copy.
    void Add(const Object* source, Object* copy);
    // Room for `count` entries, so that filling the map allocates once.
    void Reserve(std::size_t count) { copies_.reserve(count); }

private:
    struct Entry {
        int source;  // the source's instance id
        std::uint32_t order;  // of adding: the later of two entries for one source wins
        ObjectHandle copy;
    };
    // Filled during the copy and read only after it: one block, put in order at the first look-up.
    mutable std::vector<Entry> copies_;
    mutable bool sorted_ = true;
};

}  // namespace engine
