#include "engine/routine/Routine.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    return parent;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

}  // namespace engine

namespace engine {
namespace {

// Frames are grouped by size in steps of 64 bytes; larger ones go straight to the heap. They are cut
// from slabs, each as large as all the thread cut before, so that a new peak of routines (a new
// weapon's firing routine, a wave's fade-ins) takes room made already instead of a call to the heap
// each. Past a thread's share of slabs, frames come from the heap one by one, and a class keeps at most
// kMaxKept of its freed frames, so a burst beyond the slabs gives its memory back once it is over.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;
constexpr int kMaxKept = 1024;
constexpr std::size_t kFirstSlabBytes = std::size_t{64} << 10;
// 64 KiB, 64 KiB, 128 KiB, ... 4 MiB: 8 MiB a thread.
constexpr std::size_t kThreadSlabBytes = std::size_t{8} << 20;
constexpr int kMaxSlabs = 64;

struct FreeFrame {
    FreeFrame* next;
};

// The slabs are the process's and are never given back: a frame may end on another thread than the one
// that cut it, or after its thread's pool is gone, and a slab's frame must never reach the heap's
// delete. Slabs are only ever added; a slab's bounds are written before the count that shows them.
struct SlabTable {
    std::byte* begin[kMaxSlabs] = {};
    std::byte* end[kMaxSlabs] = {};
    std::atomic<int> count{0};
    std::mutex adding;

    bool Hold(const void* frame) const {
        const auto* at = static_cast<const std::byte*>(frame);
        const int shown = count.load(std::memory_order_acquire);
        for (int i = 0; i < shown; ++i) {
            if (at >= begin[i] && at < end[i]) return true;
        }
        return false;
    }
    // A new slab of `bytes`, or null once the table is full.
    std::byte* Add(std::size_t bytes) {
        std::lock_guard lock(adding);
        const int n = count.load(std::memory_order_relaxed);
        if (n == kMaxSlabs) return nullptr;
        auto* slab = static_cast<std::byte*>(::operator new(bytes));
        begin[n] = slab;
        end[n] = slab + bytes;
        count.store(n + 1, std::memory_order_release);
        return slab;
    }
};

constinit SlabTable slabs;

// What this thread is cutting from.
struct Cutting {
    std::byte* cut = nullptr;
    std::byte* end = nullptr;
    std::size_t bytes = 0;

    void* Cut(std::size_t size) {
        if (static_cast<std::size_t>(end - cut) < size) {
            const std::size_t made = bytes == 0 ? kFirstSlabBytes : bytes;
            if (bytes + made > kThreadSlabBytes) return nullptr;
            std::byte* slab = slabs.Add(made);
            if (!slab) return nullptr;
            cut = slab;
            end = slab + made;
            bytes += made;
        }
        void* frame = cut;
        cut += size;
        return frame;
    }
};

struct FramePool {
    FreeFrame* heads[kClasses] = {};
    int kept[kClasses] = {};
    ~FramePool();
};

// Plain flags survive the pool's destructor, so frames made after it (at thread exit) come from the heap.
constinit thread_local bool poolClosed = false;
constinit thread_local Cutting cutting{};
thread_local FramePool pool;

// A frame no routine uses any more: back to the heap, unless a slab holds it.
void ReleaseFrame(void* frame) {
    if (!slabs.Hold(frame)) ::operator delete(frame);
}

FramePool::~FramePool() {
    poolClosed = true;
    for (FreeFrame*& head : heads) {
        while (head) ReleaseFrame(std::exchange(head, head->next));
    }
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || poolClosed) return ::operator new(size);
    if (FreeFrame* frame = pool.heads[c]) {
        pool.heads[c] = frame->next;
        --pool.kept[c];
        return frame;
    }
    if (void* frame = cutting.Cut(c * kGrain)) return frame;
    return ::operator new(c * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    if (poolClosed) {
        ReleaseFrame(frame);
        return;
    }
    // A slab's frame stays on the list whatever its length: it cannot go back alone.
    if (pool.kept[c] >= kMaxKept && !slabs.Hold(frame)) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = pool.heads[c];
    pool.heads[c] = free;
    ++pool.kept[c];
}

}  // namespace engine
