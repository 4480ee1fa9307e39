#include "engine/routine/Routine.h"

#include <cstddef>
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
// from slabs of the thread, each as large as all before it, so that a new peak of routines (a new
// weapon's firing routine, a wave's fade-ins) takes room made already instead of a call to the heap
// each. Past kMaxSlabs, frames come from the heap one by one, and a class keeps at most kMaxKept of
// its freed frames, so a burst beyond the slabs gives its memory back once it is over.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;
constexpr int kMaxKept = 1024;
constexpr std::size_t kFirstSlabBytes = std::size_t{64} << 10;
// 64 KiB, 64 KiB, 128 KiB, ... 4 MiB: 8 MiB in all.
constexpr int kMaxSlabs = 8;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* heads[kClasses] = {};
    int kept[kClasses] = {};
    ~FramePool();
};

// Plain data, so that it survives the pool's destructor: frames freed after it (at thread exit) are
// told apart by it, heap ones going to the heap, and the slabs going once all of theirs are back.
struct Slabs {
    std::byte* begin[kMaxSlabs];
    std::byte* end[kMaxSlabs];
    int count;
    std::byte* cut;  // the first byte of the last slab not cut yet
    std::size_t bytes;
    // Frames cut, and (once the pool is closed) those not back yet.
    long long frames;

    bool Hold(const void* frame) const {
        const auto* at = static_cast<const std::byte*>(frame);
        for (int i = 0; i < count; ++i) {
            if (at >= begin[i] && at < end[i]) return true;
        }
        return false;
    }
    void* Cut(std::size_t size) {
        if (count == 0 || static_cast<std::size_t>(end[count - 1] - cut) < size) {
            if (count == kMaxSlabs) return nullptr;
            const std::size_t made = count == 0 ? kFirstSlabBytes : bytes;
            cut = static_cast<std::byte*>(::operator new(made));
            begin[count] = cut;
            end[count] = cut + made;
            bytes += made;
            ++count;
        }
        void* frame = cut;
        cut += size;
        ++frames;
        return frame;
    }
    void Free() {
        for (int i = 0; i < count; ++i) ::operator delete(begin[i]);
        count = 0;
    }
};

// Plain flags survive the pool's destructor, so frames made after it (at thread exit) come from the heap.
constinit thread_local bool poolClosed = false;
constinit thread_local Slabs slabs{};
thread_local FramePool pool;

FramePool::~FramePool() {
    poolClosed = true;
    long long home = 0;
    for (FreeFrame*& head : heads) {
        while (head) {
            FreeFrame* frame = std::exchange(head, head->next);
            if (slabs.Hold(frame)) {
                ++home;
            } else {
                ::operator delete(frame);
            }
        }
    }
    slabs.frames -= home;
    if (slabs.frames == 0) slabs.Free();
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
    if (void* frame = slabs.Cut(c * kGrain)) return frame;
    return ::operator new(c * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    if (poolClosed) {
        if (!slabs.Hold(frame)) {
            ::operator delete(frame);
        } else if (--slabs.frames == 0) {
            slabs.Free();
        }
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
