#pragma once
// The engine's start-up and frame loop. Apps and tests make one (`Runtime runtime;`); the static
// facades (Time, SceneManager, Object::Destroy, ...) reach the most recently created live one.
// Step runs one frame: scene operations, Start, fixed steps (FixedUpdate, fixed-step routines),
// Start for scripts that went live in them, Update, routines, LateUpdate, end-of-frame routines,
// then the deferred destroys.

#include <memory>

#include "engine/base/MainThreadQueue.h"
#include "engine/object/RuntimeOptions.h"
#include "engine/object/TimeState.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

struct RuntimeState;

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current_; }

    // One frame of `realDeltaSeconds` real time.
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float realDeltaSeconds);

    TimeState& time() { return *time_; }
    RoutineScheduler& routines();
    // Where other threads post work for this runtime's main thread; drained at the start of each
    // frame. Holders may keep it beyond the runtime (posts then go nowhere).
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue();
    RuntimeOptions& options();

    // Application events, delivered to every live MonoBehaviour.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // OnApplicationQuit to every live MonoBehaviour; the app loop ends when it sees quitRequested.
    void Quit();
    bool quitRequested() const;

    // Room in the lists of live scripts for every script of the loaded and kept scenes, asleep or
    // not, so that objects made ahead (a battle's pools) waking to a new peak grow none of them.
    void ReserveLiveForMadeScripts();

    // Engine internals.
    RuntimeState& state() { return *state_; }

private:
    // The most recently made live runtime, kept by the constructor and destructor; read on every clock
    // and world lookup.
    static inline Runtime* current_ = nullptr;
    std::unique_ptr<RuntimeState> state_;
    TimeState* time_;
};

}  // namespace engine
