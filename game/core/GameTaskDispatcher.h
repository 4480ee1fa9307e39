#pragma once
// The battle's task queue: actions run on the main thread at the next frame, or after a delay in game
// time, and only between Start and Stop, which the battle controller calls as a battle starts and is
// left. Stop drops the immediate and the delayed tasks alike, so none reaches into the next battle.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/ActionQueue.h"
#include "game/core/DispatcherHost.h"
#include "game/core/GameTask.h"

namespace Game::Utils {

class GameTaskDispatcher {
public:
    using Host = DispatcherHost<GameTaskDispatcher>;

    // The host component; made on a new object "Game.Utils.GameTaskDispatcher" when there is none.
    static Host* Instance();
    // From any thread; ignored unless started.
    static void AddTask(Action task);
    // Runs the action once `delay` seconds of game time have passed while started.
    static void AddTask(float delay, Action action);
    // Room for `count` tasks added within one frame.
    static void Reserve(int count);
    // Main thread.
    static void Start();
    static void Stop();
    static bool IsStarted() { return isStarted.load(); }

private:
    friend Host;
    static void OnHostAwake(Host* host);
    static void RunFrame();
    static void RunDelayed(float dt);
    static void OnHostDestroyed(Host* host);

    static inline engine::Ref<Host> _instance;
    static inline ActionQueue tasks;
    static inline std::mutex addTasksLock;
    static inline std::vector<GameTask> addTasks;
    // Main thread only.
    static inline std::vector<GameTask> gameTasks;
    static inline std::vector<GameTask> walking;
    static inline unsigned stops = 0;
    static inline std::atomic<bool> isStarted{false};
};

}  // namespace Game::Utils
