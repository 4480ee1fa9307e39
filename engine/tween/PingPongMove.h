#pragma once
// A move that goes back and forth for ever: the target travels by `offset` from where it stands when
// the move starts, then back, each leg taking `legSeconds` of scaled time (real time when asked),
// eased per leg. It ends when the target is gone or the handle is killed. Main thread only.

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"

namespace engine {

// `hostId` ties the move to its owner's routines (stopped with it); 0 for none. A leg of 0 seconds
// or less, or not finite, makes no move (an empty handle).
TweenHandle MovePingPong(Transform* target, Vector3 offset, float legSeconds, Ease ease = Ease::Linear,
                         bool ignoreTimeScale = false, int hostId = 0);

}  // namespace engine
