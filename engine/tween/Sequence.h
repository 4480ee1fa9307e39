#pragma once
// Tweens as a sequence of steps run one after the other: scale tweens of a transform, waits and
// callbacks. A played sequence runs as a routine of the current runtime, advancing once a frame
// after Update by scaled time (or real time when asked). A step whose target is gone writes
// nothing and the sequence goes on, so its callbacks still run. Main thread only.

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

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
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Real time instead of scaled time.
    Sequence& SetIgnoreTimeScale(bool ignore) {
        ignoreTimeScale_ = ignore;
        return *this;
    }

    // Starts the steps on the current runtime; an empty handle without a runtime.
    TweenHandle Play() const;

    int stepCount() const { return static_cast<int>(steps_.size()); }

private:
    struct Step {
        enum class Kind { Scale, Interval, Callback } kind = Kind::Interval;
        Ref<Transform> target;
        Vector3 endScale;
        float duration = 0.0f;
        Ease ease = Ease::Linear;
        std::function<void()> callback;
    };

    static Routine Run(std::vector<Step> steps, bool ignoreTimeScale);

    std::vector<Step> steps_;
    bool ignoreTimeScale_ = false;
};

}  // namespace engine
