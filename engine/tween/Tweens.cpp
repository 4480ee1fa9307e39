/*
 * Moves, scales, spins or chases with one transform at a time, each in a coroutine started on the
 * current runtime. The public functions check their arguments first; a move, scale or chase that
 * cannot be timed writes its end value at once and returns an empty handle. A started routine
 * waits a frame before its first write, then looks its target up again, since a pointer kept
 * across the wait could be stale.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine::Tween {
namespace {

// Rejects NaN and infinity too, so the routines can divide by the result of this check.
bool Timed(float duration) { return std::isfinite(duration) && duration > 0.0f; }

float Delta(bool ignoreTimeScale) { return ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime(); }

// Picks the property written, so that moves and scales share one routine and one starter.
enum class Channel { Position, Scale };

Routine Local(Ref<Transform> target, Channel channel, Vector3 end, float duration, Ease ease, bool ignoreTimeScale) {
    Transform* start = target.Get();
    if (!start) co_return;
    // Read once; changes made to this property by others during the tween are overwritten on the
    // next frame.
    const Vector3 from = channel == Channel::Position ? start->localPosition() : start->localScale();
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await WaitForNextFrame();
        Transform* transform = target.Get();
        if (!transform) co_return;
        elapsed += Delta(ignoreTimeScale);
        // The last frame writes the end value itself, whatever the ease gives. With a duration of
        // 1 and frames of 0.4, the fractions are 0.4 and 0.8, then the end.
        const Vector3 at = elapsed >= duration ? end : Vector3::LerpUnclamped(from, end, EaseValue(ease, elapsed / duration));
        if (channel == Channel::Position) transform->SetLocalPosition(at);
        else transform->SetLocalScale(at);
    }
}

TweenHandle StartLocal(Transform* target, Channel channel, Vector3 end, float duration, Ease ease, bool ignoreTimeScale) {
    Runtime* runtime = Runtime::Current();
    // Must come before the next check, whose branch writes through the target.
    if (!target) return {};
    if (!runtime || !Timed(duration)) {
        if (channel == Channel::Position) target->SetLocalPosition(end);
        else target->SetLocalScale(end);
        return {};
    }
    return TweenHandle(runtime->routines().Start(Local(Ref<Transform>(target), channel, end, duration, ease, ignoreTimeScale)));
}

Routine Spin(Ref<Transform> target, Vector3 axis, float period, bool ignoreTimeScale) {
    Transform* start = target.Get();
    if (!start) co_return;
    const Quaternion from = start->localRotation();
    float elapsed = 0.0f;
    while (true) {
        co_await WaitForNextFrame();
        Transform* transform = target.Get();
        if (!transform) co_return;
        // Whole turns are dropped so the angle stays small however long it spins.
        elapsed = std::fmod(elapsed + Delta(ignoreTimeScale), period);
        // Turned from the starting rotation each time, so rounding does not build up. With a
        // period of 4, 3.5 seconds plus a frame of 1 wraps to 0.5, which is 45 degrees.
        transform->SetLocalRotation(from * Quaternion::AngleAxis(360.0f * elapsed / period, axis));
    }
}

Routine Follow(Ref<Transform> target, Ref<Transform> goal, float duration, Ease ease, bool ignoreTimeScale) {
    Transform* start = target.Get();
    if (!start) co_return;
    const Vector3 from = start->position();
    // A goal already gone leaves the target's own position as the end.
    Vector3 last = goal ? goal->position() : from;
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await WaitForNextFrame();
        Transform* transform = target.Get();
        if (!transform) co_return;
        // Keeps the last known position once the goal is gone, and the tween runs on toward it.
        if (Transform* now = goal.Get()) last = now->position();
        elapsed += Delta(ignoreTimeScale);
        // Blends from the fixed start to the goal's present position: starting at 0 with a linear
        // ease, halfway to a goal at 10 gives 5, and three quarters to one now at 20 gives 15.
        transform->SetPosition(elapsed >= duration ? last
                                                   : Vector3::LerpUnclamped(from, last, EaseValue(ease, elapsed / duration)));
    }
}

}  // namespace

TweenHandle LocalMove(Transform* target, Vector3 end, float duration, Ease ease, bool ignoreTimeScale) {
    return StartLocal(target, Channel::Position, end, duration, ease, ignoreTimeScale);
}

TweenHandle Scale(Transform* target, Vector3 end, float duration, Ease ease, bool ignoreTimeScale) {
    return StartLocal(target, Channel::Scale, end, duration, ease, ignoreTimeScale);
}

TweenHandle RotateLoop(Transform* target, Vector3 axis, float secondsPerTurn, bool ignoreTimeScale) {
    Runtime* runtime = Runtime::Current();
    // A zero axis has no direction to normalize, so it is turned away here.
    if (!runtime || !target || !Timed(secondsPerTurn) || axis.sqrMagnitude() <= 0.0f) return {};
    return TweenHandle(runtime->routines().Start(Spin(Ref<Transform>(target), axis.normalized(), secondsPerTurn, ignoreTimeScale)));
}

TweenHandle MoveTo(Transform* target, Transform* goal, float duration, Ease ease, bool ignoreTimeScale) {
    Runtime* runtime = Runtime::Current();
    if (!target || !goal) return {};
    if (!runtime || !Timed(duration)) {
        target->SetPosition(goal->position());
        return {};
    }
    return TweenHandle(runtime->routines().Start(Follow(Ref<Transform>(target), Ref<Transform>(goal), duration, ease, ignoreTimeScale)));
}

}  // namespace engine::Tween
