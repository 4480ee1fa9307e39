#pragma once
// A fixed-length buffer that jobs share. Copies are views of the same buffer (a job takes its arrays
// by value); Dispose on any copy frees it for all. Indexing is checked in debug builds: an index
// outside [0, Length) or a disposed buffer throws std::out_of_range.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/jobs/Allocator.h"

namespace engine {

template <class T>
class NativeArray {
public:
    NativeArray() = default;
    NativeArray(int length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory);
    // A new buffer holding a copy of the values.
    NativeArray(std::span<const T> values, Allocator allocator);

    // Allocated and not yet disposed (by this or any copy).
    bool IsCreated() const { return block_ && block_->data; }
    int Length() const { return IsCreated() ? block_->length : 0; }
    Allocator allocator() const { return block_ ? block_->allocator : Allocator::Invalid; }
    // Frees the buffer for every copy; nothing for an array that is not created.
    void Dispose();

    T& operator[](int index) const {
#ifndef NDEBUG
        CheckIndex(index);
#endif
        return block_->data[index];
    }

    T* data() const { return IsCreated() ? block_->data.get() : nullptr; }
    T* begin() const { return data(); }
    T* end() const { return data() + Length(); }
    std::span<T> AsSpan() const { return {data(), static_cast<std::size_t>(Length())}; }

    // Element-wise copies; the lengths must match (std::invalid_argument otherwise).
    void CopyFrom(std::span<const T> values) const;
    void CopyTo(std::span<T> target) const;
    std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

private:
    struct Block {
        std::unique_ptr<T[]> data;
        int length = 0;
        Allocator allocator = Allocator::Invalid;
    };

    void CheckIndex(int index) const {
        if (index < 0 || index >= Length()) {
            throw std::out_of_range("NativeArray index " + std::to_string(index) + " is out of range of length " +
                                    std::to_string(Length()));
        }
    }

    std::shared_ptr<Block> block_;
};

template <class T>
NativeArray<T>::NativeArray(int length, Allocator allocator, NativeArrayOptions options) {
    if (length < 0) throw std::invalid_argument("NativeArray length must not be negative");
    if (allocator == Allocator::Invalid || allocator == Allocator::None) {
        throw std::invalid_argument("NativeArray needs a valid allocator");
    }
    block_ = std::make_shared<Block>();
    block_->data = options == NativeArrayOptions::ClearMemory ? std::unique_ptr<T[]>(new T[length]())
                                                              : std::unique_ptr<T[]>(new T[length]);
    block_->length = length;
    block_->allocator = allocator;
}

template <class T>
NativeArray<T>::NativeArray(std::span<const T> values, Allocator allocator)
    : NativeArray(static_cast<int>(values.size()), allocator, NativeArrayOptions::UninitializedMemory) {
    std::copy(values.begin(), values.end(), block_->data.get());
}

template <class T>
void NativeArray<T>::Dispose() {
    if (!IsCreated()) return;
    block_->data.reset();
    block_->length = 0;
    block_.reset();
}

template <class T>
void NativeArray<T>::CopyFrom(std::span<const T> values) const {
    if (static_cast<int>(values.size()) != Length()) throw std::invalid_argument("NativeArray::CopyFrom: length mismatch");
    std::copy(values.begin(), values.end(), data());
}

template <class T>
void NativeArray<T>::CopyTo(std::span<T> target) const {
    if (static_cast<int>(target.size()) != Length()) throw std::invalid_argument("NativeArray::CopyTo: length mismatch");
    std::copy(begin(), end(), target.begin());
}

}  // namespace engine
