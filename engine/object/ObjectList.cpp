#include "engine/object/ObjectList.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

void ObjectList::push_back(std::unique_ptr<GameObject> object) {
    // The room freed at the front is taken back before the block would grow.
    if (head_ > 0 && items_.size() == items_.capacity()) Compact();
    items_.push_back(nullptr);  // may throw: the object stays owned by the caller until here
    GameObject* added = object.release();
    items_.back() = added;
    added->listSlot_ = static_cast<std::uint32_t>(items_.size() - 1);
    ++version_;
}

std::size_t ObjectList::IndexOf(const GameObject* object) const {
    // The last one (a part parked just now, an instance despawned last) is read from the list alone.
    if (!empty() && items_.back() == object) return size() - 1;
    const std::size_t slot = object->listSlot_;
    if (slot >= head_ && slot < items_.size() && items_[slot] == object) return slot - head_;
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

std::unique_ptr<GameObject> ObjectList::Take(std::size_t i) {
    ++version_;
    const auto at = [&](std::size_t k) { return items_.begin() + static_cast<std::ptrdiff_t>(head_ + k); };
    std::unique_ptr<GameObject> owned(*at(i));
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
    return owned;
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
