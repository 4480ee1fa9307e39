/*
 * Actions wait in a shared list that Add fills under the lock. Drain moves them to a private list
 * and calls them through RunLogged with the lock released, so a long action does not hold up
 * threads that are adding, and a throwing one does not stop those behind it.
 */
#include "game/core/ActionQueue.h"

#include <iterator>
#include <utility>

#include "engine/base/Debug.h"

namespace Game::Utils {

void RunLogged(const Action& action) {
    try {
        // An empty std::function would throw when called; it is skipped here instead of being
        // logged as an error.
        if (action) action();
    } catch (...) {
        engine::Debug::LogCurrentException();
    }
}

void ActionQueue::Add(Action action, const std::atomic<bool>* gate) {
    std::lock_guard<std::mutex> guard(lock);
    // Because the gate is read under the lock, closing it and then calling Clear leaves nothing
    // queued: a gated Add either got in before Clear or finds the gate shut.
    if (gate && !gate->load()) return;
    incoming.push_back(std::move(action));
}

void ActionQueue::Drain() {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (incoming.empty()) return;
        running.insert(running.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
        incoming.clear();
    }
    // Walks by index and rereads the size each time, since Clear from inside an action empties
    // this list and would invalidate an iterator.
    for (std::size_t i = 0; i < running.size(); ++i) {
        // Moved out first: the action may clear the list it came from.
        Action action = std::move(running[i]);
        RunLogged(action);
    }
    running.clear();
}

void ActionQueue::Reserve(std::size_t count) {
    {
        std::lock_guard<std::mutex> guard(lock);
        incoming.reserve(count);
    }
    running.reserve(count);
}

void ActionQueue::Clear() {
    {
        std::lock_guard<std::mutex> guard(lock);
        incoming.clear();
    }
    running.clear();
}

}  // namespace Game::Utils
