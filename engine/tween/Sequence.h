#pragma once
// Tweens as a sequence of steps run one after the other: scale, local-move and world-move tweens of
// a transform, float tweens, waits and callbacks; a joined step runs alongside the step before it.
// A played sequence runs as a routine of the current runtime, advancing once a frame after Update
// by scaled time (or real time when asked), once or in loops. A step whose target is gone writes
// nothing and the sequence goes on, so its callbacks still run; a linked sequence ends with its
// linked object. Main thread only.

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutBack,
    InBack,
    OutExpo,
    InSine,
    InOutSine,
    OutBounce,
};

// The eased fraction of a step, t in [0, 1].
float EaseValue(Ease ease, float t);

// Names a played sequence; copies name the same one. Harmless once it has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(RoutineHandle routine) : routine_(routine) {}

    bool IsActive() const;
    // Ends the sequence where it stands: no further step, no callback.
    void Kill();
    explicit operator bool() const { return IsActive(); }

private:
    RoutineHandle routine_;
};

class Sequence {
public:
    // Scales the target from its local scale when the step begins to `endScale` over `duration`
    // seconds; a duration of 0 or less sets the end scale at once.
    Sequence& AppendScale(Transform* target, Vector3 endScale, float duration, Ease ease = Ease::Linear);
    // Moves the target's local position from where it is when the step begins to `endPosition`.
    Sequence& AppendLocalMove(Transform* target, Vector3 endPosition, float duration, Ease ease = Ease::Linear);
    // Moves the target's world position from where it is when the step begins to `endPosition`.
    Sequence& AppendMove(Transform* target, Vector3 endPosition, float duration, Ease ease = Ease::Linear);
    // Hands `setter` the eased value from `from` to `to` each frame of the step, `to` last.
    Sequence& AppendFloat(float from, float to, float duration, std::function<void(float)> setter,
                          Ease ease = Ease::Linear);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // The same steps, run alongside the step appended last (the pair lasts as long as the longer).
    Sequence& JoinScale(Transform* target, Vector3 endScale, float duration, Ease ease = Ease::Linear);
    Sequence& JoinLocalMove(Transform* target, Vector3 endPosition, float duration, Ease ease = Ease::Linear);
    Sequence& JoinFloat(float from, float to, float duration, std::function<void(float)> setter,
                        Ease ease = Ease::Linear);
    // Plays the steps `loops` times (-1: until killed or the link goes); each pass starts its moves
    // and scales from where the targets then stand.
    Sequence& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }
    // The sequence ends, without further steps or callbacks, once `object` is gone.
    Sequence& SetLink(GameObject* object) {
        link_ = Ref<GameObject>(object);
        linked_ = object != nullptr;
        return *this;
    }
    // Real time instead of scaled time.
    Sequence& SetIgnoreTimeScale(bool ignore) {
        ignoreTimeScale_ = ignore;
        return *this;
    }

    // Starts the steps on the current runtime; an empty handle without a runtime.
    TweenHandle Play() const&;
    // The same, handing the steps over instead of copying them: the sequence is spent.
    TweenHandle Play() &&;

    int stepCount() const { return static_cast<int>(steps_.size()); }

    // Room kept on this thread for the usual steps of `sequences` sequences (at most 64) played at
    // once, so that the first time that many run together nothing grows.
    static void KeepRoom(std::size_t sequences);

private:
    struct Step {
        enum class Kind { Scale, Move, WorldMove, Float, Interval, Callback } kind = Kind::Interval;
        Ref<Transform> target;
        Vector3 end;
        Vector3 from;
        float fromValue = 0.0f;
        float toValue = 0.0f;
        float duration = 0.0f;
        Ease ease = Ease::Linear;
        bool joined = false;
        std::function<void()> callback;
        std::function<void(float)> setter;
    };
    struct Settings {
        bool ignoreTimeScale = false;
        int loops = 1;
        bool linked = false;
        Ref<GameObject> link;
    };

    Sequence& Add(Step step, bool joined);
    // The thread's step lists of ended sequences, emptied, for new ones to fill; null once the
    // thread's store is gone.
    struct StepStore;
    static StepStore* KeptSteps();
    static Routine Run(std::vector<Step> steps, Settings settings);

    std::vector<Step> steps_;
    bool ignoreTimeScale_ = false;
    int loops_ = 1;
    bool linked_ = false;
    Ref<GameObject> link_;
};

}  // namespace engine
