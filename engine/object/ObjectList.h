#pragma once
// The children of one object, or the roots of one scene, in sibling order and owned. Held as plain
// pointers so that taking one out of a long list (a pool's group of a thousand instances) moves the
// rest as one block of memory rather than one owner at a time; and the block on the shorter side
// of the gap, so that a list emptied from its front (a pool's oldest instances, cleared in spawn
// order) moves nothing at all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ObjectList {
public:
    ObjectList() = default;
    ~ObjectList() { clear(); }
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    std::size_t size() const { return items_.size() - head_; }
    bool empty() const { return items_.size() == head_; }
    GameObject* operator[](std::size_t i) const { return items_[head_ + i]; }
    GameObject* back() const { return items_.back(); }
    auto begin() const { return items_.cbegin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.cend(); }

    void push_back(std::unique_ptr<GameObject> object) {
        GameObject*& slot = NewBack();  // may throw: the object stays owned by the caller until here
        slot = object.release();
    }
    // Hands back the object at `i` and closes the gap.
    std::unique_ptr<GameObject> Take(std::size_t i);
    // Where `object` stands, or size() when it is not here.
    std::size_t Find(const GameObject* object) const;
    // Take of `i` and push_back onto `to` (another list) in one step, with no owner in between.
    void MoveTo(std::size_t i, ObjectList& to);
    // Moves the object at `from` to `to`, the others keeping their order.
    void Move(std::size_t from, std::size_t to);
    // Deletes the objects, first to last.
    void clear();
    // Room for `count` objects in all.
    void reserve(std::size_t count) { items_.reserve(head_ + count); }
    // Grows with every change of the list, so that a walk in place can tell it was changed under it.
    std::uint64_t version() const { return version_; }

private:
    void Compact();
    // An empty slot at the back, the room freed at the front taken back before the block would grow.
    GameObject*& NewBack() {
        if (head_ > 0 && items_.size() == items_.capacity()) Compact();
        items_.push_back(nullptr);
        ++version_;
        return items_.back();
    }
    // Take's step without the owner: the object at `i`, its gap closed.
    GameObject* Release(std::size_t i);

    // The list is items_[head_..]; the slots before head_ are free.
    std::vector<GameObject*> items_;
    std::size_t head_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
