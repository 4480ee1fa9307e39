/*
 * Queues actions and drains them from the host's frame call while started; the queue, flag and
 * host reference are shared statics.
 */
#include "game/core/GameDeadTaskDispatcher.h"

#include <utility>

namespace Game::Utils {

GameDeadTaskDispatcher::Host* GameDeadTaskDispatcher::Instance() { return Host::Get(_instance, "Game.Utils.GameDeadTaskDispatcher"); }

void GameDeadTaskDispatcher::AddTask(Action task) { tasks.Add(std::move(task), &isStarted); }

void GameDeadTaskDispatcher::Start() { isStarted = true; }

void GameDeadTaskDispatcher::Stop() {
    isStarted = false;
    tasks.Clear();
}

void GameDeadTaskDispatcher::OnHostAwake(Host* host) { _instance = host; }

void GameDeadTaskDispatcher::RunFrame() {
    if (isStarted) tasks.Drain();
}

void GameDeadTaskDispatcher::OnHostDestroyed(Host* host) {
    Stop();
    // A host that is no longer the current one leaves the reference to its successor in place.
    if (_instance.Get() == host) _instance.Reset();
}

}  // namespace Game::Utils
