#pragma once
// Memory for objects and their components. A screen of lists makes and drops thousands of them at a
// time, and the heap's small-block path costs several times a free list: blocks of a few sizes are
// carved from larger ones and kept once freed. Main thread only, like the objects; the blocks are
// never returned, so the pool stays at the most that lived at once.

#include <cstddef>

namespace engine::detail {

// `alignment` is at most 64; sizes above a few hundred bytes go to the heap.
void* TakeObjectBlock(std::size_t size, std::size_t alignment);
void GiveObjectBlock(void* memory, std::size_t size, std::size_t alignment) noexcept;

}  // namespace engine::detail
