#include "engine/object/CloneMap.h"

namespace engine {

Object* CloneMap::Find(const Object* source) const {
    if (!source) return nullptr;
    auto it = copies_.find(source->GetInstanceID());
    return it == copies_.end() ? nullptr : detail::ResolveObject(it->second);
}

void CloneMap::Add(const Object* source, Object* copy) { copies_[source->GetInstanceID()] = copy->handle(); }

}  // namespace engine
