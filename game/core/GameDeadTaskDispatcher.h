#pragma once
// The battle's second immediate queue: actions run on the main thread at the next frame, and only
// between Start and Stop, which the battle controller calls as a battle starts and is left.

#include <atomic>

#include "engine/object/Ref.h"
#include "game/core/ActionQueue.h"
#include "game/core/DispatcherHost.h"

namespace Game::Utils {

class GameDeadTaskDispatcher {
public:
    using Host = DispatcherHost<GameDeadTaskDispatcher>;

    // The host component; made on a new object "Game.Utils.GameDeadTaskDispatcher" when there is none.
    static Host* Instance();
    // From any thread; ignored unless started.
    static void AddTask(Action task);
    static void Start();
    // Drops the pending actions.
    static void Stop();
    static bool IsStarted() { return isStarted.load(); }

private:
    friend Host;
    static void OnHostAwake(Host* host);
    static void RunFrame();
    static void OnHostDestroyed(Host* host);

    static inline engine::Ref<Host> _instance;
    static inline ActionQueue tasks;
    static inline std::atomic<bool> isStarted{false};
};

}  // namespace Game::Utils
