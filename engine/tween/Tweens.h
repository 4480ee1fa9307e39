#pragma once
// Single tweens of one transform, each a routine of the current runtime that advances once a frame
// after Update by scaled time (real time when asked) and ends, without a further write, once its
// target is gone. Main thread only.

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine::Tween {

// The local position from where it stands to `end` over `duration`; 0 or less sets it at once.
TweenHandle LocalMove(Transform* target, Vector3 end, float duration, Ease ease = Ease::Linear,
                      bool ignoreTimeScale = false);
// The local scale likewise.
TweenHandle Scale(Transform* target, Vector3 end, float duration, Ease ease = Ease::Linear,
                  bool ignoreTimeScale = false);
// Whole turns about the local `axis`, one every `secondsPerTurn`, for ever (a spinning marker).
// No turn (an empty handle) for a period of 0 or less or a zero axis.
TweenHandle RotateLoop(Transform* target, Vector3 axis, float secondsPerTurn, bool ignoreTimeScale = false);
// The world position toward `goal` as it moves, arriving on it after `duration`; it ends where the
// goal stood last when the goal goes first.
TweenHandle MoveTo(Transform* target, Transform* goal, float duration, Ease ease = Ease::Linear,
                   bool ignoreTimeScale = false);

}  // namespace engine::Tween
