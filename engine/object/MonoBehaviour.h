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

    // For a pooled script made new again: its Start runs once more before its next Update, where a
    // new script's would (at once when it is live, else when it next goes live).
    void StartAgain();

protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

    virtual void Start() {}
    // The empty base forms tell the runtime that the script has none, so it stops calling them.
    virtual void Update() { DropCall(kUpdateCall); }
    virtual void FixedUpdate() { DropCall(kFixedUpdateCall); }
    virtual void LateUpdate() { DropCall(kLateUpdateCall); }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // A script whose Update has nothing to do until something changes says so: the runtime passes
    // over it, in its place, until WakeUpdate (or until it goes live or starts again). Whatever can
    // give it work must wake it.
    void SleepUpdate();
    void WakeUpdate();

private:
    friend class Runtime;
    friend struct RuntimeState;

    void EngineEnable() override;
    void EngineDisable() override;

    static constexpr unsigned char kUpdateCall = 1;
    static constexpr unsigned char kFixedUpdateCall = 2;
    static constexpr unsigned char kLateUpdateCall = 4;
    static constexpr int kCallKinds = 3;

    // Marks the per-frame call as not overridden and leaves its list.
    void DropCall(unsigned char call);

    int liveIndex_ = -1;   // place in the runtime's list of live scripts
    int startIndex_ = -1;  // place in the list waiting for Start
    int callIndex_[kCallKinds] = {-1, -1, -1};  // places in the runtime's per-call lists
    bool started_ = false;
    unsigned char unusedCalls_ = 0;  // per-frame calls found not overridden
};

}  // namespace engine
