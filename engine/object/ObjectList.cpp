#include "engine/object/ObjectList.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

GameObject* ObjectList::Release(std::size_t i) {
    ++version_;
    const auto at = [&](std::size_t k) { return items_.begin() + static_cast<std::ptrdiff_t>(head_ + k); };
    GameObject* taken = *at(i);
    if (i < size() / 2) {
        // Those before it move up one; the front slot becomes free.
        std::move_backward(at(0), at(i), at(i + 1));
        items_[head_] = nullptr;
        ++head_;
    } else {
        items_.erase(at(i));
    }
    if (empty()) {
        items_.clear();
        head_ = 0;
    }
    return taken;
}

std::unique_ptr<GameObject> ObjectList::Take(std::size_t i) { return std::unique_ptr<GameObject>(Release(i)); }

std::size_t ObjectList::Find(const GameObject* object) const {
    // From both ends, the back first: what leaves is most often what came last (parked parts) or
    // first (a pool's oldest instances, cleared in spawn order).
    std::size_t low = 0, high = size();
    while (low < high) {
        if ((*this)[--high] == object) return high;
        if (low < high && (*this)[low] == object) return low;
        ++low;
    }
    return size();
}

void ObjectList::MoveTo(std::size_t i, ObjectList& to) {
    GameObject*& slot = to.NewBack();  // may throw: nothing has moved yet
    slot = Release(i);
}

void ObjectList::Move(std::size_t from, std::size_t to) {
    ++version_;
    const auto at = [&](std::size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(head_ + i); };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

void ObjectList::Compact() {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
}

void ObjectList::clear() {
    // As a list of owners would: each is deleted while the list still holds it.
    ++version_;
    for (std::size_t i = head_; i < items_.size(); ++i) {
        delete items_[i];
        items_[i] = nullptr;
    }
    items_.clear();
    head_ = 0;
}

}  // namespace engine
