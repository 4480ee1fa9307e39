/*
 * Keeps ints in one contiguous buffer, and capacity_ alone tells where it is: at kInline the union
 * holds the ids themselves, above it a pointer to an array the list owns. Reserving, pushing and
 * copying reach Grow when room runs out; Release frees the array and Take hands it to another
 * list. Growing, moving or destroying a list ends the pointers and iterators taken from it.
 */
#pragma once
// A short list of record ids, as a table row gives them: up to kInline ids live inside the list, a
// longer one on the heap. A table of thousands of such lists then reads without an allocation each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class IdList {
public:
    using value_type = int;
    using size_type = std::size_t;
    using reference = int&;
    using const_reference = const int&;
    using iterator = int*;
    using const_iterator = const int*;

    static constexpr std::size_t kInline = 6;

    IdList() noexcept {}
    IdList(std::initializer_list<int> ids) { Append(ids.begin(), ids.size()); }
    explicit IdList(const std::vector<int>& ids) { Append(ids.data(), ids.size()); }
    IdList(const IdList& other) { Append(other.data(), other.size()); }
    IdList(IdList&& other) noexcept { Take(other); }
    IdList& operator=(const IdList& other) {
        if (this != &other) {
            // Clearing keeps the old buffer, so the copy allocates only when the ids outgrow it.
            clear();
            Append(other.data(), other.size());
        }
        return *this;
    }
    IdList& operator=(IdList&& other) noexcept {
        if (this != &other) {
            // Take overwrites heap_, so the old array has to be freed first.
            Release();
            Take(other);
        }
        return *this;
    }
    ~IdList() { Release(); }

    int* data() { return OnHeap() ? heap_ : inline_; }
    const int* data() const { return OnHeap() ? heap_ : inline_; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    int& operator[](std::size_t at) { return data()[at]; }
    const int& operator[](std::size_t at) const { return data()[at]; }
    int& front() { return data()[0]; }
    const int& front() const { return data()[0]; }
    int& back() { return data()[size_ - 1]; }
    const int& back() const { return data()[size_ - 1]; }

    void reserve(std::size_t count) {
        if (count > capacity_) Grow(count);
    }
    void push_back(int id) {
        // The seventh id moves the list to the heap with 12 places, the thirteenth to 24. id is a
        // copy, so pushing one of the list's own elements survives the move.
        if (size_ == capacity_) Grow(std::size_t{capacity_} * 2);
        data()[size_++] = id;
    }
    int& emplace_back(int id = 0) {
        push_back(id);
        return back();
    }
    void clear() { size_ = 0; }

    // For callers that take the ids as a vector.
    std::vector<int> ToVector() const { return {begin(), end()}; }

    friend bool operator==(const IdList& a, const IdList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool OnHeap() const { return capacity_ > kInline; }

    // ids must not point into this list: reserve may free the array they lie in.
    void Append(const int* ids, std::size_t count) {
        reserve(size_ + count);
        std::copy(ids, ids + count, data() + size_);
        size_ += static_cast<std::uint32_t>(count);
    }
    void Grow(std::size_t atLeast) {
        // The lower bound keeps a heap capacity above kInline, which OnHeap relies on: reserve(7)
        // gives 12, reserve(20) gives 20.
        const std::size_t capacity = std::max(atLeast, std::size_t{kInline} * 2);
        int* fresh = new int[capacity];
        // heap_ shares its bytes with inline_, so the ids are copied out before heap_ is set.
        std::copy(begin(), end(), fresh);
        if (OnHeap()) delete[] heap_;
        heap_ = fresh;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    void Release() {
        if (OnHeap()) delete[] heap_;
        capacity_ = kInline;
        size_ = 0;
    }
    // Leaves `other` empty.
    void Take(IdList& other) {
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (other.OnHeap()) {
            heap_ = other.heap_;
        } else {
            std::copy(other.inline_, other.inline_ + size_, inline_);
        }
        // With the capacity back at kInline, other's destructor leaves the array to its new owner.
        other.capacity_ = kInline;
        other.size_ = 0;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    union {
        int inline_[kInline];
        int* heap_;
    };
};
