#pragma once
// Actions queued from any thread and run in order on the main thread. Only the incoming list is
// shared; a drain takes the lock just to move it to the private running list, so an action may queue
// more (they run at the next drain).

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Game::Utils {

using Action = std::function<void()>;

// Runs the action; what it throws is logged and goes no further.
void RunLogged(const Action& action);

class ActionQueue {
public:
    // Queues the action; with a gate, only while the gate is open (read under the lock).
    void Add(Action action, const std::atomic<bool>* gate = nullptr);
    // Runs what was queued before the call. Clear from inside an action ends the run.
    void Drain();
    // Drops the queued and the running actions.
    void Clear();
    // Room for `count` actions queued between two drains.
    void Reserve(std::size_t count);

private:
    std::mutex lock;
    std::vector<Action> incoming;
    std::vector<Action> running;
};

}  // namespace Game::Utils
