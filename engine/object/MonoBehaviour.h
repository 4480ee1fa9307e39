#pragma once
// The base of game scripts: per-frame, fixed-step and after-frame calls, application events and
// routines. Start runs once, before the script's first Update (and first FixedUpdate); a script
// that goes live during Update or LateUpdate starts on the next frame.

#include <cstdint>
#include <type_traits>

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
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other), directKind_(other.directKind_) {}

    // A final class's own per-frame calls, which the runtime makes without reading the object's
    // dispatch table: a frame then reads only the lines of the object that the call itself uses.
    // `hot` is the offset of the first of them, asked for a few scripts ahead. A null call goes
    // through the virtual one.
    using FrameCall = void (*)(MonoBehaviour&);
    struct DirectCalls {
        FrameCall update = nullptr;
        FrameCall fixedUpdate = nullptr;
        FrameCall lateUpdate = nullptr;
        std::uint16_t hot = 0;
    };
    // From the final class's own constructor, before the script first goes live.
    template <class T>
    void UseDirectCalls(const DirectCalls& calls) {
        static_assert(std::is_final_v<T>, "a class below T could override what the direct calls skip");
        (void)static_cast<T*>(this);
        directKind_ = DirectKind(calls);
    }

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
    // Its DirectCalls' index, 0 for none: ready marks carry it, so the walk needs no other read.
    std::uint8_t directKind_ = 0;

    static constexpr int kDirectKinds = 254;
    static std::uint8_t DirectKind(const DirectCalls& calls);
    // By kind; every call of a kind is set (those not given make the virtual call).
    static DirectCalls directCalls_[kDirectKinds + 1];
    static void VirtualUpdate(MonoBehaviour& script) { script.Update(); }
    static void VirtualFixedUpdate(MonoBehaviour& script) { script.FixedUpdate(); }
    static void VirtualLateUpdate(MonoBehaviour& script) { script.LateUpdate(); }
    static int directCount_;
    // A ready mark of the runtime's per-call lists: 0 passes the script over, else 1 + its direct kind.
    std::uint8_t ReadyMark(bool ready) const { return ready ? static_cast<std::uint8_t>(1 + directKind_) : 0; }
};

}  // namespace engine
