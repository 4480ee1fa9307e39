/*
 * Connects the task queue to its host: AddTask fills the queue, RunFrame drains it, and
 * OnHostDestroyed discards what is left.
 */
#include "game/core/MainThreadDispatcher.h"

#include <utility>

namespace Game::Utils {

MainThreadDispatcher::Host* MainThreadDispatcher::Instance() { return Host::Get(_instance, "Dispatcher"); }

void MainThreadDispatcher::AddTask(Action task) { tasks.Add(std::move(task)); }

void MainThreadDispatcher::OnHostAwake(Host* host) { _instance = host; }

void MainThreadDispatcher::RunFrame() { tasks.Drain(); }

void MainThreadDispatcher::OnHostDestroyed(Host* host) {
    tasks.Clear();
    // A newer host keeps its place.
    if (_instance.Get() == host) _instance.Reset();
}

}  // namespace Game::Utils
