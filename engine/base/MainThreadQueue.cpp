/*
 * Collects tasks under a mutex and runs them in batches on the thread that calls Drain.
 */
#include "engine/base/MainThreadQueue.h"

#include <utility>

#include "engine/base/Debug.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
    waiting_.store(true, std::memory_order_release);
}

int MainThreadQueue::Drain() {
    if (!waiting_.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch out lets the tasks run without the lock, so a task may call Post
        // without deadlocking; what it posts lands in the emptied pending_.
        tasks.swap(pending_);
        waiting_.store(false, std::memory_order_relaxed);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (...) {
            Debug::LogCurrentException();
        }
    }
    return static_cast<int>(tasks.size());
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    waiting_.store(false, std::memory_order_relaxed);
}

}  // namespace engine
