#pragma once
// Work handed to the main thread from any other thread (network answers, platform callbacks). The
// runtime runs what was posted at the start of each frame, in posting order; a task posted while the
// queue drains waits for the next frame. Tasks that throw are logged; the rest still run.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // From any thread.
    void Post(std::function<void()> task);
    // On the main thread: runs the tasks posted so far; returns how many ran.
    int Drain();
    // Drops what waits without running it.
    void Clear();

private:
    // Lets an idle frame pass without taking the lock.
    std::atomic<bool> waiting_{false};
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
