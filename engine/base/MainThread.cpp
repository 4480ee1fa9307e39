/*
 * Keeps one thread id in an atomic, compares callers with it, and ends the process with a stack
 * trace when Fail is called.
 */
#include "engine/base/MainThread.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace engine::mainthread {
namespace {

// A default id matches no running thread, so it can stand for "none recorded".
std::atomic<std::thread::id> recorded{};

std::size_t IdNumber(std::thread::id id) { return std::hash<std::thread::id>()(id); }

}  // namespace

void Record() { recorded.store(std::this_thread::get_id(), std::memory_order_release); }

void Forget() { recorded.store(std::thread::id(), std::memory_order_release); }

bool IsCurrent() {
    // Loaded once, so both comparisons see the same id even if Record or Forget runs in between.
    const std::thread::id main = recorded.load(std::memory_order_acquire);
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void Fail(const CallSite& where) {
    // Straight to stderr: the process ends here, and the log's sinks may belong to the main thread.
    std::fprintf(stderr,
                 "[error] %s was called off the main thread (thread %zu; the main thread is %zu) at %s:%u\n"
                 "called from:\n",
                 where.function_name(), IdNumber(std::this_thread::get_id()),
                 IdNumber(recorded.load(std::memory_order_acquire)), where.file_name(),
                 static_cast<unsigned>(where.line()));
    void* frames[48];
    // Takes at most 48 frames; a deeper stack loses its outermost callers.
    const int count = backtrace(frames, 48);
    // Frame 0 is this function.
    if (count > 1) backtrace_symbols_fd(frames + 1, count - 1, STDERR_FILENO);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::mainthread
