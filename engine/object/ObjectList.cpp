#include "engine/object/ObjectList.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

std::unique_ptr<GameObject> ObjectList::Take(std::size_t i) {
    std::unique_ptr<GameObject> owned(items_[i]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    return owned;
}

void ObjectList::Move(std::size_t from, std::size_t to) {
    const auto at = [&](std::size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

void ObjectList::clear() {
    // As a list of owners would: each is deleted while the list still holds it.
    for (GameObject*& object : items_) {
        delete object;
        object = nullptr;
    }
    items_.clear();
}

}  // namespace engine
