/*
 * Serves small object blocks from free lists, one per alignment kind and size class, and passes
 * other requests to the heap. An empty list is refilled by carving one heap chunk, and a returned
 * block goes to the front of its list. Both functions work out the route and the class from size
 * and alignment alone, so a block must be given back with the values it was taken with.
 */
#include "engine/object/ObjectBlocks.h"

#include <algorithm>
#include <new>

#include "engine/base/MainThread.h"

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // each its own heap block, so that the sanitizer sees every misuse
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kCarvedBytes = 16 * 1024;

// The link lies inside the free block itself, so it is overwritten once the block is in use.
struct FreeBlock {
    FreeBlock* next;
};
// By alignment (the default one, a cache line), then size class. Never torn down: objects may end
// after static destruction.
constinit FreeBlock* freeBlocks[2][kClasses] = {};

bool Pooled(std::size_t size, std::size_t alignment) {
    // Size 0 must stay out: it would round to 0 and make the class index wrap below zero. An
    // alignment of 32 goes to the heap, as neither list promises it.
    return kPooled && size > 0 && size <= kLargest && (alignment <= kGrain || alignment == 64);
}

}  // namespace

void* TakeObjectBlock(std::size_t size, std::size_t alignment) {
    if (!Pooled(size, alignment)) {
        return alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size)
                                                             : ::operator new(size, std::align_val_t{alignment});
    }
    AssertMainThread();
    const std::size_t step = alignment == 64 ? 64 : kGrain;
    // Rounds up to whole steps: 40 bytes become 48, class 2; 100 bytes aligned to 64 become 128,
    // class 7.
    const std::size_t blockSize = (size + step - 1) / step * step;
    FreeBlock*& head = freeBlocks[alignment == 64][blockSize / kGrain - 1];
    if (!head) {
        const std::size_t count = std::max<std::size_t>(8, kCarvedBytes / blockSize);
        void* chunk = step == kGrain ? ::operator new(count * blockSize) : ::operator new(count * blockSize, std::align_val_t{step});
        auto* carved = static_cast<std::byte*>(chunk);
        // Linked from last to first, so that blocks are handed out in rising address order.
        for (std::size_t i = count; i > 0; --i) {
            auto* block = reinterpret_cast<FreeBlock*>(carved + (i - 1) * blockSize);
            block->next = head;
            head = block;
        }
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void GiveObjectBlock(void* memory, std::size_t size, std::size_t alignment) noexcept {
    if (!memory) return;
    if (!Pooled(size, alignment)) {
        if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(memory);
        else ::operator delete(memory, std::align_val_t{alignment});
        return;
    }
    const std::size_t step = alignment == 64 ? 64 : kGrain;
    const std::size_t blockSize = (size + step - 1) / step * step;
    auto* block = static_cast<FreeBlock*>(memory);
    FreeBlock*& head = freeBlocks[alignment == 64][blockSize / kGrain - 1];
    block->next = head;
    head = block;
}

}  // namespace engine::detail
