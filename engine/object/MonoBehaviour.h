#pragma once
// The base of game scripts: per-frame, fixed-step and after-frame calls, application events and
// routines. Start runs once, before the script's first Update (and first FixedUpdate); a script
// that goes live during Update or LateUpdate starts on the next frame.

#include "engine/object/Behaviour.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"

namespace engine {

class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // Runs the routine up to its first wait and then at the frame's check points. Routines stop when
    // this script is disabled, deactivated or destroyed. Refused (with an error) on an inactive script.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend struct RuntimeState;

    void EngineEnable() override;
    void EngineDisable() override;

    int liveIndex_ = -1;   // place in the runtime's list of live scripts
    int startIndex_ = -1;  // place in the list waiting for Start
    bool started_ = false;
};

}  // namespace engine
