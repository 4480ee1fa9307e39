/*
 * Swings or turns a transform's local pose in coroutines that work out each frame's pose from the
 * elapsed time and a stored starting pose, so nothing piles up from frame to frame. Both shakes go
 * through one starter and one routine, told apart by Pose, while the turn has its own routine. A
 * routine holds its target by Ref and looks it up again after each wait, because the transform may
 * go between frames.
 */
#include "engine/tween/Shake.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/object/Ref.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/routine/Waits.h"

namespace engine {
namespace {

enum class Pose { Rotation, Position };

// False for NaN and infinity as well, so a routine that starts can divide by its duration and
// reach its end.
bool Timed(float duration) { return std::isfinite(duration) && duration > 0.0f; }

void Apply(Transform& target, Pose pose, Vector3 basePosition, Quaternion baseRotation, Vector3 offset) {
    if (pose == Pose::Rotation) {
        target.SetLocalRotation(baseRotation * Quaternion::Euler(offset));
    } else {
        target.SetLocalPosition(basePosition + offset);
    }
}

Routine RunShake(Ref<Transform> target, Pose pose, Vector3 strength, float duration, int frequency, bool falloff,
                 std::function<void()> onComplete) {
    const Vector3 basePosition = target->localPosition();
    const Quaternion baseRotation = target->localRotation();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await WaitForNextFrame();
        elapsed += Time::deltaTime();
        Transform* live = target.Get();
        if (!live) break;
        // Leaves before an offset is worked out, since the pose is put back below. With a duration
        // of 0.5 and frames of 0.2, offsets are written at fractions 0.4 and 0.8, and the third
        // frame restores.
        if (elapsed >= duration) break;
        Apply(*live, pose, basePosition, baseRotation, Shake::Offset(strength, elapsed / duration, frequency, falloff));
    }
    // A zero offset gives the starting pose itself; with the target gone, only the callback is
    // left to run.
    if (Transform* live = target.Get()) Apply(*live, pose, basePosition, baseRotation, Vector3::zero);
    if (onComplete) onComplete();
}

TweenHandle Start(Transform* target, Pose pose, Vector3 strength, float duration, int frequency, bool falloff,
                  std::function<void()> onComplete) {
    Runtime* runtime = Runtime::Current();
    // Here the callback runs inside the call, before the caller has received its handle.
    if (!target || !runtime || !Timed(duration)) {
        if (onComplete) onComplete();
        return {};
    }
    return TweenHandle(runtime->routines().Start(
        RunShake(Ref<Transform>(target), pose, strength, duration, frequency, falloff, std::move(onComplete))));
}

Routine RunRotate(Ref<Transform> target, Quaternion from, Quaternion to, float duration, Ease ease,
                  std::function<void()> onComplete) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await WaitForNextFrame();
        elapsed += Time::deltaTime();
        Transform* live = target.Get();
        if (!live) break;
        if (elapsed >= duration) break;
        // Unclamped, so an ease that passes 1 turns beyond the end before coming back.
        live->SetLocalRotation(Quaternion::SlerpUnclamped(from, to, EaseValue(ease, elapsed / duration)));
    }
    if (Transform* live = target.Get()) live->SetLocalRotation(to);
    if (onComplete) onComplete();
}

}  // namespace

Vector3 Shake::Offset(Vector3 strength, float t, int frequency, bool falloff) {
    // The negated test also catches NaN. Both ends give zero even with falloff off.
    if (!(t > 0.0f) || t >= 1.0f) return Vector3::zero;
    const float envelope = falloff ? 1.0f - t : 1.0f;
    const float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(frequency) * t;
    // With frequency 5 and t 0.05, turn is a quarter circle: the sines are 1, about 0.92 and about
    // 0.71, and falloff scales them by 0.95.
    return Vector3(strength.x * std::sin(turn), strength.y * std::sin(turn * 1.25f),
                   strength.z * std::sin(turn * 1.5f)) *
           envelope;
}

TweenHandle Shake::LocalRotation(Transform* target, Vector3 strength, float duration, std::function<void()> onComplete,
                                 int frequency, bool falloff) {
    return Start(target, Pose::Rotation, strength, duration, frequency, falloff, std::move(onComplete));
}

TweenHandle Shake::LocalPosition(Transform* target, Vector3 strength, float duration, std::function<void()> onComplete,
                                 int frequency, bool falloff) {
    return Start(target, Pose::Position, strength, duration, frequency, falloff, std::move(onComplete));
}

TweenHandle LocalRotate::To(Transform* target, Vector3 endEulerAngles, float duration, Ease ease,
                            std::function<void()> onComplete) {
    const Quaternion to = Quaternion::Euler(endEulerAngles);
    Runtime* runtime = Runtime::Current();
    if (!target || !runtime || !Timed(duration)) {
        if (target) target->SetLocalRotation(to);
        if (onComplete) onComplete();
        return {};
    }
    // The starting rotation is read at the call, whereas a shake reads its pose inside the
    // routine.
    return TweenHandle(runtime->routines().Start(
        RunRotate(Ref<Transform>(target), target->localRotation(), to, duration, ease, std::move(onComplete))));
}

}  // namespace engine
