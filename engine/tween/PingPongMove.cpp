/*
 * Swings a transform between its starting position and that position plus an offset, in a routine
 * with no end of its own while the target lives. Each frame's position is computed from the total
 * time since the start, not from the last position, so whatever else moves the target in between
 * is overwritten.
 */
#include "engine/tween/PingPongMove.h"

#include <cmath>

#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {

namespace {

Routine PingPong(Ref<Transform> target, Vector3 offset, float legSeconds, Ease ease, bool ignoreTimeScale) {
    Transform* start = target.Get();
    if (!start) co_return;
    const Vector3 from = start->position();
    float elapsed = 0.0f;
    while (true) {
        co_await WaitForNextFrame();
        Transform* transform = target.Get();
        if (!transform) co_return;
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Out on even legs, back on odd ones; the time beyond a leg carries into the next.
        const float legs = elapsed / legSeconds;
        // With 2-second legs, 3 seconds give legs 1.5: whole is 1, an odd leg, so the target is
        // halfway back under a linear ease.
        const float whole = std::floor(legs);
        const float along = EaseValue(ease, legs - whole);
        const bool back = static_cast<long long>(whole) % 2 == 1;
        transform->SetPosition(from + offset * (back ? 1.0f - along : along));
    }
}

}  // namespace

TweenHandle MovePingPong(Transform* target, Vector3 offset, float legSeconds, Ease ease, bool ignoreTimeScale,
                         int hostId) {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !target || !std::isfinite(legSeconds) || legSeconds <= 0.0f) return {};
    return TweenHandle(runtime->routines().Start(PingPong(Ref<Transform>(target), offset, legSeconds, ease,
                                                          ignoreTimeScale),
                                                 hostId));
}

}  // namespace engine
