#pragma once
// The children of one object, or the roots of one scene, in sibling order and owned. Held as plain
// pointers so that taking one out of a long list (a pool's group of a thousand instances) moves the
// rest as one block of memory rather than one owner at a time.

#include <cstddef>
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

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    GameObject* operator[](std::size_t i) const { return items_[i]; }
    GameObject* back() const { return items_.back(); }
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

    void push_back(std::unique_ptr<GameObject> object) {
        items_.push_back(nullptr);  // may throw: the object stays owned by the caller until here
        items_.back() = object.release();
    }
    // Hands back the object at `i` and closes the gap.
    std::unique_ptr<GameObject> Take(std::size_t i);
    // Moves the object at `from` to `to`, the others keeping their order.
    void Move(std::size_t from, std::size_t to);
    // Deletes the objects, first to last.
    void clear();

private:
    std::vector<GameObject*> items_;
};

}  // namespace engine
