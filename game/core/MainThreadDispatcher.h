#pragma once
// Runs actions handed in from any thread on the main thread, at the next frame. Its host component
// must exist for the queue to drain (Instance makes it).

#include "engine/object/Ref.h"
#include "game/core/ActionQueue.h"
#include "game/core/DispatcherHost.h"

namespace Game::Utils {

class MainThreadDispatcher {
public:
    using Host = DispatcherHost<MainThreadDispatcher>;

    // The host component; made on a new object "Dispatcher" when there is none and the engine runs.
    static Host* Instance();
    // From any thread.
    static void AddTask(Action task);

private:
    friend Host;
    static void OnHostAwake(Host* host);
    static void RunFrame();
    static void OnHostDestroyed(Host* host);

    static inline engine::Ref<Host> _instance;
    static inline ActionQueue tasks;
};

}  // namespace Game::Utils
