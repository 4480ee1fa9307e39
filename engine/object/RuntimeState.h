#pragma once
// Engine internal: what a Runtime holds and the lifecycle machinery the object classes share.
// Not for game code.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "engine/object/SceneManager.h"

namespace engine {

class MonoBehaviour;

// Runs a game callback; what it throws is logged and goes no further.
template <class F>
void SafeCall(F&& callback) {
    try {
        callback();
    } catch (...) {
        Debug::LogCurrentException();
    }
}

struct RuntimeState {
    RuntimeState(Runtime& owner, RuntimeOptions startOptions);
    ~RuntimeState();

    Runtime& runtime;
    RuntimeOptions options;
    TimeState time;
    RoutineScheduler routines;
    std::shared_ptr<MainThreadQueue> posted = std::make_shared<MainThreadQueue>();
    double fixedAccumulator = 0.0;
    std::int64_t fixedSteps = 0;
    bool stepping = false;
    bool inEndOfFrame = false;
    bool tearingDown = false;
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;

    // Scenes
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> keptScene;            // made by the first DontDestroyOnLoad
    std::unique_ptr<Scene> templates;
    std::vector<std::unique_ptr<Scene>> dyingScenes;
    Scene* activeScene = nullptr;
    std::vector<Scene*> building;  // scenes whose builder is running; new objects go to the last
    int nextSceneHandle = 1;
    int nextToken = 1;
    std::map<int, SceneManager::LoadedCallback> loadedCallbacks;
    std::map<int, SceneManager::UnloadedCallback> unloadedCallbacks;
    struct PendingOperation {
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft = 0;
        int frames = 0;
        std::function<void()> apply;
    };
    std::vector<PendingOperation> operations;

    // Scripts: the live ones in the order they went live, and those waiting for Start. Entries of
    // scripts that stop are nulled and squeezed out between frames.
    std::vector<MonoBehaviour*> live;
    std::vector<MonoBehaviour*> waitingStart;
    bool liveHasHoles = false;
    // For each per-frame call (Update, FixedUpdate, LateUpdate), the live scripts not known to lack
    // it, in the same order; a pass walks only these.
    struct CallList {
        std::vector<MonoBehaviour*> scripts;
        // Beside each entry, 1 while its script is started and awake for the call: the walk passes
        // over the others without reading a line of them.
        std::vector<std::uint8_t> ready;
        bool hasHoles = false;
    };
    CallList calls[3];

    struct PendingDestroy {
        Ref<Object> object;
        double due = 0.0;
    };
    std::vector<PendingDestroy> destroyQueue;
    // The due ones of a flush, kept for the next.
    std::vector<Ref<Object>> dueDestroys;

    void SyncClock();
    void Register(MonoBehaviour* script);
    void Unregister(MonoBehaviour* script);
    // Takes the script out of the list of that call (a MonoBehaviour call bit).
    void DropCall(MonoBehaviour* script, unsigned char call);
    // Sets the script's ready marks from its started flag (and, for `call`, whether it is awake).
    void MarkReady(MonoBehaviour* script);
    void SetAwake(MonoBehaviour* script, unsigned char call, bool awake);
    void RunStarts();
    void RunFixedSteps(float scaledDelta);
    // `call` is the callback's bit in MonoBehaviour::unusedCalls_.
    // One of MonoBehaviour's per-frame calls on every started live script; called directly, not through a
    // member pointer.
    template <unsigned char Call>
    void CallLive();
    void Broadcast(const std::function<void(MonoBehaviour&)>& callback);
    void CompactLive();
    // Room for `count` scripts in the live list, each call's list and the list waiting for Start.
    void ReserveLive(std::size_t count);

    void QueueDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void FlushDestroys();
    void FlushDyingScenes();

    Scene* CreationScene();
    Scene& KeptScene();
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode);
    bool UnloadSceneNow(Scene* scene, bool allowLast);
    Scene* FindLoaded(std::string_view name) const;
    Scene* FindLoaded(int handle) const;
    void AdvanceOperations();
    void TearDown();
};

}  // namespace engine
