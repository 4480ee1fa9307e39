#include "game/core/IgnoreTimeScale.h"

#include "engine/object/Time.h"

void IgnoreTimeScale::OnEnable() { progressTime = 0.0f; }

void IgnoreTimeScale::LateUpdate() {
    if (IsAutoIgnore && engine::Time::timeScale() == 1.0f) return;
    progressTime += engine::Time::unscaledDeltaTime();
}
