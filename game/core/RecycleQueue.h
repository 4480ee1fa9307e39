#pragma once
// A first-in, first-out queue of spare records for the typed free lists. Storage is one ring that
// only grows, so taking and giving back records in a steady battle allocates nothing. No bound.
// Main thread only.

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class RecycleQueue {
public:
    RecycleQueue() = default;
    explicit RecycleQueue(std::size_t capacity) { ring_.resize(capacity); }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    void Enqueue(T value) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(value);
        ++count_;
    }
    // The oldest; the queue must not be empty.
    T Dequeue() {
        T value = std::move(ring_[head_]);
        ring_[head_] = T();
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return value;
    }

private:
    void Grow() {
        std::vector<T> bigger(ring_.empty() ? 16 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
