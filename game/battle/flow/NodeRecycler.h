#pragma once
// A memory resource for maps whose nodes come and go by the thousand (the world's actor registries,
// a node at every spawn and death). Small blocks go back on a free list of their size and are handed
// out again from it in a few instructions, where a pool resource searches its chunks for the block's
// home on every return; the rest, and the lists' first blocks, come from a pool resource behind it,
// which keeps every block until the recycler goes. Main thread only, like the registries.

#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>

class NodeRecycler final : public std::pmr::memory_resource {
public:
    NodeRecycler() = default;
    NodeRecycler(const NodeRecycler&) = delete;
    NodeRecycler& operator=(const NodeRecycler&) = delete;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Lists by 8 bytes, so that a map's nodes ask the pool behind for the sizes they always asked for.
    static constexpr std::size_t kGrain = alignof(void*);
    static constexpr std::size_t kLargest = 64;

    // The free list for blocks of this size and alignment, or -1 for those left to the pool.
    static int ListOf(std::size_t bytes, std::size_t alignment) {
        if (bytes == 0 || bytes > kLargest || alignment > kGrain) return -1;
        return static_cast<int>((bytes - 1) / kGrain);
    }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        const int list = ListOf(bytes, alignment);
        if (list < 0) return pool_.allocate(bytes, alignment);
        FreeBlock*& head = free_[static_cast<std::size_t>(list)];
        if (FreeBlock* block = head) {
            head = block->next;
            return block;
        }
        // Taken whole, so that any request of the list fits the block when it comes back.
        return pool_.allocate(static_cast<std::size_t>(list + 1) * kGrain, kGrain);
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        const int list = ListOf(bytes, alignment);
        if (list < 0) {
            pool_.deallocate(block, bytes, alignment);
            return;
        }
        FreeBlock*& head = free_[static_cast<std::size_t>(list)];
        head = ::new (block) FreeBlock{head};
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::unsynchronized_pool_resource pool_;
    std::array<FreeBlock*, kLargest / kGrain> free_{};
};
