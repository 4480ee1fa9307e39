/*
 * RunFrame drains the immediate queue, then moves new delayed tasks from addTasks, which is
 * guarded by addTasksLock, to gameTasks, where RunDelayed counts them down. Start opens the queue
 * to new tasks; Stop closes and empties it.
 */
#include "game/core/GameTaskDispatcher.h"

#include <iterator>
#include <utility>

#include "game/core/BattleContext.h"


namespace Game::Utils {

GameTaskDispatcher::Host* GameTaskDispatcher::Instance() { return Host::Get(_instance, "Game.Utils.GameTaskDispatcher"); }

void GameTaskDispatcher::AddTask(Action task) { tasks.Add(std::move(task), &isStarted); }

void GameTaskDispatcher::AddTask(float delay, Action action) {
    std::lock_guard<std::mutex> guard(addTasksLock);
    if (!isStarted) return;
    addTasks.push_back({delay, std::move(action)});
}

void GameTaskDispatcher::Reserve(int count) {
    if (count > 0) tasks.Reserve(static_cast<std::size_t>(count));
}

void GameTaskDispatcher::Start() { isStarted = true; }

void GameTaskDispatcher::Stop() {
    // Cleared before the lock is taken, so a delayed add either finishes first and is wiped below
    // or finds the flag down and is ignored.
    isStarted = false;
    tasks.Clear();
    {
        std::lock_guard<std::mutex> guard(addTasksLock);
        addTasks.clear();
    }
    gameTasks.clear();
    ++stops;
}

void GameTaskDispatcher::OnHostAwake(Host* host) { _instance = host; }

void GameTaskDispatcher::RunFrame() {
    if (!isStarted) return;
    tasks.Drain();
    // A drained action may have called Stop.
    if (!isStarted) return;
    {
        std::lock_guard<std::mutex> guard(addTasksLock);
        gameTasks.insert(gameTasks.end(), std::make_move_iterator(addTasks.begin()),
                         std::make_move_iterator(addTasks.end()));
        addTasks.clear();
    }
    RunDelayed(BattleContext::DeltaTime());
}

void GameTaskDispatcher::RunDelayed(float dt) {
    // Walks a swapped-out list: actions only reach addTasks, and a Stop from inside an action ends the walk.
    std::swap(walking, gameTasks);
    const unsigned stopsBefore = stops;
    for (std::size_t i = 0; i < walking.size(); ++i) {
        GameTask& task = walking[i];
        // With dt at 0.02 a delay of 0.05 goes to 0.03, then 0.01, then below 0, and the action
        // runs on the third pass.
        const float remaining = task.delay - dt;
        if (remaining > 0.0f) {
            task.delay = remaining;
            gameTasks.push_back(std::move(task));
            continue;
        }
        Action action = std::move(task.action);
        RunLogged(action);
        // Comparing the counter, not isStarted, also catches an action that calls Stop and then
        // Start; the clear below drops the tasks not yet reached.
        if (stops != stopsBefore) break;
    }
    walking.clear();
}

void GameTaskDispatcher::OnHostDestroyed(Host* host) {
    Stop();
    if (_instance.Get() == host) _instance.Reset();
}

}  // namespace Game::Utils
