#pragma once
// An allocator for the nodes of the tables' indexes (id -> row maps): a map's nodes are carved from
// chunks it owns, so an index of thousands of rows takes a few dozen allocations instead of one a row.
// Arrays (a hash map's buckets) still come from operator new. A map and its arena are used by one
// thread at a time, as the tables are; a copy of a map gets an arena of its own.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

class IndexNodeArena {
public:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    // Nodes larger than this come from operator new.
    static constexpr std::size_t kLargest = 128;

    IndexNodeArena() = default;
    IndexNodeArena(const IndexNodeArena&) = delete;
    IndexNodeArena& operator=(const IndexNodeArena&) = delete;
    ~IndexNodeArena() {
        while (chunks_) {
            Chunk* previous = chunks_->previous;
            ::operator delete(chunks_);
            chunks_ = previous;
        }
    }

    void* Take(std::size_t bytes) {
        const std::size_t size = Rounded(bytes);
        FreeNode*& free = free_[size / kAlign - 1];
        if (free) {
            FreeNode* node = free;
            free = node->next;
            return node;
        }
        if (static_cast<std::size_t>(limit_ - cursor_) < size) NewChunk(size);
        void* node = cursor_;
        cursor_ += size;
        return node;
    }
    void Give(void* node, std::size_t bytes) noexcept {
        FreeNode*& free = free_[Rounded(bytes) / kAlign - 1];
        free = ::new (node) FreeNode{free};
    }

private:
    struct FreeNode {
        FreeNode* next;
    };
    struct alignas(kAlign) Chunk {
        Chunk* previous;
    };
    static constexpr std::size_t kFirstChunk = 2048;
    static constexpr std::size_t kLargestChunk = 64 * 1024;

    static std::size_t Rounded(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

    void NewChunk(std::size_t atLeast) {
        const std::size_t bytes = std::max(next_, sizeof(Chunk) + atLeast);
        auto* chunk = ::new (::operator new(bytes)) Chunk{chunks_};
        chunks_ = chunk;
        cursor_ = reinterpret_cast<std::byte*>(chunk) + sizeof(Chunk);
        limit_ = reinterpret_cast<std::byte*>(chunk) + bytes;
        next_ = std::min(next_ * 2, kLargestChunk);
    }

    FreeNode* free_[kLargest / kAlign] = {};
    Chunk* chunks_ = nullptr;
    std::byte* cursor_ = nullptr;
    std::byte* limit_ = nullptr;
    std::size_t next_ = kFirstChunk;
};

template <class T>
class IndexNodeAllocator {
public:
    using value_type = T;
    // A map assigned from another keeps its own arena; a moved map hands its arena over with its nodes.
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    IndexNodeAllocator() : arena_(std::make_shared<IndexNodeArena>()) {}
    // A moved allocator stays usable: its map may be filled again.
    IndexNodeAllocator(const IndexNodeAllocator& other) noexcept = default;
    template <class U>
    IndexNodeAllocator(const IndexNodeAllocator<U>& other) noexcept : arena_(other.arena()) {}
    IndexNodeAllocator& operator=(const IndexNodeAllocator& other) noexcept = default;

    T* allocate(std::size_t count) {
        if (Pooled(count)) return static_cast<T*>(arena_->Take(sizeof(T)));
        return std::allocator<T>{}.allocate(count);
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        if (Pooled(count)) {
            arena_->Give(memory, sizeof(T));
        } else {
            std::allocator<T>{}.deallocate(memory, count);
        }
    }

    IndexNodeAllocator select_on_container_copy_construction() const { return {}; }

    const std::shared_ptr<IndexNodeArena>& arena() const { return arena_; }

private:

    static constexpr bool Pooled(std::size_t count) {
        return count == 1 && sizeof(T) <= IndexNodeArena::kLargest && alignof(T) <= IndexNodeArena::kAlign;
    }

    std::shared_ptr<IndexNodeArena> arena_;
};

template <class T, class U>
bool operator==(const IndexNodeAllocator<T>& a, const IndexNodeAllocator<U>& b) noexcept {
    return a.arena() == b.arena();
}
