/*
 * Eases a number over time in a routine that waits a frame, adds that frame's delta and hands the
 * eased value to the setter. To writes the start value itself and then starts the routine, so the
 * first eased value comes no sooner than the next frame.
 */
#include "engine/tween/FloatTween.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

Routine Run(float from, float to, float duration, std::function<void(float)> setter, Ease ease,
            bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await WaitForNextFrame();
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Leaves the end to the setter call after the loop, so it arrives once and exactly, not as
        // a rounded interpolation.
        if (elapsed >= duration) break;
        setter(Mathf::LerpUnclamped(from, to, EaseValue(ease, elapsed / duration)));
    }
    setter(to);
}

}  // namespace

TweenHandle FloatTween::To(float from, float to, float duration, std::function<void(float)> setter, Ease ease,
                           bool ignoreTimeScale) {
    if (!setter) return {};
    Runtime* runtime = Runtime::Current();
    if (!runtime || !std::isfinite(duration) || !(duration > 0.0f)) {
        setter(to);
        return {};
    }
    setter(from);
    return TweenHandle(runtime->routines().Start(Run(from, to, duration, std::move(setter), ease, ignoreTimeScale)));
}

}  // namespace engine
