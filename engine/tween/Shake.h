#pragma once
// Shakes and turns of a transform's local pose, run like the other tweens: a routine of the current
// runtime, advanced once a frame after Update by scaled time. A shake swings the pose it began from
// by up to `strength` per axis, `frequency` times over the duration (each axis a little faster than
// the one before, so they do not move in step), dying away when `falloff` is on; it plays one
// cycle and puts that pose back at the end. A target that goes away ends the tween quietly; the
// completion callback still runs once. Main thread only.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine {

class Shake {
public:
    static constexpr int DefaultFrequency = 5;

    // The offset at the fraction t of the shake (0 at both ends when falloff is on).
    static Vector3 Offset(Vector3 strength, float t, int frequency = DefaultFrequency, bool falloff = true);

    // Euler degrees added to the local rotation.
    static TweenHandle LocalRotation(Transform* target, Vector3 strength, float duration,
                                     std::function<void()> onComplete = {}, int frequency = DefaultFrequency,
                                     bool falloff = true);
    static TweenHandle LocalPosition(Transform* target, Vector3 strength, float duration,
                                     std::function<void()> onComplete = {}, int frequency = DefaultFrequency,
                                     bool falloff = true);
};

// Turns the local rotation from where it stands to the Euler angles over the duration, eased; a
// duration of 0 or less (or no runtime) sets it at once and completes.
class LocalRotate {
public:
    static TweenHandle To(Transform* target, Vector3 endEulerAngles, float duration, Ease ease = Ease::Linear,
                          std::function<void()> onComplete = {});
};

}  // namespace engine
