#pragma once
// A number eased from one value to another over a time, handed to a setter each frame (a material
// value, a fade). Runs as a routine of the current runtime after Update, by scaled time unless
// told otherwise; the setter gets the start value at once and the end value last. Main thread only.

#include <functional>

#include "engine/tween/Sequence.h"

namespace engine {

class FloatTween {
public:
    // A duration of 0 or less (or not finite) sets the end value at once. An empty handle without a
    // runtime, after setting the end value.
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> setter,
                          Ease ease = Ease::Linear, bool ignoreTimeScale = false);
};

}  // namespace engine
