#include "engine/routine/Routine.h"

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

// Frames are grouped by size in steps of 64 bytes; larger ones go straight to the heap. Each list
// keeps at most kMaxKept frames, so a burst of routines gives its memory back once it is over.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;
constexpr int kMaxKept = 1024;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* heads[kClasses] = {};
    int kept[kClasses] = {};
    ~FramePool();
};

// Plain flags survive the pool's destructor, so frames freed after it (at thread exit) go to the heap.
constinit thread_local bool poolClosed = false;
thread_local FramePool pool;

FramePool::~FramePool() {
    poolClosed = true;
    for (FreeFrame*& head : heads) {
        while (head) ::operator delete(std::exchange(head, head->next));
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
    return ::operator new(c * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || poolClosed || pool.kept[c] >= kMaxKept) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = pool.heads[c];
    pool.heads[c] = free;
    ++pool.kept[c];
}

}  // namespace engine
