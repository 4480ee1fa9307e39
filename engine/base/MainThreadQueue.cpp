#include "engine/base/MainThreadQueue.h"

#include <utility>

#include "engine/base/Debug.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        tasks.swap(pending_);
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
}

}  // namespace engine
