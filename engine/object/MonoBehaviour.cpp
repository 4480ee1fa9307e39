/*
 * Connects a script to its runtime's state: the lists of live scripts and per-frame calls, and the
 * routines held under the script's instance id. Enabling registers the script, while disabling or
 * destroying it unregisters it and stops its routines. A static table shared by all scripts holds
 * the direct per-frame calls, and each script keeps only a small index into it.
 */
#include "engine/object/MonoBehaviour.h"

#include "engine/object/RuntimeState.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
    Runtime* owner = runtime();
    if (!owner) return;
    // Normally already done when the script stopped; this covers teardown paths that skip it.
    if (liveIndex_ >= 0 || startIndex_ >= 0) owner->state().Unregister(this);
    // Routines are keyed by the same id that StartRoutine passes, so only this script's own are
    // stopped.
    owner->state().routines.StopAll(GetInstanceID());
}

RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("A routine cannot start on '" + gameObject()->name + "': the script is inactive or disabled");
        return {};
    }
    RuntimeState& state = runtime()->state();
    state.SyncClock();
    return state.routines.Start(std::move(routine), GetInstanceID());
}

void MonoBehaviour::StopRoutine(RoutineHandle handle) {
    if (Runtime* owner = runtime()) owner->state().routines.Stop(handle);
}

void MonoBehaviour::StopAllRoutines() {
    if (Runtime* owner = runtime()) owner->state().routines.StopAll(GetInstanceID());
}

// A script that is not live only has its flag cleared; registering it when it next goes live does
// the rest.
void MonoBehaviour::StartAgain() {
    started_ = false;
    if (liveIndex_ >= 0) {
        RuntimeState& state = runtime()->state();
        state.MarkReady(this);
        state.Register(this);
    }
}

void MonoBehaviour::SleepUpdate() {
    // Place 0 belongs to Update. A place of -1 means the script is not in that list, so there is
    // nothing to pass over and the runtime is not touched.
    if (callIndex_[0] >= 0) runtime()->state().SetAwake(this, kUpdateCall, false);
}

void MonoBehaviour::WakeUpdate() {
    if (callIndex_[0] >= 0) runtime()->state().SetAwake(this, kUpdateCall, true);
}

void MonoBehaviour::DropCall(unsigned char call) {
    // The calls are bits, so a script lacking Update (1) and LateUpdate (4) ends with 5. The bit
    // stays on the script even when it has no runtime.
    unusedCalls_ |= call;
    if (Runtime* owner = runtime()) owner->state().DropCall(this, call);
}

// Entry 0 stays unused because kind 0 means no direct calls. The highest kind, 254, gives the
// ready mark 255, the most a byte can hold.
MonoBehaviour::DirectCalls MonoBehaviour::directCalls_[kDirectKinds + 1];
int MonoBehaviour::directCount_ = 0;

std::uint8_t MonoBehaviour::DirectKind(const DirectCalls& given) {
    // Gaps are filled before the search, so that equal sets compare equal and share one kind, and
    // a stored entry never holds a null call.
    DirectCalls calls = given;
    if (!calls.update) calls.update = &VirtualUpdate;
    if (!calls.fixedUpdate) calls.fixedUpdate = &VirtualFixedUpdate;
    if (!calls.lateUpdate) calls.lateUpdate = &VirtualLateUpdate;
    for (int kind = 1; kind <= directCount_; ++kind) {
        const DirectCalls& known = directCalls_[kind];
        if (known.update == calls.update && known.fixedUpdate == calls.fixedUpdate &&
            known.lateUpdate == calls.lateUpdate && known.hot == calls.hot) {
            return static_cast<std::uint8_t>(kind);
        }
    }
    // Past the table's size a class keeps the virtual calls.
    if (directCount_ == kDirectKinds) return 0;
    directCalls_[++directCount_] = calls;
    return static_cast<std::uint8_t>(directCount_);
}

// Only ever called on an attached script: its object's runtime, read inline.
void MonoBehaviour::EngineEnable() { gameObject()->runtime()->state().Register(this); }

void MonoBehaviour::EngineDisable() {
    RuntimeState& state = gameObject()->runtime()->state();
    state.Unregister(this);
    state.routines.StopAll(GetInstanceID());
}

}  // namespace engine
